/*
 * Plays expeditions from the choice of heroes to the result and checks the record that remains.
 * The choice lives in the global GlobalData::$tempExpeditionArr, which outlasts the picker:
 * closing the picker keeps it, while closing the result or leaving the tab empties it. Sending
 * first asks for confirmation; the reply then takes the sent heroes out of the record and brings
 * in stones and other heroes. Canned replies of the wrong shape show that bad data does not reach
 * the record.
 */
#include <cmath>

#include "core/strings.h"
#include "game/global/selections.h"
#include "platform/scene/container.h"
#include "platform/text/text_field.h"
#include "platform/text/text_layout.h"
#include "support/canned_replies.h"
#include "wilds/wild_journey.h"

using namespace WildJourney;

namespace {

// A reference gives the shared list a shorter name without copying it.
constexpr const auto& kFree = kFreeHeroes;

}  // namespace

TEST(WildExpedition, ThreeHeroesGoAndTheResultShowsTheHeroesAndStonesThatCameBack) {
    Journey game{Player::veteran, looked()};
    openTab(game, "expedition");
    ASSERT_TRUE(game.shows("content_expedition"));
    game.tap("expeditionSend");
    EXPECT_TRUE(game.shows("@90209")) << "nobody picked";
    game.tapAt({5, 5});

    game.tap("expeditionSlot3");
    ASSERT_EQ(game.popUp(), "expedition_select");
    EXPECT_FALSE(game.shows("A_1035_3|4")) << "three stars stay home";
    game.tap("A_1001_5|27");
    EXPECT_EQ(game.popUp(), "panel_detail_avatar") << "a masked hero shows its card";
    game.closeTopScreen();
    game.settle();
    // The tap on the masked hero opened its card and must not also have picked it.
    EXPECT_EQ(GlobalData::$tempExpeditionArr.size(), 0) << "a hero of the team is masked";
    for (const char* hero : kFree) game.tap(hero);
    shot(game, "expedition_picker");
    game.tap("close");
    game.settle();
    EXPECT_EQ(GlobalData::$tempExpeditionArr.size(), 3) << "closing keeps the choice";
    shot(game, "expedition_ready");

    const Value before = game.player();
    const double stones = before["attrs"]["dn_stone"].number();
    // This tap only raises the question; the heroes leave after the tap on its answer.
    game.tap("expeditionSend");
    EXPECT_TRUE(game.shows("@90210"));
    game.tap("@20021");
    game.wait(1);
    game.settle();
    ASSERT_EQ(game.popUp(), "center_activity_expeditionaward");
    for (const char* hero : kFree) EXPECT_FALSE(game.player()["avatars"].has(hero)) << hero;
    // Slots are numbered from 0, so a hero in slot 2 means that three are shown.
    EXPECT_TRUE(game.shows("expeditionHero2"));
    EXPECT_TRUE(game.shows("expeditionStones"));
    // The reward adds 190 in all to what the record held before.
    EXPECT_DOUBLE_EQ(game.player()["attrs"]["dn_stone"].number(), stones + 20 + 50 + 120);
    // The heroes sent are gone, so an equal number means that as many others came back.
    EXPECT_EQ(game.player()["avatars"].size(), before["avatars"].size());
    shot(game, "expedition_result");
    expectSameRecord(game, {}, {"dn_stone", "expedition"});

    game.tap("expeditionClose");
    game.settle();
    EXPECT_EQ(GlobalData::$tempExpeditionArr.size(), 0);
    EXPECT_FALSE(game.shows("expeditionSlot0/icon")) << "the slots are empty again";
}

// A damaged login reply can leave the record without its stones; the expedition's reply then brings them.
TEST(WildExpedition, ARecordWithoutItsStonesTakesThoseOfTheReply) {
    Journey game{Player::veteran, looked()};
    openTab(game, "expedition");
    game.tap("expeditionSlot0");
    for (const char* hero : kFree) game.tap(hero);
    game.tap("close");
    game.settle();
    // Removed from the client's record only. The server keeps its own, so the two can agree at the
    // end only if the client takes the value from the reply.
    game.player()["attrs"].erase("dn_stone");
    game.tap("expeditionSend");
    game.tap("@20021");
    game.wait(1);
    game.settle();
    ASSERT_EQ(game.popUp(), "center_activity_expeditionaward");
    EXPECT_EQ(game.player()["attrs"]["dn_stone"], game.server().player()["attrs"]["dn_stone"]);
}

TEST(WildExpedition, LeavingTheTabForgetsTheChoice) {
    Journey game{Player::veteran, looked()};
    openTab(game, "expedition");
    game.tap("expeditionSlot0");
    game.tap(kFree[0]);
    // Confirming with this button keeps the choice just as closing the picker does.
    game.tap("btn_name_sell");
    game.settle();
    EXPECT_TRUE(game.shows("expeditionSlot0/icon"));
    game.scrollTo("tab_sign");
    game.tap("tab_sign");
    game.settle();
    EXPECT_EQ(GlobalData::$tempExpeditionArr.size(), 0);
    game.scrollTo("tab_expedition");
    game.tap("tab_expedition");
    game.settle();
    // The slots have to be empty as well as the list, or the tab would show a hero who is no
    // longer chosen.
    EXPECT_FALSE(game.shows("expeditionSlot0/icon"));
}

TEST(WildExpedition, TheHubsOwnPickerLeadsBackToTheExpedition) {
    Journey game{Player::veteran, looked()};
    // Set before the panel opens, since this is what makes it start with the picker instead of its
    // tabs.
    GlobalData::$tempMazeSelect = "expedition_select";
    game.open("panel_maze");
    game.settle();
    ASSERT_TRUE(game.shows("content_expedition_select"));
    EXPECT_FALSE(game.shows("mazeTabs"));
    game.tap(kFree[1]);
    game.tap("btn_name_sell");
    game.settle();
    EXPECT_TRUE(game.shows("content_expedition"));
    EXPECT_TRUE(game.shows("mazeTabs"));
    EXPECT_TRUE(game.shows("expeditionSlot0/icon")) << "the choice comes along";
}

// Expeditions whose replies are spoilt: the heroes sent leave, and of what comes back the record takes only what is of
// its kinds, so that the result shows no hero whom the tables lack and no stones of no number.
TEST(WildExpedition, SpoiltRepliesLeaveTheRecordOfItsKinds) {
    Journey game{Player::veteran, looked()};
    openTab(game, "expedition");
    // Each round sends this hero away, so a copy is kept from which the next round can put him
    // back.
    const Value goer = game.player()["avatars"][kFree[0]].clone();
    const double stones = game.player()["attrs"]["dn_stone"].number();
    // The stones come as text, object, null, list or a number beyond a signed 32-bit integer; the
    // heroes as lists, text or entries that are no hero; the last replies are no object at all or
    // an empty one.
    const char* spoilt[] = {
        R"({"dn_stone": "<b>&x", "get_avatars": {"A_1001_5|900": {"lv": 1}}, "attr_expedition": 7})",
        R"({"dn_stone": {"x": 1}, "get_avatars": [null, 7, "x"], "attr_expedition": "x"})",
        R"({"dn_stone": null, "get_avatars": {"A_1001_5|901": 7, "x": {"lv": 1}, "A_9999_5|1": {"lv": 1}}})",
        R"({"dn_stone": 4e9, "get_avatars": "x", "attr_expedition": [null, 7, "x"]})",
        R"({"dn_stone": [], "get_avatars": {"A_1001_5|902": []}})",
        R"([null, 7, "x"])",
        R"("<b>&x")",
        R"({})",
    };
    for (const char* data : spoilt) {
        SCOPED_TRACE(data);
        // A fresh clone for each round, so that nothing done to the hero in the record can reach
        // the copy kept for later rounds.
        game.player()["avatars"].set(kFree[0], goer.clone());
        game.tap("expeditionSlot0");
        game.tap(kFree[0]);
        game.tap("close");
        game.settle();
        const CannedReplies server(concat(R"({"user.expedition": )", data, "}"));
        game.tap("expeditionSend");
        game.tap("@20021");
        game.wait(1);
        game.settle();
        // Draws the screen once, so that a hero or number which the result cannot show would come
        // to light here.
        game.host().render();
        EXPECT_FALSE(game.player()["avatars"].has(kFree[0])) << "the hero sent has gone";
        const Value held = game.player()["attrs"]["dn_stone"];
        // Infinity and NaN are numbers too, so the type alone would not be enough.
        EXPECT_TRUE(held.isNumber() && std::isfinite(held.number())) << held;
        const Value state = game.player()["attrs"]["expedition"];
        EXPECT_TRUE(state.isObject() || state.isArray()) << state;
        for (const auto& [key, hero] : game.player()["avatars"].members()) EXPECT_TRUE(hero.isObject()) << key;
        // Slot 1 is the second one, so it must stay empty even for the reply whose single hero is
        // of a known kind.
        EXPECT_FALSE(game.shows("expeditionHero1")) << "one hero at most of a known kind came";
        // A reply may bring no result to show, so the pop-up is closed only if it came up.
        if (game.popUp() == "center_activity_expeditionaward") game.tap("expeditionClose");
        game.settle();
        // Puts the count back, so that one round's stones do not carry over into the next.
        game.player()["attrs"].set("dn_stone", stones);
    }
}

TEST(WildExpedition, TheNoteStaysWithinItsBoxInEitherLanguage) {
    for (const bool english : {false, true}) {
        Journey game{Player::veteran, {.english = english}};
        openTab(game, "expedition");
        const auto* note = dynamic_cast<const TextField*>(game.find("expeditionInfo"));
        ASSERT_NE(note, nullptr);
        // Measured in the coordinates of the note's parent, the same in which note->y() is given;
        // otherwise the two could not be compared.
        const Rect box = game.find("expeditionInfoBox")->boundsIn(note->parent());
        const TextLayout& layout = note->layout();
        // Stops here if nothing was laid out, because back() on an empty list is undefined.
        ASSERT_FALSE(layout.lines().empty());
        const TextLayout::Line& last = layout.lines().back();
        // The box's rim is part of its picture; the words keep off it.
        EXPECT_LE(note->y() + layout.gutter() + last.box.y + last.box.height, box.y + box.height - 6)
            << english << ": " << note->shownText();
    }
}
