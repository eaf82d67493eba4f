// Faults of the guild economy's screens that replies or stale rows could cause, each shown by a small case.

#include <cmath>

#include "core/json.h"
#include "core/strings.h"
#include "drive/scene_search.h"
#include "drive/shake.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/player.h"
#include "game/global/text_markup.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/progress_bars.h"
#include "guild/economy/economy_journey.h"
#include "platform/audio/audio.h"
#include "rules/guild_economy.h"
#include "support/canned_replies.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;
using namespace GuildEconomyJourney;

namespace {

// Looks through the sounds that are playing at this moment for a name that contains "combatWin",
// so the answer changes as a sound runs out. A test that asks twice has to let the first sound end
// in between, or it would hear the same one again.
bool celebrates() {
    for (const auto& [name, gain, position] : Audio::playing()) {
        if (name.find("combatWin") != std::string::npos) return true;
    }
    return false;
}

// Goes through a refused worship of a member first and an accepted worship of the guild after it.
// The ringing has to follow the arrival of an answer and not its success, so a change that rings
// only on an award breaks the first half.
TEST(GuildEconomyFaults, EveryWorshipsAnswerRingsARefusalsToo) {
    Journey game{Player::veteran, {.record = withoutEnergy()}};
    joinAndOpen(game);
    // The player has risen above the member meanwhile: the server refuses.
    game.tap("member_list/member_action");
    // Only the server's record changes here. The client goes on offering the worship from what it
    // knew, so the press is sent and the refusal comes from the server.
    game.server().editPlayer(Value::object({{"lv", 300}}));
    game.tap("member_worship_tier_0");
    EXPECT_TRUE(game.shows("@97939"));
    EXPECT_TRUE(celebrates());
    closeMessage(game);
    // Lets the first ring run out. Without the wait and the assertion after it, the last check
    // could pass on the sound of the refused worship.
    game.wait(10);
    ASSERT_FALSE(celebrates());
    game.tap("btn_name_guild_ather");
    game.tap("altar_guild_worship");
    game.tap("worship_tier_0");
    game.tap("@20021");
    game.settle();
    EXPECT_TRUE(celebrates());
}

// Gives null both when nothing in the scene bears the name and when the first match is no
// QOZ_ButtonBase. The pointer does not own the button, so the tests look it up anew for each check
// and do not keep it across taps.
const QOZ_ButtonBase* button(std::string_view name) {
    const auto found = SceneSearch::findAll(name);
    return found.empty() ? nullptr : dynamic_cast<const QOZ_ButtonBase*>(found.front());
}

// Builds the row that the skill screens are opened with, straight from the config table, so that a
// test can open such a screen without going through the guild's tab. The table's name_cn and
// description_cn become the row's name and description.
Value skillRow(const char* id) {
    const Value skill = $mGuild_simple["guild_graduate"]["guild_graduate_skill"][id];
    return Value::object({{"id", id},
                          {"name", skill["name_cn"]},
                          {"description", skill["description_cn"]},
                          {"icon", skill["icon"]},
                          {"level", skill["level"]}});
}

// Opens each screen directly over a stale look at the guild, so the client still believes in the
// membership and sends the request. The refusal must then leave three things as they were: the
// player's skills, the contribution and the guild's list of open skills.
TEST(GuildEconomyFaults, RepliesOfAPlayerNoLongerInTheGuildChangeNothingAndShowNoAward) {
    struct Case {
        const char* screen;
        // A function and not a ready value, since skillRow reads the config table: the table is
        // read when the case runs, after its Journey has been made, and not while this list is
        // being built.
        std::function<Value()> data;
        // Tapped in order. The last one sends the request, as with the replacement, whose "@20021"
        // answers the question that its button raises.
        std::vector<const char*> taps;
        const char* method;
    };
    const std::vector<Case> cases{
        {"panel_guild_usual_trade", [] { return Value(); }, {"trade_btn"}, "user.guild_contribute_exchange"},
        {"panel_guild_study_skill",
         [] {
             return Value::object({{"data", skillRow("gs_1002")}, {"index", 0}});
         },
         {"study_btn"},
         "user.guild_graduate_skill_up"},
        {"panel_guild_skill_up", [] { return skillRow("gs_1001"); }, {"skill_up_btn"}, "user.guild_graduate_skill_up"},
        {"panel_guild_skill_replace",
         [] { return skillRow("gs_1002"); },
         {"replace_btn", "@20021"},
         "user.guild_graduate_skill_change"},
        {"panel_guild_research_skill",
         [] { return Value(); },
         {"research_gs_1003/research_skill_btn"},
         "user.guild_graduate_skill_append"},
    };
    for (const Case& c : cases) {
        // One learned skill, and no guild.
        Journey game{
            Player::veteran,
            {.record = Json::parse(R"({"attrs": {"guild_graduate_skill": {"gs_1001": 1}, "guild_contribute": 500}})")}};
        // A clone, so that the figures kept for the comparison stay apart from the live record,
        // which a reply may change.
        const Value before = game.player()["attrs"].clone();
        // The guild as a look at it left it before the player was put out of it.
        $userGuild.set(
            "GuildList",
            Json::parse(
                R"({"flag": 1, "data": {"association_info": {"level": 5, "guild_graduate_skill_list": ["gs_1001"]}}})"));
        game.open(c.screen, c.data());
        for (const char* tap : c.taps) game.tap(tap);
        game.settle();
        // Exactly one call shows that the press did reach the server. Without this check a press
        // stopped in the client would also leave the record unchanged, and the case would pass
        // without testing the reply.
        EXPECT_EQ(game.server().calls(c.method).size(), 1u) << c.screen;
        EXPECT_TRUE(game.shows("@97835")) << c.screen;
        closeMessage(game);
        // Asked after the refusal has been closed, so that a message waiting behind it would be
        // seen too.
        EXPECT_FALSE(game.shows("@90791")) << c.screen;
        EXPECT_EQ(game.player()["attrs"]["guild_graduate_skill"], before["guild_graduate_skill"]) << c.screen;
        EXPECT_EQ(game.player()["attrs"]["guild_contribute"], before["guild_contribute"]) << c.screen;
        expectSameRecord(game, {"gold", "coin"}, {"guild_contribute", "guild_graduate_skill"});
        EXPECT_EQ($userGuild["GuildList"]["data"]["association_info"]["guild_graduate_skill_list"],
                  Json::parse(R"(["gs_1001"])"))
            << c.screen << ": the guild's open skills stay as the last look gave them";
    }
}

// Only a flag of 0 counts as having left. The third case has no flag at all and must open the
// altar like a flag of 1, so a check that treats a missing flag as zero would fail here.
TEST(GuildEconomyFaults, OnlyAnAltarReplyThatSaysSoTellsThePlayerTheyHaveLeftTheGuild) {
    struct Case {
        const char* reply;
        bool opens, saysLeft;
    };
    for (const Case c : {Case{R"({"data": {"flag": 1, "user": {}}})", true, false},
                         Case{R"({"data": {"flag": 0}})", false, true}, Case{R"({"data": {}})", true, false}}) {
        Journey game{Player::veteran};
        game.open("panel_guild_ather", Json::parse(c.reply));
        game.settle();
        // Comparing with c.opens tests both directions: the panel must come up in the cases that
        // open and must not in the one that does not.
        EXPECT_EQ(game.popUp() == "panel_guild_ather", c.opens) << c.reply;
        EXPECT_EQ(game.shows("@97835"), c.saysLeft) << c.reply;
    }
}

// A missing can_guild_worship counts as permission, just as true does; only an explicit false
// gives the message and keeps the worship shut.
TEST(GuildEconomyFaults, OnlyAStatedRefusalKeepsTheAltarsGuildWorshipShut) {
    struct Case {
        const char* user;
        bool opens;
    };
    for (const Case c : {Case{"{}", true}, Case{R"({"can_guild_worship": true})", true},
                         Case{R"({"can_guild_worship": false})", false}}) {
        Journey game{Player::veteran};
        const Value data = Json::parse(R"({"flag": 1, "association_info": {"level": 1, "total_alive": 0}})");
        data.set("user", Json::parse(c.user));
        // The same data goes into the stored look and into the opening of the altar, so the two
        // cannot disagree about the permission, whichever of them the panel reads.
        $userGuild.set("GuildList", Value::object({{"flag", 1}, {"data", data}}));
        game.open("panel_guild_ather", Value::object({{"data", data}}));
        game.tap("altar_guild_worship");
        game.settle();
        EXPECT_EQ(game.popUp() == "panel_guild_worship", c.opens) << c.user;
        EXPECT_EQ(game.shows("@97801"), !c.opens) << c.user;
    }
}

TEST(GuildEconomyFaults, TheUsualTradesGreyingStaysAsOpenedWhileThePressChecksTheChosenPrice) {
    // This gold covers the entry that is chosen when the panel opens but not the price of trade_2,
    // which is what sets the look of the button apart from the check at the press.
    Journey game{Player::veteran, {.record = Json::parse(R"({"gold": 30000})")}};
    game.open("panel_guild_usual_trade");
    EXPECT_TRUE(button("trade_btn")->enabled());
    // The dearer entry leaves the look alone, and its press is refused for the gold.
    game.tap("trade_2");
    EXPECT_TRUE(button("trade_btn")->enabled());
    game.tap("trade_btn");
    EXPECT_TRUE(game.shows("@10023"));
    closeMessage(game);
    // The refusal is the client's own: the price is checked before anything is sent.
    EXPECT_TRUE(game.server().calls("user.guild_contribute_exchange").empty());
}

// Chooses a skill of level 3 first, with which the box can be checked, and then one of level 1,
// which takes over the checked box and locks it. The order matters, because the test is about a
// box that was already checked when the second choice came.
TEST(GuildEconomyFaults, ChoosingALevelOneSkillLeavesTheCheckedBoxCheckedAndUntouchable) {
    Journey game{Player::veteran,
                 {.record = Json::parse(R"({"attrs": {"guild_graduate_skill": {"gs_1001": 3, "gs_1002": 1}}})")}};
    game.open("panel_guild_skill_replace", skillRow("gs_1003"));
    game.tap("replace_btn");
    // No skill to give up has been chosen yet, so the press gets only a message. That the press
    // sent nothing is borne out by the single call counted at the end.
    EXPECT_TRUE(game.shows("@90796"));
    closeMessage(game);
    // Opens the list from the slot and picks the row of the given skill. Going through the slot
    // each time lets a second choice replace the first.
    const auto choose = [&](const char* id) {
        game.tap("give_up_slot");
        game.tap(std::string("give_up_") + id + "/choose_btn");
    };
    choose("gs_1001");
    game.tap("keep_level_box");
    choose("gs_1002");
    // The box stays checked and no tap clears it: the replacement keeps the level, paid at once without asking.
    game.tap("keep_level_box");
    game.tap("replace_btn");
    game.settle();
    const auto calls = game.server().calls("user.guild_graduate_skill_change");
    ASSERT_EQ(calls.size(), 1u);
    // A type of 1 is the request that keeps the level. Had the second tap on the box cleared it,
    // another type would be sent; the fallback of -1 makes a missing or unreadable type fail as
    // well.
    EXPECT_EQ(calls[0].params["type"].integerOr(-1), 1);
    EXPECT_EQ(calls[0].params["skill_id_1"].text(), "gs_1002");
}

TEST(GuildEconomyFaults, AFailedAttackLeavesTheButtonTouchableAndUngreyed) {
    Journey game{Player::veteran, inTheBossWindow()};
    joinAndOpen(game);
    // The last free attack, which greys the button as it is pressed.
    game.open("panel_boss_all_fight", Json::parse(R"({"data": {"res_code": 1, "free_num": 1, "vip_free_num": 1,
        "boss": {"current_hp": 500, "max_hp": 1000, "kill_num": 0},
        "attack_log": {"attack_num": 0, "attack_hp": 0, "next_attack_time": 0}}})"));
    // The boss has to finish rising before the button is pressed, as in the journeys to the boss.
    game.wait(2.5);
    game.server().refuseNext("user.attack_associationboss", 72001);
    game.tap("boss_attack");
    game.settle();
    closeMessage(game);
    // Stops the test here if the button is gone, since the checks below go through the pointer.
    ASSERT_NE(button("boss_attack"), nullptr);
    // Touch and greying are separate states, and a failed attack has to give back both: a button
    // that looks ready but takes no touch would be as stuck as a grey one.
    EXPECT_TRUE(button("boss_attack")->touchable());
    EXPECT_TRUE(button("boss_attack")->enabled());
    // The refusal was set for one request only. The refused attack is counted among the calls, so
    // a total of two proves that the second press was sent.
    game.tap("boss_attack");
    EXPECT_EQ(game.server().calls("user.attack_associationboss").size(), 2u);
}

}  // namespace

// Trades and the guild's worship whose replies give the player's money and VIP fields spoilt or leave them out: the
// record keeps its own figures of those, and the top bar and the VIP badge show numbers.
TEST(GuildEconomyFaults, SpoiltMoneyAndVipFieldsOfAReplyKeepTheRecordsOwn) {
    struct Case {
        bool leader;  // of a guild of his own; else a member
        std::vector<const char*> opening, sending;
        const char* method;
        const char* within;  // where the reply's data holds the player's fields, or "" for the data itself
    };
    const Case cases[] = {
        {true, {"@panel_guild_usual_trade"}, {"trade_btn"}, "user.guild_contribute_exchange", ""},
        {true, {"@panel_guild_senior_trade"}, {"trade_btn"}, "user.guild_contribute_exchange", ""},
        {false,
         {"center_guild", "btn_name_guild_ather", "altar_guild_worship"},
         {"worship_tier_0", "@20021"},
         "user.guild_worship",
         "user"},
    };
    // The first two replies put text, lists, objects, null and a boolean where numbers belong,
    // among them a list with a number inside; the last leaves out every field. All three must end
    // alike, with the record's own figures kept.
    const char* spoilt[] = {
        R"({"coin": "<b>&x", "gold": {"x": 1}, "vip_lv": [null, 7, "x"], "vip_exp": null, "guild_contribute": "x",
            "association_gold": []})",
        R"({"coin": [], "gold": "", "vip_lv": true, "vip_exp": {}, "guild_contribute": {}, "association_gold": null})",
        R"({})",
    };
    for (const Case& c : cases) {
        // Money enough that the client does not refuse the press for the price, in which case no
        // reply would come to be tested.
        Journey game{Player::veteran, {.record = Json::parse(R"({"gold": 900000, "coin": 9000})")}};
        c.leader ? foundAndOpen(game) : joinAndOpen(game);
        // A member looks at the guild afresh each time, since the worship's reply has it looked at again.
        if (!c.leader) game.closeTopScreen();
        for (const char* user : spoilt) {
            SCOPED_TRACE(concat(c.method, " ", user));
            // Wraps the fields when the method nests them. The worship with the last reply gets
            // {"res_code": 1, "user": {}}, while a trade gets {} itself as its data.
            const Value data =
                *c.within ? Value::object({{"res_code", 1}, {c.within, Json::parse(user)}}) : Json::parse(user);
            // "@" opens a screen by its id.
            for (const std::string tap : c.opening) tap[0] == '@' ? game.open(tap.substr(1)) : game.tap(tap);
            game.settle();
            // Made only after the screens have been opened, so that the canned reply cannot meddle
            // with the opening. It goes at the end of each round, before the next one opens its
            // screens.
            const CannedReplies server(Json::stringify(Value::object({{c.method, data}})));
            for (const char* tap : c.sending) game.tap(tap);
            game.settle();
            // Draws a frame with whatever the reply left behind, so the top bar and the badge have
            // to cope with it as well as the record.
            game.host().render();
            for (const char* field : {"coin", "gold", "vip_lv", "vip_exp"}) {
                EXPECT_TRUE(game.player()[field].isNumber()) << field << " " << game.player()[field];
            }
            // These two may be missing, since a player need not have them yet, but a value of
            // another kind must not get in.
            for (const char* field : {"guild_contribute", "association_gold"}) {
                const Value held = game.player()["attrs"][field];
                EXPECT_TRUE(held.isAbsent() || held.isNumber()) << field << " " << held;
            }
            closeCard(game);
            // Undoes just what the round opened: a leader's trade lies alone over the guild, while
            // a member has opened the guild, the altar and the worship. Another count would start
            // the next round on the wrong screen.
            for (int i = 0; i < (c.leader ? 1 : 3); ++i) game.closeTopScreen();
            game.settle();
        }
    }
}

// A worship whose reply gives the guild's level or its members as no figure, an infinite one among them, shows the
// guild's look's own and tells of no rise.
TEST(GuildEconomyFaults, AWorshipOfGuildFiguresOfNoNumberShowsTheLooksOwn) {
    Journey game{Player::veteran, {.record = Json::parse(R"({"gold": 900000, "coin": 9000})")}};
    joinAndOpen(game);
    // Each round below opens the guild again from center_guild, so the first must not find it open
    // already.
    game.closeTopScreen();
    for (const Value& figure : spoiltFigures()) {
        SCOPED_TRACE(figure.text());
        for (const char* tap : {"center_guild", "btn_name_guild_ather", "altar_guild_worship"}) game.tap(tap);
        game.settle();
        const Value association = Value::object({{"level", figure}, {"total_alive", figure}});
        // Handed over as a value and not as text, because JSON has no way to write an infinite
        // number.
        const CannedReplies server(
            Value::object({{"user.guild_worship", Value::object({{"res_code", 1}, {"association", association}})}}));
        for (const char* tap : {"worship_tier_0", "@20021"}) game.tap(tap);
        game.settle();
        game.host().render();
        // Checked while the card is still up, before closeCard, so it covers the card along with
        // the screens.
        JourneySteps::expectNoFigureOfNoNumberShown(game);
        closeCard(game);
        for (int i = 0; i < 3; ++i) game.closeTopScreen();
        game.settle();
    }
}
