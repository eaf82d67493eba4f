// Journeys of the guild war: signing up, entering a team, inspiring, replays, the schedule and its inspire button.

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "battle/fight_journey.h"
#include "battle/scene/game_map.h"
#include "core/json.h"
#include "core/strings.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/text_markup.h"
#include "guild/war/war_journey.h"
#include "platform/controls/list.h"
#include "platform/text/text_field.h"
#include "rules/guild_war.h"
#include "screens/guild/guild_record.h"
#include "support/canned_replies.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using GlobalLanguageStr::getLanguageStr;
using namespace GuildWarJourney;

TEST(GuildWar, ALeaderSignsTheGuildUpEntersATeamAndInspiresTwiceAtARisingCost) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "in English" : "in Chinese");
        Journey game{Player::veteran, {.english = english}};
        joinInTheSignUp(game);
        becomeLeader(game);
        openWarTab(game);
        game.tap("schedule");
        ASSERT_EQ(game.popUp(), "panel_guildfight_schedule");
        EXPECT_TRUE(game.shows("phase_1/countdown") || game.shows("phase_1"));
        game.tap("war_action");
        EXPECT_TRUE(game.shows("phase_1/@97899"));
        EXPECT_EQ(game.server().call("user.show_war_data")["data"]["report"]["association_join"], 1);
        game.tap("war_action");
        EXPECT_TRUE(game.shows("@97883"));
        closeMessage(game);
        game.tap("close");

        // The member sign-up, through the line-up.
        moveTo(game, kRoundOne + 10 * kMinute);
        game.tap("schedule");
        game.wait(3);
        EXPECT_TRUE(game.shows("phase_3/countdown")) << "from the second tick on";
        game.tap("war_action");
        ASSERT_EQ(game.popUp(), "center_pvp_elite_battle");
        game.tap("btn_name_apply");
        game.tap("ok");
        game.settle();
        EXPECT_EQ(game.popUp(), "");
        EXPECT_EQ(game.server().call("user.show_war_data")["data"]["report"]["member_join"], 1);

        // Getting ready: two inspires, the second dearer.
        moveTo(game, kRoundOne + 62 * kMinute);
        game.tap("schedule");
        game.tap("war_inspire");
        ASSERT_EQ(game.popUp(), "panel_guild_inspire");
        const double coinBefore = game.player()["coin"].number();
        game.tap("inspire");
        EXPECT_TRUE(game.shows("@97994"));
        game.tap("ok");
        game.settle();
        EXPECT_TRUE(game.shows("dialog"));
        closeMessage(game);
        EXPECT_EQ(game.player()["coin"].number(), coinBefore - 10);
        game.tap("inspire");
        // The second costs 10 x 1.5^0 + 5: its confirmation names it with its number.
        EXPECT_TRUE(game.shows(Tools::clearString(getLanguageStr(97975, 2, 15, 20))));
        game.tap("ok");
        game.settle();
        closeMessage(game);
        EXPECT_EQ(game.player()["coin"].number(), coinBefore - 25);
        expectRecordsAgree(game);

        game.tap("bonuses");
        ASSERT_EQ(game.popUp(), "panel_guild_add");
        EXPECT_TRUE(game.shows("inspire_bonuses"));
        game.tap("close");
        game.tap("history");
        ASSERT_EQ(game.popUp(), "panel_guild_hearten_record");
        EXPECT_TRUE(game.shows("inspire_entry#1"));
        EXPECT_FALSE(game.shows("inspire_entry#2"));
        game.tap("close");
        game.tap("my_team");
        EXPECT_EQ(game.popUp(), "equip_fun_change_pvp");
        expectRecordsAgree(game);
    }
}

TEST(GuildWar, AfterARoundAMemberReplaysADuelAndComesBackToTheLogbookThenSeesTheRankingAndPrizes) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "in English" : "in Chinese");
        Journey game{Player::veteran, {.english = english}};
        joinInTheSignUp(game);
        // Round 1's fight is over; the break runs.
        moveTo(game, kRoundOne + 95 * kMinute);
        openWarTab(game);
        game.tap("chack");
        ASSERT_EQ(game.popUp(), "panel_kook_logbuch");
        const Value results = game.server().call("user.get_fight_result")["data"];
        ASSERT_EQ(results["result"]["fight"].size(), 1) << Json::stringify(results);
        const Value round = results["result"]["fight"][0];
        ASSERT_GT(round["list"].size(), 0);
        EXPECT_TRUE(game.shows("round_1/look"));
        EXPECT_TRUE(game.shows(getLanguageStr(97800, round["win"].looseEquals(1) ? 1 : 0)));

        game.tap("round_1/look");
        ASSERT_EQ(game.popUp(), "panel_gvg_score");
        game.tap("duel/replay");
        game.waitFor("hitNumber", 100);
        // The fight is titled with both duellists' names.
        const std::string title = GameMap::currentMap->getName();
        EXPECT_FALSE(contains(title, "@")) << title;
        game.tap("skip");
        game.settle();
        EXPECT_EQ(game.screen(), "panel_guild");
        EXPECT_TRUE(game.shows("guild_war"));
        EXPECT_EQ(game.popUp(), "panel_kook_logbuch") << "the logbook comes back, the scores do not";
        EXPECT_EQ(game.server().calls("user.pk_combat_errlog").size(), 0u) << "the replay ends as the server's fight";
        EXPECT_EQ(game.server().calls("user.get_fight_result").size(), 3u) << "fetched anew on the way back";
        game.tap("close");

        game.tap("rank");
        ASSERT_EQ(game.popUp(), "panel_guild_ranklist");
        game.scrollTo("look_ranking");
        game.tap("look_ranking");
        ASSERT_EQ(game.popUp(), "panel_look_guild_ranklist");
        EXPECT_TRUE(game.shows("own_guild"));
        game.tap("close");
        game.tap("close");

        game.tap("reward");
        ASSERT_EQ(game.popUp(), "panel_gvg_prizes");
        const Value reward = game.server().call("user.get_reward_data")["data"];
        // The own division's preview marks the guild's place so far.
        const std::string own = concat(
            "division_",
            Rules::guildWarDivision(Guild::settings()["the_guild_pvp"]["war_zone"], reward["war_zone"].number()));
        game.scrollTo(own);
        game.tap(own + "/look_prizes");
        ASSERT_EQ(game.popUp(), "panel_reward_preview");
        EXPECT_TRUE(game.shows(Tools::clearString(getLanguageStr(97949, reward["rank"]))));
        const std::string place = concat("place_", reward["rank"].integer());
        game.scrollTo(place);
        EXPECT_TRUE(game.shows(place + "/own_place"));
        expectRecordsAgree(game);
    }
}

TEST(GuildWar, ASignUpRefusedOnceTheSignUpHasClosedMarksNothing) {
    Journey game{Player::veteran};
    joinInTheSignUp(game);
    becomeLeader(game);
    openWarTab(game);
    game.tap("schedule");
    // The sign-up closes while the schedule is open.
    game.server().setClock(kSeason + 1441 * kMinute);
    game.tap("war_action");
    EXPECT_TRUE(game.shows("@97835"));
    EXPECT_FALSE(game.shows("phase_1/@97899"));
    EXPECT_EQ(game.server().call("user.show_war_data")["data"]["report"]["association_join"], 0);
    closeMessage(game);
    EXPECT_TRUE(game.shows("guild_home")) << "the guild screen went back to its first tab";
}

TEST(GuildWar, AnInspireOfAPlayerWhoHasLeftTheGuildChangesNothing) {
    Journey game{Player::veteran};
    joinForTheInspires(game);
    openTheInspires(game);
    game.server().call("user.exit_association");
    const Value before = game.player().clone();
    game.tap("inspire");
    game.tap("ok");
    game.settle();
    EXPECT_TRUE(game.shows("@97835"));
    EXPECT_EQ(game.player()["coin"], before["coin"]);
    EXPECT_EQ(game.player()["vip_exp"], before["vip_exp"]);
    EXPECT_EQ(game.player()["attrs"]["association_gold"], before["attrs"]["association_gold"]);
    EXPECT_FALSE(GlobalData::$userGuild["GuildFightInspire"]["data"].has("inspire"));
    EXPECT_FALSE(game.shows("@97980"));
    closeMessage(game);
    EXPECT_FALSE(game.player()["attrs"].has("association_id")) << "the guild screen looked again";
}

// Inspires whose replies give the coins, the VIP figures or the guild money as another kind: the record keeps its own.
TEST(GuildWar, SpoiltRepliesOfAnInspireKeepTheRecordsFigures) {
    Journey game{Player::veteran};
    joinForTheInspires(game);
    openTheInspires(game);
    std::vector<Value> spoilt = {
        Json::parse(R"({"coin": "<b>&x", "vip_lv": {"x": 1}, "vip_exp": [], "association_gold": "<b>&x"})"),
        Json::parse(R"({"coin": null, "vip_lv": "<b>&x", "association_gold": [null, 7, "x"]})"),
    };
    // Figures that JSON cannot write: no card names a VIP level, nor a gain, of no number.
    for (const double figure : {std::nan(""), HUGE_VAL}) {
        spoilt.push_back(Value::object({{"coin", figure}, {"vip_lv", figure}, {"association_gold", figure}}));
    }
    for (const Value& data : spoilt) {
        SCOPED_TRACE(Json::stringify(data));
        const CannedReplies server(Value::object({{"user.inspire_association_race", data}}));
        game.tap("inspire");
        game.tap("ok");
        game.settle();
        game.host().render();
        for (const char* field : {"coin", "vip_lv", "vip_exp"}) {
            EXPECT_TRUE(game.player()[field].isNumber()) << field << " " << game.player()[field];
        }
        const Value money = game.player()["attrs"]["association_gold"];
        EXPECT_TRUE(money.isAbsent() || money.isNumber()) << money;
        JourneySteps::expectNoFigureOfNoNumberShown(game);
        closeMessage(game);
    }
}

TEST(GuildWar, TooFewCoinsForAnInspireOfferTheTopUpAndSendNothing) {
    Journey game{Player::veteran};
    joinForTheInspires(game);
    game.server().editPlayer(Value::object({{"coin", 9}}));
    game.player().set("coin", 9);
    openTheInspires(game);
    game.tap("inspire");
    // The first inspire costs 10.
    EXPECT_TRUE(game.shows("@90010"));
    EXPECT_TRUE(game.shows(Tools::clearString(getLanguageStr(90051, 10))));
    game.tap("ok");
    EXPECT_EQ(game.popUp(), "center_pvp_pay");
    EXPECT_TRUE(game.server().calls("user.inspire_association_race").empty());
}

TEST(GuildWar, TheServersPeopleInspireTheirGuildsSideAsPlayersDo) {
    Journey game{Player::veteran};
    joinForTheInspires(game);
    openWarTab(game);
    std::string other, name;
    for (const Value& member : game.server().call("user.association_is")["data"]["member_list"].elements()) {
        if (member["uid"] != game.server().player()["uid"]) other = member["uid"].text(), name = member["name"].text();
    }
    ASSERT_FALSE(other.empty());
    const auto act = [&] {
        return Json::parse(
            game.server()
                .post("/control/act", Json::stringify(Value::object({{"act", "inspire_the_side"}, {"uid", other}})))
                .body);
    };
    EXPECT_EQ(act()["code"], 0);
    EXPECT_EQ(act()["code"], 0);
    game.tap("schedule");
    game.tap("war_inspire");
    game.tap("history");
    ASSERT_EQ(game.popUp(), "panel_guild_hearten_record");
    for (const char* entry : {"inspire_entry#0/entry_text", "inspire_entry#1/entry_text"}) {
        EXPECT_NE(game.textOf(entry).find(name), std::string::npos) << game.textOf(entry);
    }
    game.tap("close");
    game.tap("bonuses");
    EXPECT_TRUE(game.shows("inspire_bonuses"));
    // The player's own count is untouched: the first inspire still costs the first price.
    EXPECT_EQ(game.server().call("user.get_inspire_data")["data"]["inspire_num"], 0);
    // Out of the get-ready phase nobody inspires.
    moveTo(game, kRoundOne + 75 * kMinute);
    EXPECT_NE(act()["code"], 0);
}

TEST(GuildWar, NamesInTheInspireHistoryAreShownAsTyped) {
    Journey game{Player::veteran};
    const std::string name = "[GM]{@1}(x)";
    game.server().editPlayer(Value::object({{"name", name}}));
    joinForTheInspires(game);
    game.server().call("user.inspire_association_race");
    game.open("panel_guild_hearten_record", game.server().call("user.get_inspire_history"));
    ASSERT_TRUE(game.shows("entry_text"));
    EXPECT_NE(game.textOf("entry_text").find(name), std::string::npos) << game.textOf("entry_text");
}

TEST(GuildWar, TheScheduleOpensTheRoundInForceIntoItsPhasesForASignedUpGuild) {
    Journey game{Player::veteran};
    moveTo(game, kRoundOne + 10 * kMinute);
    struct Case {
        int round;
        int step;
        bool joined;
        int rows;
        const char* firstNote;
    };
    // Past rounds, the phases of the round in force (without a break in the last), the rounds to come.
    const std::vector<Case> cases{
        {1, 1, false, 12, ""},
        {1, 3, false, 7, "round_1/@97895"},
        {1, 3, true, 12, "phase_2/note"},
        {3, 4, true, 10, ""},
        {7, 5, true, 9, ""},
        {0, 0, false, 7, "round_1/@97905"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(concat(c.round, " ", c.step, c.joined ? " joined" : ""));
        const Value data = Value::object({{"time", Value::object({{"lun", c.round}, {"jie", c.step}})},
                                          {"auto_match", 4},
                                          {"report", Value::object({{"association_join", c.joined ? 1 : 0}})}});
        game.open("panel_guildfight_schedule", Value::object({{"data", data}}));
        const auto* rows = dynamic_cast<const List*>(game.find("war_schedule"));
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->itemCount(), c.rows);
        if (*c.firstNote) {
            EXPECT_TRUE(game.shows(c.firstNote));
        }
        game.tap("close");
    }
}

// A schedule whose reply gives the round or its phase as no number, or as one beyond any whole number, opens.
TEST(GuildWar, TheScheduleOfASpoiltRoundOpens) {
    Journey game{Player::veteran};
    moveTo(game, kRoundOne + 10 * kMinute);
    for (const char* time : {R"({"lun": 4e9, "jie": "<b>&x"})", R"({"lun": {"x": 1}, "jie": 4e9})",
                             R"({"lun": "<b>&x", "jie": [null, 7, "x"]})", R"({"lun": -1, "jie": -4e9})"}) {
        SCOPED_TRACE(time);
        game.open("panel_guildfight_schedule", Json::parse(concat(R"({"data": {"time": )", time, "}}")));
        game.host().render();
        EXPECT_TRUE(game.shows("war_schedule"));
        game.tap("close");
    }
}

// An inspire pop-up opened with a count of inspires or a phase that a spoilt reply gave as no number, or as one beyond
// any whole number, still asks or offers the top-up.
TEST(GuildWar, AnInspireOfASpoiltCountStillAsks) {
    Journey game{Player::veteran};
    joinForTheInspires(game);
    for (const char* opening : {R"({"num": 4e9, "jie": "<b>&x", "isBM": 1})", R"({"num": -4e9, "jie": 4e9})",
                                R"({"num": {"x": 1}, "jie": [null, 7, "x"]})"}) {
        SCOPED_TRACE(opening);
        game.open("panel_guild_inspire", Json::parse(opening));
        game.tap("inspire");
        game.host().render();
        EXPECT_TRUE(game.shows("dialog") || game.popUp() == "center_pvp_pay");
        if (game.shows("dialog/no")) game.tap("dialog/no");
        closeMessage(game);
        game.open("center_main");
    }
}

TEST(GuildWar, OnlyACountOfNobodyGreysTheSchedulesInspireButton) {
    Journey game{Player::veteran};
    joinForTheInspires(game);
    struct Case {
        const char* what;
        Value count;
        bool greyed;
    };
    for (const Case& c :
         {Case{"missing", Value(), false}, Case{"nobody", Value(0), true}, Case{"three", Value(3), false}}) {
        SCOPED_TRACE(c.what);
        Value data = Value::object(
            {{"time", Value::object({{"lun", 1}, {"jie", 4}})}, {"report", Value::object({{"association_join", 1}})}});
        if (c.count.exists()) data.set("member_number", c.count);
        game.open("panel_guildfight_schedule", Value::object({{"data", data}}));
        game.tap("war_inspire");
        EXPECT_EQ(game.shows("@97990"), c.greyed);
        EXPECT_EQ(game.popUp() == "panel_guild_inspire", !c.greyed);
        if (c.greyed) closeMessage(game);
        while (!game.popUp().empty()) game.closeTopScreen();
    }
}

// The longest notes are those of a player who joined after the season began and of a guild that missed its sign-up.
TEST(GuildWar, ARoundsNoteStaysOnOneLineUnderItsTitleInBothLanguages) {
    for (const bool english : {false, true}) {
        Journey game{Player::veteran, {.english = english}};
        moveTo(game, kRoundOne + 10 * kMinute);
        for (const char* state : {R"({"war_info": {}})", R"({"time": {"lun": 1, "jie": 3}})"}) {
            SCOPED_TRACE(concat(english ? "in English, " : "in Chinese, ", state));
            game.open("panel_guildfight_schedule", Value::object({{"data", Json::parse(state)}}));
            const auto* note = dynamic_cast<const TextField*>(game.find("round_1/note"));
            ASSERT_NE(note, nullptr);
            const Rect row = game.find("round_1")->boundsIn(nullptr);
            const Rect title = game.find("round_1/title")->boundsIn(nullptr);
            const Rect text = note->textBounds();
            const Point top = note->localToGlobal({text.x, text.y});
            const Point bottom = note->localToGlobal({text.right(), text.bottom()});
            EXPECT_GE(top.y, title.bottom() - 6) << note->shownText();
            EXPECT_LE(bottom.y, row.bottom()) << note->shownText();
            EXPECT_LE(bottom.x, row.right()) << note->shownText();
            game.tap("close");
        }
    }
}

// The reports may open over the schedule, whose line-up of a member's sign-up plays in the tournament's mode; a duel
// watched from there is still a replay, which takes the player back to the reports and credits nothing.
TEST(GuildWar, ADuelReplayedOverTheScheduleLeadsBackToTheLogbookAndPassesNoStage) {
    Journey game{Player::veteran};
    joinInTheSignUp(game);
    // Round 2 is over; in it some duels went to the first side, as a fight that the player won.
    moveTo(game, kRoundOne + kRound + 95 * kMinute);
    openWarTab(game);
    const Value before = game.player().clone();
    game.tap("schedule");
    ASSERT_EQ(game.popUp(), "panel_guildfight_schedule");
    game.open("panel_kook_logbuch");
    game.tap("round_2/look");
    const Value duels = game.server().call("user.get_fight_result")["data"]["result"]["fight"][1]["list"];
    const auto firstSideWon = [&](const Value& duel) {
        const Value asked = Value::object({{"cpb_id", duel["fight_id"]}});
        return game.server().call("user.get_combat_playback", asked)["data"]["sign"] == 1;
    };
    int won = 0;
    while (won < duels.size() && !firstSideWon(duels[won])) ++won;
    ASSERT_LT(won, duels.size());
    const std::string replay = concat("duel#", won, "/replay");
    game.scrollTo(replay);
    game.tap(replay);
    game.waitFor("hitNumber", 100);
    game.tap("skip");
    game.settle();
    EXPECT_EQ(game.screen(), "panel_guild");
    EXPECT_EQ(game.popUp(), "panel_kook_logbuch");
    EXPECT_EQ(game.player()["ploy_cids"], before["ploy_cids"]);
    EXPECT_EQ(game.player()["records"], before["records"]);
}
