/*
 * Plays the hero list and the hero card through the game's own controls, then reads what is on the
 * stage and in the player's data. Most tests start a game with a patch of the player's record,
 * open a tab or a card, tap, and check texts, dialogs or rows. Where the ordinary path does not
 * lead to a case, a card or an award icon is put on the stage directly. Global selections such as
 * the team slot and the rival are set before the card that reads them is made or bound again.
 */
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/navigation.h"
#include "game/global/teams.h"
#include "game/ports/battle_stage.h"
#include "game/ui/game.h"
#include "game/ui/item_avatar_award.h"
#include "game/ui/router.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/scrolling_texts.h"
#include "heroes/hero_journey.h"
#include "screens/heroes/card/qoz_detail_avatar.h"
#include "screens/heroes/hero_lists.h"

namespace {

using testing::HasSubstr;

TEST(HeroList, EachTabKeepsItsOwnFilterAndTheTeamComesFirst) {
    HeroJourney game;
    game.openTab(HeroJourney::kList);
    const std::vector<Value> all = HeroLists::heroScreenList()->items();
    // The five slots of the first team head the list in slot order, and the row right after them
    // is still a hero on board.
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(all[slot]["id"], game.player()["team"][0][slot]);
    EXPECT_TRUE(HeroLists::isOnBoard(all[5]["id"].text()));

    game.tap("radioBar/tab3");
    EXPECT_EQ(HeroLists::heroScreenList()->itemCount(), 1);
    game.openTab(HeroJourney::kStarUp);
    game.tap("radioBar/tab3");
    EXPECT_EQ(HeroLists::heroScreenList()->itemCount(), std::ssize(all))
        << "tasks take heroes only, so the tab is locked";
    // Back on the first tab its filter still holds, although the other tab showed the full list in
    // between.
    game.openTab(HeroJourney::kList);
    EXPECT_EQ(HeroLists::heroScreenList()->itemCount(), 1);
}

// The kind that each tab last showed outlasts the screen, but a new start of the game shows every kind again.
TEST(HeroList, ANewStartOfTheGameShowsEveryKindAgain) {
    int all = 0;
    {
        HeroJourney game;
        game.openTab(HeroJourney::kList);
        all = HeroLists::heroScreenList()->itemCount();
        game.tap("radioBar/tab3");
        game.openTab(HeroJourney::kStarUp);
        game.openTab(HeroJourney::kList);
        // Without this the last check would prove nothing: the filter must first be seen to
        // outlast a change of tab within one game.
        ASSERT_LT(HeroLists::heroScreenList()->itemCount(), all);
    }
    HeroJourney game;
    game.openTab(HeroJourney::kList);
    EXPECT_EQ(HeroLists::heroScreenList()->itemCount(), all);
}

TEST(HeroList, AHugeTeamFromTheServerCountsOnlyItsFiveSlots) {
    HeroJourney game;
    const Value kept = game.player()["team"][0];
    const Value leader = kept[0];
    const Value team = Value::array();
    for (int entry = 0; entry < 250'000; ++entry) team.push(leader);
    game.player()["team"].set(0, team);
    game.openTab(HeroJourney::kList);
    EXPECT_EQ(HeroLists::heroScreenList()->items()[0]["id"], leader);
    // Five copies of the leader count, which makes 50,000 + 5,000 + 500 = 55,500; the other
    // 249,995 entries add nothing.
    EXPECT_EQ(GlobalFunction::getTeamMemberNum(leader.text()), 5 * 10'000 + 5'000 + 5 * 100);
    // The hero for the sixth slot must not be the leader, who fills the first five and would be
    // found there in any case.
    const std::string other = game.player()["avatars"].keys()[0] == leader ? game.player()["avatars"].keys()[1]
                                                                           : game.player()["avatars"].keys()[0];
    team.set(5, other);
    EXPECT_FALSE(GlobalFunction::checkIsTeamMember(other)) << "a sixth slot is none of the team";
    game.player()["team"].set(0, kept);
}

TEST(HeroList, FosteringIsLockedBelowItsLevel) {
    // Level 15 is one short of the 16 that the message names, so this tests the very edge of the
    // lock.
    HeroJourney game(R"({"lv": 15})");
    game.openTab(HeroJourney::kFoster);
    EXPECT_TRUE(game.tells(90129, 16));
    // The refused tab must not be remembered either, or the screen would come back to it later.
    EXPECT_EQ(GlobalData::$heroScreenTab, HeroJourney::kList);
}

TEST(HeroCard, FiguresAtTheEndsOfThirtyTwoBitsWrapInPlaceOfOverflowing) {
    // 2147483647 is the largest signed 32-bit figure, so adding even 1 to it leaves the range. No
    // result is compared; what counts is that the dialog still opens.
    HeroJourney game(
        R"({"avatars": {"@A_1060_6": {"hp": 2147483647, "ap": 2147483647, "de_ph": 2147483647, "de_ma": 2, "pith_max": 2147483647}}})");
    game.openTask(HeroJourney::kList, game.keyOf("A_1060_6"));
    game.tap("heroCard/pith");
    EXPECT_TRUE(game.shows("dialog"));
    game.dismiss();
}

TEST(HeroCard, ExplainsItselfAndKeepsItsLockOnTheDevice) {
    HeroJourney game(
        R"({"avatars": {"@A_1060_6": {"hp": 7, "ap": 5, "pith_max": 300, "love_exp": 350, "talent": "T_1010_3"}}})");
    const std::string key = game.keyOf("A_1060_6");
    game.openTask(HeroJourney::kList, key);
    EXPECT_EQ(game.screen(), "center_social_main_avatar");

    // Each pair names a control of the card and what must appear after a tap on it. The words may
    // be part of a text or the name of an object: for the two skills it is enough that a dialog
    // opens.
    const std::pair<const char*, const char*> dialogs[] = {{"type", "130%"},         {"skill0", "dialog"},
                                                           {"skill1Area", "dialog"}, {"talent", "8%"},
                                                           {"pith", "120/2000"},     {"love", "好感等级2"}};
    for (const auto& [control, words] : dialogs) {
        game.tap(concat("heroCard/", control));
        EXPECT_TRUE(game.shows(words)) << control;
        game.dismiss();
    }

    game.tap("heroCard/lock");
    game.tap("close");
    game.logInAfresh();
    game.openTab(HeroJourney::kSell);
    // The selling tab masks the row after a new login, so the lock was kept beyond the session in
    // which it was set.
    EXPECT_TRUE(game.row(key).isMasked());
}

TEST(HeroCard, ALockRedrawsTheRowThatOpenedItOnlyWhileThatShowsTheSameHero) {
    HeroJourney game;
    const std::string key = game.keyOf("A_1060_6");
    game.openTask(HeroJourney::kList, key);
    const Ref<ItemBase> row = dynamic_cast<ItemBase*>(game.find(key));
    // The lock sign is the last child of the row's icon, so a child added on top of it would make
    // this look at the wrong object.
    const auto showsLock = [&] { return row->mAvatar->childAt(row->mAvatar->numChildren() - 1)->visible(); };
    game.tap("heroCard/lock");
    EXPECT_TRUE(showsLock());

    // Even its own data, set anew, counts as a new showing of the row. The unlocking then reaches
    // the stored lock but no longer this row, whose sign stays as it was.
    row->setData(row->data());
    game.tap("heroCard/unlock");
    EXPECT_FALSE(GlobalFunction::checkLock(key));
    EXPECT_TRUE(showsLock());
}

TEST(HeroCard, OnlyATapOnItsOriginLeadsTheCampaignToAMaterial) {
    HeroJourney game;
    GlobalFunction::setDetaiAvatar(Value::object({{"id", "A_6001_3"}}));
    game.settle();
    EXPECT_THAT(game.textOf("origin"), HasSubstr(GlobalData::$mConfig_combat_main["M_003_2"]["name"].text()));

    game.tap("origin");
    EXPECT_THAT(game.screen(), HasSubstr("center_pve"));
    EXPECT_FALSE(game.shows("heroCard"));
    // The tap leads to the details of the same stage whose name the card gave as the origin.
    EXPECT_TRUE(game.shows("M_003_2/details"));
}

TEST(HeroCard, ASoulsPreviewCountsTheMissingSouls) {
    HeroJourney game(R"({"avatar_soul": {"A_1053_5": 3}})");
    GlobalFunction::setDetaiAvatar(Value::object({{"id", "A_1053_5"}, {"isSoul", true}}), true);
    game.settle();
    EXPECT_FALSE(game.shows("heroCard/lock"));
    game.tap("heroCard/soul");
    // The shortfall is the price at index 5 less the 3 souls owned; a price of 30, say, would have
    // to be reported as 27.
    EXPECT_TRUE(game.tells(90600, GlobalData::$mConfig_simple["soul_exchange"]["avatar"][5].integer() - 3,
                           GlobalData::$mConfig_avatar["A_1053_5"]["name"]));
}

TEST(HeroCard, ShowsInspiredFiguresAndLeavesItsRecordAlone) {
    HeroJourney game;
    GlobalData::$userGuild =
        Json::parse(R"({"CheckTeam": 1, "GuildFightInspire": {"data": {"inspire": {"hp": [0.5, 7]}}}})");
    const Value record = Value::object({{"id", "A_1001_2"}, {"lv", 1}, {"slv", 1}});
    // The card gets a clone, so that the record stays as a measure of what the card was given. If
    // the card wrote its raised figures into the data, the comparison at the end would fail.
    const Value given = record.clone();
    GlobalFunction::setDetaiAvatar(given);
    game.settle();
    EXPECT_EQ(game.textOf("stat4"), "生命 937");
    // The guild raises hp alone, so the attack stays at 112, the same figure that this hero shows
    // as a robot's bare team member further down.
    EXPECT_EQ(game.textOf("stat5"), "攻击 112");
    game.tap("close");
    EXPECT_EQ(given, record);
}

TEST(HeroCard, AWesternEditionShrinksEveryStatLineButTheLeadership) {
    Journey game{Player::veteran, {.overrides = "<isEA>1</isEA>"}};
    GlobalFunction::setDetaiAvatar(Value::object({{"id", "A_1001_5"}}));
    game.settle();
    const auto sizeOf = [&](int line) {
        // A cast to a reference throws when the object is of another type, so a line that is no
        // text field fails the test at once.
        return dynamic_cast<const TextField&>(*game.find(concat("heroCard/stat", line))).fontSize();
    };
    EXPECT_EQ(sizeOf(1), 20);
    for (const int line : {0, 2, 3, 4, 11}) EXPECT_EQ(sizeOf(line), 17) << line;
}

TEST(HeroCard, LeavesItsEnglishBondsToBreakAtTheBoxEdge) {
    // A bond that is longer than the box, and that a break of its own would cut a second time.
    Journey game{Player::veteran, {.english = true}};
    GlobalFunction::setDetaiAvatar(Value::object({{"id", "A_1001_5"}}));
    game.settle();
    const std::string& html = dynamic_cast<ScrollScreenForTxt&>(*game.find("heroCard/bonds")).getTextField()->text();
    // This proves that the English bonds are there at all; an empty text would also be free of
    // line breaks.
    EXPECT_THAT(html, HasSubstr("Skill becomes"));
    EXPECT_THAT(html, testing::Not(HasSubstr("\n")));
}

TEST(HeroCard, AMembersPageAndAnInfoCardOnTheShortestStageShowEveryLineOfTheBonds) {
    // The first hero has the most bonds, and the longest, of all; in English the second's three take as many lines.
    // The third's two leave the info card's box at its own height.
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        Journey game{Player::veteran, {.english = english}};
        game.open("equip_fun_change");
        game.tap("figure");
        // The test stops here if the page did not open, because the check that follows looks for
        // something absent and would pass without any page.
        ASSERT_EQ(game.popUp(), "panel_detailall");
        EXPECT_FALSE(game.shows("panel_detailall/moreBonds"));
        game.tap("close");

        for (const char* hero : {"A_1001_5", "A_1060_5", "A_1006_5"}) {
            SCOPED_TRACE(hero);
            GlobalFunction::setDetaiAvatar(Value::object({{"id", hero}}));
            game.settle();
            EXPECT_FALSE(game.shows("heroCard/moreBonds"));
            const auto& bonds = dynamic_cast<ScrollScreenForTxt&>(*game.find("heroCard/bonds"));
            // The box must be at least as high as its text, rounded up to whole units: a text of
            // 94.2 needs a box of 95.
            EXPECT_GE(bonds.maxSize().height, std::ceil(bonds.getRect().height));
            // The name is compared as a string_view because == on two plain char pointers would
            // compare addresses, not letters.
            if (std::string_view(hero) == "A_1006_5") {
                EXPECT_EQ(bonds.maxSize().height, 95);
            }
            const Rect figure = game.find("heroCard/figure")->boundsIn(nullptr);
            // The box grows for long bonds, and the figure has to move up with it: its lower edge
            // may touch the top of the box but not pass it.
            EXPECT_LE(figure.bottom(), bonds.boundsIn(nullptr).y) << "the figure stands on the box";
            game.tap("close");
        }
    }
}

TEST(HeroCard, ATeamSlotKeepsItsEquipmentWhenItIsEmptied) {
    HeroJourney game(R"({"avatars": {"@A_1001_5": {"talent": "T_1010_3"}}})");
    const Value slot = HeroLists::rowOf(game.keyOf("A_1001_5"));
    slot.set("indexID_s", 0);
    slot.set("index", 0);
    GlobalData::$tempTeamSelect = slot;
    auto* card = ::game().add<QOZ_DetailAvatar>(slot, 640, 729, QOZ_DetailAvatar::Mode::team, true);
    const std::string asLeader = game.textOf("heroCard/power");
    // Moving the hero from index 0 to index 2 takes the leader's place from it. The card computes
    // its power when it is bound, so the changed record has to be bound again.
    slot.set("index", 2);
    card->bind(slot);
    EXPECT_NE(game.textOf("heroCard/power"), asLeader);
    EXPECT_TRUE(game.shows("heroCard/talent"));

    // A record with a slot number but no id stands for an emptied slot.
    card->bind(Value::object({{"indexID_s", 0}}));
    for (const char* gone : {"talent", "lock", "power", "figure"})
        EXPECT_FALSE(game.shows(concat("heroCard/", gone))) << gone;
    EXPECT_TRUE(game.shows("emptySlot"));
    // Equipment belongs to the slot, not to the hero, so the first piece of slot 0 is still on the
    // card.
    EXPECT_EQ(dynamic_cast<ListRow&>(*game.find("equip0")).data()["id"], game.player()["as_equips"][0][0]);
}

TEST(HeroCard, ARivalWearsItsOwnEquipmentUnlessItIsARobot) {
    HeroJourney game;
    GlobalData::$pvp_rival =
        Json::parse(R"({"data": [["A_1001_2|1", 1, 1, 0, 0, 0, 0, 0, 0, 0, [{"eid": "E_1006_5", "lv": 1}], 0]]})");
    const Value member = GlobalData::$tempTeamSelect_Other =
        Json::parse(R"({"id": "A_1001_2|1", "lv": 1, "slv": 1, "indexID_s": 0})");
    auto* card = ::game().add<QOZ_DetailAvatar>(member, 600, 660, QOZ_DetailAvatar::Mode::rival);
    // 112 is the attack without equipment, so a different figure shows that the rival's piece was
    // counted.
    EXPECT_NE(game.textOf("stat5"), "攻击 112");

    GlobalData::$pvp_rival.set("isRobot", true);
    card->bind(member);
    EXPECT_EQ(game.textOf("stat5"), "攻击 112");
    // For a robot the equipment drops out of the figures, and a tap on its place opens nothing.
    game.tap("equip0");
    EXPECT_EQ(game.popUp(), "");
}

TEST(AwardIcon, OpensAHeroButNotStones) {
    HeroJourney game;
    auto* icon = ::game().add(make<ItemAvatarAward>(), {200, 300});
    icon->setData(Value::object({{"id", "dn_stone"}, {"num", 37}}));
    // The icon is found by the text of its amount, 37.
    game.tap("37");
    EXPECT_EQ(game.popUp(), "");
    icon->setData(Value::object({{"id", "A_1001_2"}}));
    game.tap(icon);
    EXPECT_EQ(game.popUp(), "panel_detail_avatar");
}

TEST(AwardIcon, FirstEndsARunOfAutomaticFights) {
    struct Fights : BattleStage, Owner {
        bool isAutoFighting() const override { return running; }
        void stopAutoFighting() override { running = false; }
        bool running = true;
    };
    HeroJourney game;
    Fights fights;
    // The same object goes in twice, as the stage that the icon asks and as the owner of the
    // connection.
    Port<BattleStage>::connect(&fights, &fights);
    auto* icon = ::game().add(make<ItemAvatarAward>(), {200, 300});
    icon->setData(Value::object({{"id", "A_1001_2"}}));
    game.tap(icon);
    EXPECT_FALSE(fights.running);
    // The first tap is used up by ending the run; the hero's card stays closed.
    EXPECT_EQ(game.popUp(), "");
}

TEST(HeroList, PointsANewPlayerWithAFullBagAtFeeding) {
    HeroJourney game(R"({"lv": 2})");
    game.openTab(HeroJourney::kLevelUp);
    EXPECT_FALSE(game.shows("pointer"));

    // The bag's size is set to the number of heroes owned, so it is exactly full. The tab is then
    // opened again, because the pointer did not appear on the first visit, when there was room.
    game.edit(concat(R"({"attrs": {"avatar_len": )", game.player()["avatars"].size(), "}}"));
    game.openTab(HeroJourney::kLevelUp);
    const Rect first = game.find(game.keyOf("A_1001_5"))->boundsIn(nullptr);
    // The empty point is the pointer's own origin; turned into stage coordinates, it must lie
    // within the row of the first hero to feed.
    EXPECT_TRUE(first.contains(game.find("pointer")->localToGlobal({})));
}

}  // namespace
