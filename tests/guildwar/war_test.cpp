/*
 * Checks the guild war twice over: first its pure rules (phases, inspire prices, divisions) on
 * small inline tables, then the whole game, with a Journey that taps through the client while its
 * server answers. Time is set by hand: a test moves the server's clock to an offset inside the
 * wanted phase and then acts. Most war scenes first join the guild during its sign-up, because a
 * later round depends on what happened then, and only afterwards move on to a round. Some tests
 * skip this path and open a screen directly on a hand-made reply, to fix the exact data it shows.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "battle/fight_journey.h"
#include "core/json.h"
#include "core/strings.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/text_markup.h"
#include "platform/controls/list.h"
#include "rules/guild_war.h"
#include "screens/guild/guild_record.h"
#include "support/journey.h"

using GlobalLanguageStr::getLanguageStr;

namespace {

// Instants are milliseconds held in doubles. Whole milliseconds of this size are exact in a
// double, so a test can stand one millisecond past a boundary, as kSeason + 1 does.
constexpr double kMinute = 60'000;
/// The world's war: a Monday at 00:00 UTC, then a day of guild sign-up, an hour's match, and rounds of an hour's
/// member sign-up, ten minutes to get ready, a twenty-minute fight and a half-hour break.
constexpr double kSeason = 1'699'833'600'000;
// 1440 minutes of guild sign-up and 60 of matching come before the first member sign-up, which
// gives 1500.
constexpr double kRoundOne = kSeason + 1500 * kMinute;
// 60 + 10 + 20 + 30 minutes. From a round's start, offset 10 therefore lies in the member sign-up,
// 62 in the get-ready phase (60 to 70), 75 in the fight (70 to 90) and 95 in the break (90 to
// 120). The tests below use these offsets, so a change to the world's timing means choosing them
// anew.
constexpr double kRound = 120 * kMinute;

// Builds the timing from a table written in the test, so the rules are checked without the world's
// own settings. In such a table start_time is in milliseconds and the spans are in minutes.
Rules::GuildWarTiming timing(const char* json) {
    return Rules::GuildWarTiming::fromTable(Json::parse(json));
}

/// The guild of the veteran's zone that takes anyone at once, whose leader the server plays.
constexpr int kOpenGuild = 3;

// Applies straight at the server, without the guild screen, so the client's own record is not
// brought up to date by this call. A test that opens a ranking without passing through the guild
// screen has to set association_id on the client itself. The ASSERT returns from this helper only;
// the calling test runs on, here as in the other helpers.
void joinTheGuild(Journey& game) {
    const Value reply = game.server().call("user.apply_member", Value::object({{"id", kOpenGuild}}));
    ASSERT_EQ(game.server().player()["attrs"]["association_id"], kOpenGuild) << Json::stringify(reply);
}

// The tap near the corner comes between opening the guild and choosing the tab, the same tap with
// which closeMessage puts a message away. The last check makes a failed way in show up here and
// not at some later tap.
void openWarTab(Journey& game) {
    game.tap("center_guild");
    game.tapAt({5, 5});
    game.tap("tabBar/tab1");
    ASSERT_TRUE(game.shows("guild_war"));
}

// Sets the server's clock, then lets the client run on for a moment before the test's next step.
// Where a screen must stay as it was drawn before the change, a test calls setClock alone.
void moveTo(Journey& game, double instant) {
    game.server().setClock(instant);
    game.wait(1);
}

void closeMessage(Journey& game) {
    game.tapAt({5, 5});
    game.settle();
}

// Compares the client's record with the server's after a purchase or a reward screen. The client's
// display can look right while its stored coins or guild points have drifted from the server's,
// and this is what would reveal it.
void expectRecordsAgree(Journey& game) {
    const Value client = game.player();
    const Value server = game.server().player();
    for (const char* key : {"coin", "vip_lv", "vip_exp", "gold"}) EXPECT_EQ(client[key], server[key]) << key;
    EXPECT_EQ(client["attrs"]["association_gold"], server["attrs"]["association_gold"]);
    EXPECT_EQ(client["attrs"]["association_id"], server["attrs"]["association_id"]);
}

}  // namespace

// A phase is the pair of round and step, and an instant exactly on a boundary belongs to neither
// side. {0, 0} stands for no round at all, {1, 0} for a gap inside round 1.
TEST(GuildWarRules, RoundsAndPhasesExcludeBothEndsOfTheirSpans) {
    // The worked example: a weekly war from a Monday, 2 h of guild sign-up, 1 h of matching, then 2 h of member
    // sign-up, 1 h to get ready, 1 h of fight and 20 h of break a round.
    const auto weekly = timing(R"({"start_time": 1699833600000, "cycle": 10080, "guild_sign_up": 120, "match": 60,
        "member_sign_up": 120, "get_ready": 60, "fight": 60, "interval": 1200})");
    const double hour = 60 * kMinute, day = 24 * hour;
    struct Case {
        double at;
        Rules::GuildWarPhase phase;
    };
    // One round lasts 120 + 60 + 60 + 1200 minutes, exactly a day, so round r opens at 03:00 on
    // day r. At 6.5 hours round 1 is past its sign-up (03:00 to 05:00) and its get-ready hour, so
    // it fights: {1, 5}. At 7.5 hours round 1 has its break, {1, 6}, but the same hour on the
    // seventh day gives {0, 0}, since the last round has no break after it.
    const std::vector<Case> cases{
        {kSeason, {0, 0}},                         // the season's first instant is a boundary
        {kSeason + 1, {1, 1}},                     //
        {kSeason + 2 * hour, {1, 0}},              // between guild sign-up and match
        {kSeason + 2.5 * hour, {1, 2}},            //
        {kSeason + 4 * hour, {1, 3}},              // round 1's member sign-up opens at 03:00
        {kSeason + 6.5 * hour, {1, 5}},            //
        {kSeason + 7.5 * hour, {1, 6}},            //
        {kSeason + day + 3 * hour, {0, 0}},        // round 2 starts on Tuesday at 03:00
        {kSeason + 2 * day + 5.5 * hour, {3, 4}},  // Wednesday 05:30
        {kSeason + 6 * day + 6.5 * hour, {7, 5}},  // Sunday: round 7's fight ends at 07:00
        {kSeason + 6 * day + 7.5 * hour, {0, 0}},
        {kSeason - hour, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rules::guildWarPhase(weekly, c.at), c.phase) << (c.at - kSeason) / hour;
    }
    // Without a break no instant is in phase 6, and the last round ends with its fight.
    const auto unbroken = timing(R"({"start_time": 1699833600000, "cycle": 10080, "guild_sign_up": 120, "match": 60,
        "member_sign_up": 120, "get_ready": 60, "fight": 60, "interval": 0})");
    // Starts one millisecond in and samples every seven minutes. The shortest span here is an
    // hour, so no phase can slip between two samples, and with rounds of four hours from 03:00 the
    // day crosses five joints where a break would otherwise stand.
    for (double at = kSeason + 1; at < kSeason + day; at += 7 * kMinute) {
        EXPECT_NE(Rules::guildWarPhase(unbroken, at).step, Rules::kInterval);
    }
}

// The first price is the table's first number rounded up, 7.2 to 8. The later expectations fit 10
// x 1.5^(n-1) + 2 x (n-1) + 5 with n inspires already made: n = 2 gives 15 + 2 + 5 = 22, n = 3
// gives 22.5 + 4 + 5 = 31.5, rounded up to 32, and n = 4 gives 44.75, rounded up to 45. Rounding
// comes last, on the sum.
TEST(GuildWarRules, InspiresCostTheFirstPriceAndThenARisingOneRoundedUp) {
    const Value useCoin = Json::parse("[7.2, 10, 1.5, 2, 5]");
    const std::vector<std::pair<int, double>> cases{{0, 8}, {1, 15}, {2, 22}, {3, 32}, {4, 45}};
    for (const auto& [made, cost] : cases) EXPECT_EQ(Rules::guildWarInspireCost(useCoin, made), cost) << made;
}

// Looks a war zone up among inclusive pairs and answers 0 when none holds it. The third argument
// opens the seventh division upwards: zone 21 lies past every pair and becomes 7 with it, 0
// without it. Zone 0 stays 0 either way, so the open end does not catch a guild that has no war
// zone.
TEST(GuildWarRules, DivisionsHoldBothEndsAndTheSeventhIsOpenOnlyWhereAsked) {
    const Value divisions = Json::parse(R"({"1": [1, 1], "2": [2, 3], "7": [11, 15], "8": [16, 20], "6": [8, 10]})");
    EXPECT_EQ(Rules::guildWarDivision(divisions, 1), 1);
    EXPECT_EQ(Rules::guildWarDivision(divisions, 3), 2);
    EXPECT_EQ(Rules::guildWarDivision(divisions, 15), 7);
    EXPECT_EQ(Rules::guildWarDivision(divisions, 21), 0);
    EXPECT_EQ(Rules::guildWarDivision(divisions, 21, true), 7);
    // A division whose own pair holds the war zone comes before the seventh's open end.
    EXPECT_EQ(Rules::guildWarDivision(divisions, 17, true), 8);
    EXPECT_EQ(Rules::guildWarDivision(divisions, 0, true), 0);
}

namespace {

/// The guild's leader, whom the server plays, hands the guild to the player.
void becomeLeader(Journey& game) {
    // The leader is found by association_lv 0 in the member list, since the uid is not known
    // beforehand. The hand-over goes through the server's control path as an act of that person,
    // and the last check reads the player's own rank again because a reply of code 0 alone would
    // not show that the lead has arrived.
    const Value members = game.server().call("user.association_is")["data"]["member_list"];
    std::string leader;
    for (const Value& member : members.elements()) {
        if (member["association_lv"] == 0) leader = member["uid"].text();
    }
    const Value act = Json::parse(
        game.server()
            .post("/control/act", Json::stringify(Value::object({{"act", "hand_over_the_lead"}, {"uid", leader}})))
            .body);
    ASSERT_EQ(act["code"], 0) << Json::stringify(act);
    ASSERT_EQ(game.server().player()["attrs"]["association_lv"], 0);
}

}  // namespace

// Walks one guild through guild sign-up, member sign-up and get-ready in the order of the clock.
// Each stage rests on the one before: the lead is needed for the sign-up, and the server's own
// report is asked after each sign-up, so a button that merely changes its look would not pass.
TEST(GuildWar, ALeaderSignsTheGuildUpEntersATeamAndInspiresTwiceAtARisingCost) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "in English" : "in Chinese");
        Journey game{Player::veteran, {.english = english}};
        moveTo(game, kSeason + 60 * kMinute);
        joinTheGuild(game);
        becomeLeader(game);
        openWarTab(game);
        game.tap("schedule");
        ASSERT_EQ(game.popUp(), "panel_guildfight_schedule");
        EXPECT_TRUE(game.shows("phase_1/countdown") || game.shows("phase_1"));
        game.tap("war_action");
        EXPECT_TRUE(game.shows("phase_1/@97899"));
        EXPECT_EQ(game.server().call("user.show_war_data")["data"]["report"]["association_join"], 1);
        // The same button a second time must answer with a message and leave the sign-up as it
        // stands. The message has to be closed before the schedule's own close button is tapped.
        game.tap("war_action");
        EXPECT_TRUE(game.shows("@97883"));
        closeMessage(game);
        game.tap("close");

        // The member sign-up, through the line-up.
        moveTo(game, kRoundOne + 10 * kMinute);
        game.tap("schedule");
        game.wait(3);
        EXPECT_TRUE(game.shows("phase_3/countdown")) << "from the second tick on";
        // The button that signed the guild up in phase 1 now opens the line-up: what war_action
        // does follows from the phase in force when it is tapped.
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
        // Read once, before the first inspire, and used for both checks below. The first costs 10
        // and the second 15, so the coins must stand 10 and then 25 lower. Measuring both from one
        // start also catches a price that is taken twice.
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
        // Entries count from 0, so #1 present and #2 absent means exactly the two inspires made
        // above.
        EXPECT_TRUE(game.shows("inspire_entry#1"));
        EXPECT_FALSE(game.shows("inspire_entry#2"));
        game.tap("close");
        game.tap("my_team");
        EXPECT_EQ(game.popUp(), "equip_fun_change_pvp");
        expectRecordsAgree(game);
    }
}

// The player stays an ordinary member here, so the guild's sign-up is left to the leader whom the
// server plays. Taking the lead without signing up would leave the guild out of the war, as the
// test of the guild that never signed up shows, and the logbook would hold no fight to replay.
TEST(GuildWar, AfterARoundAMemberReplaysADuelAndComesBackToTheLogbookThenSeesTheRankingAndPrizes) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "in English" : "in Chinese");
        Journey game{Player::veteran, {.english = english}};
        moveTo(game, kSeason + 60 * kMinute);
        joinTheGuild(game);
        // Round 1's fight is over; the break runs.
        moveTo(game, kRoundOne + 95 * kMinute);
        openWarTab(game);
        game.tap("chack");
        ASSERT_EQ(game.popUp(), "panel_kook_logbuch");
        // The outcome of the fight is not fixed in the test, so the server is asked for it and the
        // expected texts are derived from its answer. The list of duels must not be empty, or
        // there would be nothing to replay below.
        const Value results = game.server().call("user.get_fight_result")["data"];
        ASSERT_EQ(results["result"]["fight"].size(), 1) << Json::stringify(results);
        const Value round = results["result"]["fight"][0];
        ASSERT_GT(round["list"].size(), 0);
        EXPECT_TRUE(game.shows("round_1/look"));
        EXPECT_TRUE(game.shows(getLanguageStr(97800, round["win"].looseEquals(1) ? 1 : 0)));

        game.tap("round_1/look");
        ASSERT_EQ(game.popUp(), "panel_gvg_score");
        game.tap("duel/replay");
        // Waits for the first hit number before skipping, so the skip happens in a fight that has
        // really begun. Afterwards the guild screen must be back on its war tab with the logbook
        // open on top.
        game.waitFor("hitNumber", 100);
        game.tap("skip");
        game.settle();
        EXPECT_EQ(game.screen(), "panel_guild");
        EXPECT_TRUE(game.shows("guild_war"));
        EXPECT_EQ(game.popUp(), "panel_kook_logbuch") << "the logbook comes back, the scores do not";
        EXPECT_EQ(game.server().calls("user.pk_combat_errlog").size(), 0u) << "the replay ends as the server's fight";
        // The number is exact. It fits the logbook's first opening, the test's own request above
        // and the fetch after the replay, so another direct request added to this test would
        // change it.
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
        // War zone and rank are the server's to decide, so the names of the rows to look for are
        // built from this reply: the zone gives the division's row, the rank gives the place
        // inside its preview.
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

// The schedule was drawn while sign-up was open, so its button still offers it, but the server's
// clock already stands one minute into matching (1441 of 1440 minutes). The server's refusal must
// win: a message, no sign-up mark in the client and none in the server's report.
TEST(GuildWar, ASignUpRefusedOnceTheSignUpHasClosedMarksNothing) {
    Journey game{Player::veteran};
    moveTo(game, kSeason + 60 * kMinute);
    joinTheGuild(game);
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

// The player leaves at the server while the inspire panel is still open, so the client goes on
// believing in the membership until its request is refused. Neither coins, VIP experience nor
// guild points may move, and no inspire may be stored in the client's guild data.
TEST(GuildWar, AnInspireOfAPlayerWhoHasLeftTheGuildChangesNothing) {
    Journey game{Player::veteran};
    moveTo(game, kSeason + 60 * kMinute);
    joinTheGuild(game);
    moveTo(game, kRoundOne + 62 * kMinute);
    openWarTab(game);
    game.tap("schedule");
    game.tap("war_inspire");
    ASSERT_EQ(game.popUp(), "panel_guild_inspire");
    game.server().call("user.exit_association");
    // A clone keeps the figures from before the tap, so the comparisons below do not depend on
    // what happens to the live record.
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

// Nine coins against a price of ten, the closest case that must fail. The amount is set on both
// sides, server and client, before the screen opens, so the two agree and the client's check alone
// decides. Confirming leads to the top-up, and the request log proves that no inspire was sent.
TEST(GuildWar, TooFewCoinsForAnInspireOfferTheTopUpAndSendNothing) {
    Journey game{Player::veteran};
    moveTo(game, kSeason + 60 * kMinute);
    joinTheGuild(game);
    moveTo(game, kRoundOne + 62 * kMinute);
    game.server().editPlayer(Value::object({{"coin", 9}}));
    game.player().set("coin", 9);
    openWarTab(game);
    game.tap("schedule");
    game.tap("war_inspire");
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
    moveTo(game, kSeason + 60 * kMinute);
    joinTheGuild(game);
    moveTo(game, kRoundOne + 62 * kMinute);
    openWarTab(game);
    std::string other, name;
    // The loop does not stop at a match, so it ends with the last member who is not the player.
    // Any such member will do; the name is kept to recognise the entries in the history.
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
    // Both inspires are made before the schedule and its panels open, and by the same person, so
    // the history must name that person twice.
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
    // Minute 75 lies five minutes into the fight, so the act that was accepted twice at minute 62
    // must now be turned down.
    EXPECT_NE(act()["code"], 0);
}

// The name is full of brackets and braces that the game's text markup could take for its own. It
// is set before the inspire, so the entry is made under it, and it must come out character by
// character inside the entry's text.
TEST(GuildWar, NamesInTheInspireHistoryAreShownAsTyped) {
    Journey game{Player::veteran};
    const std::string name = "[GM]{@1}(x)";
    game.server().editPlayer(Value::object({{"name", name}}));
    moveTo(game, kSeason + 60 * kMinute);
    joinTheGuild(game);
    moveTo(game, kRoundOne + 62 * kMinute);
    game.server().call("user.inspire_association_race");
    game.open("panel_guild_hearten_record", game.server().call("user.get_inspire_history"));
    ASSERT_TRUE(game.shows("entry_text"));
    EXPECT_NE(game.textOf("entry_text").find(name), std::string::npos) << game.textOf("entry_text");
}

// Each case opens the list on a reply made by hand. Zone 4 lies in the fourth division, whose row
// alone is asked for the way to the ranking; zone 0 belongs to no division, so the header gets an
// empty division name and the button must not appear in any row.
TEST(GuildWar, TheDivisionListsHeaderNamesTheWarZoneAndOnlyTheOwnDivisionLeadsToItsRanking) {
    struct Case {
        int warZone;
        const char* ownRow;
    };
    for (const Case c : {Case{4, "division_4"}, Case{0, nullptr}}) {
        Journey game{Player::veteran};
        game.open("panel_guild_ranklist",
                  Value::object({{"data", Value::object({{"status", 1}, {"war_zone", c.warZone}})}}));
        ASSERT_TRUE(game.shows("header")) << c.warZone;
        const std::string division = c.ownRow ? getLanguageStr(97768) : "";
        EXPECT_EQ(game.textOf("header"), Tools::clearString(getLanguageStr(97868, division, c.warZone))) << c.warZone;
        if (c.ownRow) {
            EXPECT_TRUE(game.shows(std::string(c.ownRow) + "/look_ranking"));
        } else {
            EXPECT_FALSE(game.shows("look_ranking"));
        }
    }
}

// The scores arrive as 7, 9, 1 and sort to 9, 7, 1, which moves the own guild from first to
// second; the header must use that place and not the one in the reply. The guild with the same id
// in another zone ends third and must not be marked, so a guild is told apart by id and zone
// together.
TEST(GuildWar, TheRankingsHeaderNamesTheOwnRowsPlaceAfterTheSort) {
    Journey game{Player::veteran};
    moveTo(game, kSeason + 60 * kMinute);
    joinTheGuild(game);
    // As the guild screen would have stored it.
    game.player()["attrs"].set("association_id", kOpenGuild);
    const Value zone = game.player()["zone"];
    // The server's order, and a guild of another zone with the same id last.
    const Value list = Value::array({
        Value::object({{"id", kOpenGuild},
                       {"zone", zone},
                       {"war_zone", 4},
                       {"name", "Own"},
                       {"icon", 1},
                       {"score", 7},
                       {"power", 10}}),
        Value::object(
            {{"id", 5}, {"zone", zone}, {"war_zone", 4}, {"name", "Five"}, {"icon", 2}, {"score", 9}, {"power", 10}}),
        Value::object({{"id", kOpenGuild},
                       {"zone", "9-99"},
                       {"war_zone", 4},
                       {"name", "Twin"},
                       {"icon", 3},
                       {"score", 1},
                       {"power", 10}}),
    });
    game.open("panel_look_guild_ranklist",
              Value::object({{"data", Value::object({{"rank", Value::object({{"4", list}})}, {"war_zone", 4}})}}));
    EXPECT_TRUE(game.shows(Tools::clearString(getLanguageStr(97949, 2))));
    EXPECT_TRUE(game.shows("place_2/own_guild"));
    EXPECT_FALSE(game.shows("place_3/own_guild"));
}

// The shown number is (place - 1) mod 8 + 1: place 8 shows 8, place 9 shows 1 and place 10 shows
// 2. The medal goes by the real place, so place 9 shows a 1 without one. Scores of 100 - id make
// each guild's place equal to its id.
TEST(GuildWar, EveryRankingRowShowsItsPlaceFoldedByEightAndTheFirstThreeAlsoAMedal) {
    Journey game{Player::veteran};
    const Value zone = game.player()["zone"];
    Value list = Value::array();
    for (int id = 1; id <= 10; ++id) {
        list.push(Value::object({{"id", id},
                                 {"zone", zone},
                                 {"war_zone", 4},
                                 {"name", concat("G", id)},
                                 {"icon", 1},
                                 {"score", 100 - id},
                                 {"power", 10}}));
    }
    game.player()["attrs"].set("association_id", 1);
    game.open("panel_look_guild_ranklist",
              Value::object({{"data", Value::object({{"rank", Value::object({{"4", list}})}, {"war_zone", 4}})}}));
    for (const auto& [place, shown, medal] : std::vector<std::tuple<int, int, bool>>{
             {1, 1, true}, {3, 3, true}, {4, 4, false}, {8, 8, false}, {9, 1, false}, {10, 2, false}}) {
        const std::string row = concat("place_", place);
        game.scrollTo(row + "/place");
        EXPECT_EQ(game.textOf(row + "/place"), Tools::clearString(getLanguageStr(97910, shown))) << place;
        EXPECT_EQ(game.shows(row + "/medal"), medal) << place;
    }
}

// A round in force is replaced by its phases. Round 1 has six, as guild sign-up and matching
// belong to it, so 6 + 6 rounds to come = 12. Round 3 has four: 2 past + 4 + 4 to come = 10. Round
// 7 lacks the break: 6 past + 3 = 9. With no round in force, or for a guild not signed up once the
// sign-up is over, the seven rounds stay closed.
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
        // The count is taken from the list itself, so rows scrolled out of view count too. The
        // cast gives null if the name is missing or belongs to another kind of control.
        const auto* rows = dynamic_cast<const List*>(game.find("war_schedule"));
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->itemCount(), c.rows);
        // An empty note means that the case checks the number of rows only.
        if (*c.firstNote) {
            EXPECT_TRUE(game.shows(c.firstNote));
        }
        game.tap("close");
    }
}

// Six rounds after the first, minute 95 is five minutes past the end of the seventh fight, so
// ranking, rewards and prize mail must all be settled. The mail is looked up by the season's start
// and must carry the same rank as the reward screen's data.
TEST(GuildWarServer, WarZonesHoldEightGuildsOfSeveralZonesAndTheSeasonsEndMailsThePrize) {
    Journey game{Player::veteran};
    moveTo(game, kSeason + 60 * kMinute);
    joinTheGuild(game);
    // After the last round's fight.
    moveTo(game, kRoundOne + 6 * kRound + 95 * kMinute);
    const Value ranks = game.server().call("user.get_war_rank")["data"];
    ASSERT_EQ(ranks["status"], 1) << Json::stringify(ranks);
    const Value list = ranks["rank"][ranks["war_zone"].text()];
    EXPECT_LE(list.size(), 8);
    EXPECT_GE(list.size(), 7);
    std::set<std::string> zones;
    int scores = 0;
    for (const Value& guild : list.elements()) {
        zones.insert(guild["zone"].text());
        scores += guild["score"].integer();
    }
    EXPECT_GE(zones.size(), 2u);
    // Seven rounds, each won by one guild of every pair or by a guild with a bye.
    EXPECT_GE(scores, 7 * (list.size() / 2));
    EXPECT_LE(scores, 7 * ((list.size() + 1) / 2));

    const Value reward = game.server().call("user.get_reward_data")["data"];
    EXPECT_EQ(reward["status"], 1);
    const Value fights = game.server().call("user.get_fight_result")["data"]["result"]["fight"];
    EXPECT_EQ(fights.size(), 7);
    const Value gifts = game.server().call("user.get_msg")["data"]["gift_msg"];
    const Value prize = gifts[concat("guild_war_", kSeason)];
    ASSERT_TRUE(prize.exists()) << Json::stringify(gifts);
    EXPECT_EQ(prize["info_data"][1], reward["rank"]);
}

TEST(GuildWar, GuildNamesInTheLogbookAndTheRankingAreShownAsTyped) {
    Journey game{Player::veteran};
    moveTo(game, kSeason + 60 * kMinute);
    joinTheGuild(game);
    game.player()["attrs"].set("association_id", kOpenGuild);
    const Value zone = game.player()["zone"];
    const std::string rival = "[GM]{@1}(x)<b>";
    // The pairing carries both names in one text, parted by a bar, so the rival's has to be cut
    // out of it before it is shown.
    const Value pairing = Value::object({{"icon", 2}, {"zone", zone}, {"cycle_num", 1}, {"vs", concat("Own|", rival)}});
    game.open(
        "panel_kook_logbuch",
        Value::object(
            {{"data",
              Value::object(
                  {{"status", 0}, {"war_zone", 4}, {"myicon", 1}, {"no_pk_association", Value::array({pairing})}})}}));
    ASSERT_TRUE(game.shows("round_1"));
    const std::vector<std::string> shown = game.texts();
    EXPECT_TRUE(std::ranges::any_of(shown, [&](const std::string& text) { return text.starts_with(rival); }))
        << "the rival's name as the server gave it";
    game.closeTopScreen();

    const Value list = Value::array({Value::object({{"id", kOpenGuild},
                                                    {"zone", zone},
                                                    {"war_zone", 4},
                                                    {"name", rival},
                                                    {"icon", 1},
                                                    {"score", 7},
                                                    {"power", 10}})});
    game.open("panel_look_guild_ranklist",
              Value::object({{"data", Value::object({{"rank", Value::object({{"4", list}})}, {"war_zone", 4}})}}));
    ASSERT_TRUE(game.shows("place_1/guild_name"));
    // Only the start is compared, which leaves room for text that the row sets after the name.
    EXPECT_TRUE(game.textOf("place_1/guild_name").starts_with(rival)) << game.textOf("place_1/guild_name");
}

// The refusal comes as a phase in jie and not as an error, so a client has to compare it with the
// get-ready phase to see that nothing was bought. The clock does stand in that phase; what is
// lacking is the guild's sign-up. A missing jie reads as 0 and fails the check.
TEST(GuildWarServer, AGuildThatNeverSignedUpCannotInspire) {
    Journey game{Player::veteran};
    moveTo(game, kSeason + 60 * kMinute);
    joinTheGuild(game);
    // Its leader now, the player lets the sign-up pass.
    becomeLeader(game);
    moveTo(game, kRoundOne + 62 * kMinute);
    ASSERT_EQ(game.server().call("user.show_war_data")["data"]["report"]["association_join"], 0);
    const Value coin = game.server().player()["coin"];
    const Value reply = game.server().call("user.inspire_association_race")["data"];
    EXPECT_TRUE(reply["jie"].numberOr(0) != 0 && !reply["jie"].looseEquals(static_cast<int>(Rules::kGetReady)))
        << "told as a refusal: " << Json::stringify(reply);
    EXPECT_EQ(game.server().player()["coin"], coin);
}

// A count that is absent must not be taken for zero: without member_number the button works as it
// does with three members. Only a real 0 greys it.
TEST(GuildWar, OnlyACountOfNobodyGreysTheSchedulesInspireButton) {
    Journey game{Player::veteran};
    moveTo(game, kSeason + 60 * kMinute);
    joinTheGuild(game);
    moveTo(game, kRoundOne + 62 * kMinute);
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
        // The greyed button still takes the tap, but answers with a message where the others open
        // the inspire panel. The pop-ups left over differ from case to case, so all are closed
        // before the next one starts.
        game.tap("war_inspire");
        EXPECT_EQ(game.shows("@97990"), c.greyed);
        EXPECT_EQ(game.popUp() == "panel_guild_inspire", !c.greyed);
        if (c.greyed) closeMessage(game);
        while (!game.popUp().empty()) game.closeTopScreen();
    }
}
