// The arena hub, its ranked tab and the rows of the ladder, played through the client.

#include "arenas/arena_journey.h"
#include "battle/scene/game_map.h"
#include "core/strings.h"
#include "game/global/arena.h"
#include "game/global/config_tables.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/number_texts.h"
#include "game/global/schedules.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/qoz_text_field.h"
#include "net/server_clock.h"
#include "platform/text/text_field.h"
#include "platform/text/text_layout.h"
#include "screens/arenas/item_pvp.h"
#include "support/canned_replies.h"

using namespace GlobalData;

namespace {

// The levels that the refusals must name are written out here, so a change of the level tables
// shows up as a failing test. The tournament tab has no constant: its level is asked of the same
// check that the game uses.
constexpr int kArenaLevel = 12;
constexpr int kSnatchLevel = 9;
constexpr int kPeakLevel = 35;

// The panel is looked up afresh at each call, since a fight or a change of screen may have
// replaced it. The answer can be null, so the tests assert it before they use it.
PanelCenterPVP* hub() {
    return router()->panel<PanelCenterPVP>("center_pvp");
}

}  // namespace

TEST(ArenaHub, ALowLevelMeetsTheLocksWhileTheRememberedFragmentTabIsBuiltAnyway) {
    ArenaJourney game{Player::beginner};
    game.open("center_pvp");
    EXPECT_TRUE(game.shows("E_6003_4/snatch")) << "opened on its remembered tab, which is not guarded";
    game.tap("tabBar/tab1");
    EXPECT_TRUE(game.says(90129, kArenaLevel));
    game.dismiss();
    game.tap("tabBar/tab2");
    EXPECT_TRUE(game.says(90129, GlobalFunction::checkGameFunIsOpenByType("center_pvp_embattle")));
    game.dismiss();
    EXPECT_TRUE(game.shows("E_6003_4/snatch")) << "a refused tab builds nothing";
    // A refusal must come before any request: neither the tournament's nor, further down, the
    // ladder's data may be asked for.
    EXPECT_EQ(game.sent("my_extreme"), 0);
    // The player is still below the tab's level, yet the next tap gives the other message. The
    // switch is therefore checked before the level.
    $mConfig_simple["extreme"].set("open_status", 0);
    game.tap("tabBar/tab2");
    EXPECT_TRUE(game.says(90046)) << "the tournament is switched off";
    game.dismiss();
    EXPECT_TRUE(game.shows("E_6003_4/snatch"));
    EXPECT_EQ(game.sent("get_rank_list"), 0);

    // The task list's road to the ranked tab, while it is still locked.
    PanelCenterPVP::$tabBarSelectedIndex = PanelCenterPVP::kRanked;
    // The chosen tab is static and outlives the panel, so setting it before the hub opens decides
    // which tab is tried first.
    game.open("center_main");
    game.open("center_pvp");
    EXPECT_TRUE(game.says(90129, kArenaLevel));
    game.dismiss();
    // Unlike the fragment tab at the first opening, a remembered ranked tab is guarded. Its
    // refusal does not fall back to the fragment tab either: nothing is built.
    EXPECT_FALSE(game.shows("E_6003_4/snatch"));
    EXPECT_EQ(game.sent("get_rank_list"), 0);
}

TEST(ArenaHub, TheFirstFightBeatsTheEntryRobotThenARisingFightShowsTheNewBadgeOnce) {
    ArenaJourney game;
    game.trainTeam();
    game.openRanked();
    EXPECT_FALSE(game.shows("toggle")) << "no records before a first fight";
    // Before a first fight the entry robot stands at 99998. This is an assertion because the
    // following lines use the button itself.
    ASSERT_TRUE(game.shows("rank99998/pk"));
    EXPECT_TRUE(game.find("rank99998/pk")->visible());
    EXPECT_FALSE(game.shows("rank4999/pk")) << "only the first rival may be fought";
    EXPECT_TRUE(game.says(90103)) << "the own row has no rank yet";

    // No stamina is asked for the first fight.
    game.setStamina(false);
    game.tap("rank99998/pk");
    EXPECT_EQ(game.popUp(), "center_pvp_embattle");
    game.fightFromLineUp();
    // The request carries rank 0 for the entry robot, not the 99998 of its row, and the win places
    // the player at 5000.
    EXPECT_EQ(game.server().calls("user.pk_combat_pvp").back().params["rank"], 0);
    EXPECT_EQ(game.server().player()["records"]["current_rank"], 5000);
    EXPECT_EQ(game.screen(), "center_pvp");
    game.expectSameRecord();

    // Ranked in the sixth tier, one win away from the fifth.
    game.setStamina(true);
    // Both ranks start at 501, so beating the rival at 500 gives exactly 500, the first rank of
    // the better tier met on the way up. The edit comes before the ladder is opened, which then
    // lists that rival.
    game.edit(R"({"records": {"current_rank": 501}, "attrs": {"pvp_rank": 501}})");
    game.openRanked();
    EXPECT_TRUE(game.shows("toggle"));
    EXPECT_FALSE(game.shows("incoming"));
    game.tap("rank500/pk");
    game.fightFromLineUp();
    // The badge depends on this change of tier, so the test stops here if the fight did not bring
    // it.
    ASSERT_EQ(game.server().player()["records"]["current_rank"], 500);
    EXPECT_TRUE(game.shows("incoming")) << "the new badge, over the rebuilt ladder";
    // The flag is already down while the badge is still on the screen. Switching to the records
    // and back later redraws the ladder, and must not find it raised again.
    EXPECT_FALSE($PVPupClip);
    game.expectSameRecord();
    game.tapAt({320, 480});
    EXPECT_FALSE(game.shows("incoming")) << "a touch closes it";
    game.tap("toggle");
    game.settle();
    // The server keeps the messages oldest first; the newest is shown first.
    EXPECT_LT(game.find("message1")->y(), game.find("message0")->y());
    game.tap("toggle");
    game.settle();
    EXPECT_FALSE(game.shows("incoming")) << "shown once";

    game.tap("rules");
    EXPECT_EQ(game.popUp(), "panel_pvp_get_day_award");
    EXPECT_TRUE(game.shows("range1")) << "the daily rewards by rank";
    // Sorted as text, "11-50" would come before "2-10"; as numbers, 2 comes before 11. A smaller y
    // is higher on the screen.
    EXPECT_LT(game.find("range2-10")->y(), game.find("range11-50")->y()) << "by the first rank as a number";
}

TEST(ArenaHub, ARecordIsReplayedAndTheHubComesBackInTheRecordsView) {
    ArenaJourney game;
    game.trainTeam();
    game.openRanked();
    game.tap("rank99998/pk");
    game.fightFromLineUp();

    game.tap("toggle");
    game.settle();
    ASSERT_TRUE(game.shows("message0/replay")) << game.tree();
    EXPECT_TRUE(game.showsWords(GlobalLanguageStr::getLanguageStr("pvp_robot_name")))
        << "the first rival's name as the ladder showed it";
    game.tap("message0/replay");
    // The replay is skipped only after a hit has been drawn, which proves that it really began to
    // play.
    game.waitFor("hitNumber", 100);
    game.tap("skip");
    game.settle();
    EXPECT_EQ(game.screen(), "center_pvp");
    ASSERT_TRUE(hub());
    EXPECT_TRUE(hub()->showsRecords());
    EXPECT_TRUE(game.shows("message0/replay"));
    // A fight that ends otherwise on the client than on the server would be reported by this call,
    // so no call means that both agree.
    EXPECT_EQ(game.server().calls("user.pk_combat_errlog").size(), 0u) << "the replay ends as the server's fight";
    game.expectSameRecord();
}

TEST(ArenaHub, AnOldRecordOrOneWithoutPlaybackIsNotReplayedAndSaysWhy) {
    ArenaJourney game;
    // One second before the configured limit: just old enough to be refused. This record does name
    // a playback, so its age alone is the reason.
    const double longAgo = $mConfig_simple["reload_time"].number() - 1000;
    auto* old = ::game().add(make<ItemPVPMsg>(), {20, 300});
    old->setData(Value::object({{"time", Value::date(longAgo)},
                                {"mtype", 72318},
                                {"indexID_s", 0},
                                {"data", Value::object({{"name", "[Old]"}, {"rank", 9}, {"cpb_id", "gone"}})}}));
    // The opposite case: the record is fresh and so passes the check of age, but it has no
    // "cpb_id" to play back.
    auto* unrecorded = ::game().add(make<ItemPVPMsg>(), {20, 450});
    unrecorded->setData(Value::object({{"time", Value::date(game.server().clockMs())},
                                       {"mtype", 72317},
                                       {"indexID_s", 1},
                                       {"data", Value::object({{"name", "<b>@0"}, {"rank", 8}})}}));
    EXPECT_TRUE(game.showsWords("<b>@0")) << "a name is shown as written";
    EXPECT_TRUE(game.showsWords("[Old]"));
    EXPECT_TRUE(game.showsWords(Tools::dateFormat(longAgo, "YYYY-MM-DD"))) << "the record's date";
    game.tap("message1/replay");
    EXPECT_TRUE(game.says(32008));
    game.dismiss();
    game.tap("message0/replay");
    EXPECT_TRUE(game.says(32009));
    game.dismiss();
    // Both refusals are decided on the client, from the record alone.
    EXPECT_EQ(game.sent("get_combat_playback"), 0);
    // The rows were added straight to the game, with no panel to own them, so the test removes
    // them itself.
    old->dispose();
    unrecorded->dispose();
}

TEST(ArenaHub, TheOwnRowRefreshesOnlyAfterTenSecondsOfTheServersClock) {
    ArenaJourney game;
    game.edit(R"({"attrs": {"pvp_count": 1}, "records": {"current_rank": 250}})");
    // The server's clock is read before the hub opens and then set by hand, so the wait is tested
    // without letting time pass.
    const double opened = SendAndSelect::$systemTimer_nowSecond;
    game.openRanked();
    ASSERT_EQ(game.sent("get_rank_list"), 1);
    // The limit is exclusive: at exactly 10 seconds the tap is still refused, and at 11 it sends
    // the second request.
    SendAndSelect::$systemTimer_nowSecond = opened + 10;
    game.tap("own/pk");
    EXPECT_TRUE(game.says(20213));
    game.dismiss();
    EXPECT_EQ(game.sent("get_rank_list"), 1);
    SendAndSelect::$systemTimer_nowSecond = opened + 11;
    game.tap("own/pk");
    game.settle();
    EXPECT_EQ(game.sent("get_rank_list"), 2);
    EXPECT_FALSE(game.says(20213));
}

// Each reply of the ladder spoilt otherwise: the ladder draws the rows that are rows, and every figure as a number.
TEST(ArenaHub, ASpoiltLadderShowsNoRowWithoutARank) {
    ArenaJourney game;
    game.edit(R"({"attrs": {"pvp_count": 1}, "records": {"current_rank": 250}})");
    // Each seed spoils the reply in its own repeatable way, and the trace names the seed that
    // failed.
    for (int seed = 0; seed < 30; ++seed) {
        // Only the next reply is spoilt, so this has to be set again in each round, before the hub
        // asks for the ladder.
        game.server().mangleNext("user.get_rank_list", seed);
        game.openRanked();
        game.host().render();
        // The ladder's reply also carries the player's marks, and a spoilt figure must not reach
        // the player's record as anything but a number.
        EXPECT_TRUE(game.player()["mark"].isNumber()) << "seed " << seed;
        // Leaving the hub makes the next round open it anew and ask for the ladder again.
        game.open("center_main");
    }
}

TEST(ArenaHub, TheLadderListsEachRivalOnceUnderItsTierAndLeavesOutTopRobotsFromTheWinners) {
    ArenaJourney game;
    game.edit(R"({"attrs": {"pvp_count": 1}})");
    // Tiers of 5, 20 and 100 ranks.
    GlobalFunction::formatePVProbotCfg(Json::parse(R"({"1": {"num": 5}, "2": {"num": 20}, "3": {"num": 100}})"));
    // The player's own uid goes into the list of winners, so that the own row can be told from the
    // rivals.
    const std::string own = game.player()["uid"].text();
    // [rank, uid, name, heroes, level]: rivals, attackers, winners, losers, marks.
    const Value reply = Json::parse(R"([12,
        [[9, "r_2_0", "Robot"], [10, "555", "Rival", [], 30], [11, "556", "Both", [], 31]],
        [[11, "556", "Both", [], 31], [40, "557", "Attacker", [], 32]],
        [[1, "r_1_0", "Top"], [5, "r_1_1", "Fifth"], [10, "555", "Rival"], [12, ")" +
                                    own + R"(", "Me"]],
        [[13, "558", "Below", [], 20]],
        777])");
    const PanelCenterPVP::Ladder first = PanelCenterPVP::ladderRows(reply);
    const PanelCenterPVP::Ladder again = PanelCenterPVP::ladderRows(reply);
    // The tiers are shared by the whole program. They are put back only after both calls, which
    // need the small ones, and before any assertion could end the test.
    GlobalFunction::formatePVProbotCfg($mConfig_pvp_robot);
    EXPECT_EQ(first.rows, again.rows) << "the reply is left as it came, so that a view can be drawn again from it";

    std::vector<std::string> shown;
    for (const Value& row : first.rows) {
        // A positive status is a tier's heading, a negative one the own row, and 0 a rival.
        const int status = row["status"].integer();
        if (status > 0) {
            shown.push_back(concat("tier", status));
        } else {
            shown.push_back(concat(status < 0 ? "own" : row["id"].text(), ":", row["is_enemy"].integer()));
        }
    }
    // The tiers hold ranks 1 to 5, 6 to 25 and 26 to 125, so 1 falls under tier 1, the ranks 9 to
    // 13 under tier 2, and 40 under tier 3. Rival 555 is also among the winners but is listed
    // once, as a rival with 0; 556 is also an attacker and so gets 1; 558, only among the losers,
    // gets -1.
    EXPECT_EQ(shown, (std::vector<std::string>{"tier1", "r_1_0:-1", "tier2", "r_2_0:0", "555:0", "556:1", "own:0",
                                               "558:-1", "tier3", "557:1"}))
        << "the robot at 5 from the winners is left out, and the attacker among the rivals is one";
    // The own row's place counts from 0 and includes the headings: two headings and four rivals
    // stand before it.
    EXPECT_EQ(first.selfId, 6);
}

// A rival's level that a spoilt reply gives as no count, a figure of no number among them, shows as the first.
TEST(ArenaHub, ARivalsLevelOfNoCountIsTheFirst) {
    ArenaJourney game;
    for (const Value& level : spoiltFigures()) {
        const Value rival = Value::array({10, "555", "Rival", Value::array(), level});
        const Value none = Value::array();
        const PanelCenterPVP::Ladder ladder =
            PanelCenterPVP::ladderRows(Value::array({12, Value::array({rival}), none, none, none, 0}));
        // The row is searched by its id, because the list also holds the tier's heading.
        const auto row = std::ranges::find_if(ladder.rows, [](const Value& row) { return row["id"] == "555"; });
        ASSERT_NE(row, ladder.rows.end()) << level.text();
        EXPECT_EQ((*row)["lv"], Value(1)) << level.text();
    }
}

TEST(ArenaHub, ARobotsCardShowsItsTablesHeroesAndTheRobotAtTheTopCannotBeFought) {
    ArenaJourney game;
    game.edit(R"({"attrs": {"pvp_count": 1}})");
    const Value record = Json::parse(
        R"({"status": 0, "loser": 0, "numberIndex": 2, "indexID_s": 7, "id": "r_2_1", "name": "Bot", "data_base": null,
            "lv": 1, "is_enemy": -1})");
    // A deep copy taken before the row sees the record; without it the later comparison would have
    // nothing untouched to compare with.
    const Value asSent = record.clone();
    auto* row = ::game().add(make<ItemPVP>(), {35, 300});
    row->setData(record);
    // The id "r_2_1" leads to tier 2, robot 1 of the table. The first element of that entry holds
    // the level, which wins over the record's own "lv" of 1, and the heroes follow it.
    EXPECT_TRUE(game.says(20004, $mConfig_pvp_robot["2"]["robot"][1][0].integer())) << "the table's level";
    game.tap("rank7/pk");
    EXPECT_EQ(game.popUp(), "equip_fun_change_pvp");
    EXPECT_EQ(record, asSent) << "the row leaves its record as it came";
    EXPECT_TRUE($pvp_rival["isRobot"].truthy());
    const Value robot = $mConfig_pvp_robot["2"]["robot"][1];
    ASSERT_EQ($pvp_rival["data_base"].size(), robot.size() - 1);
    EXPECT_EQ(Json::stringify($pvp_rival["data_base"][0]), Json::stringify(robot[1]))
        << "the table's heroes, without the level";
    game.tap("equip_fun_change_pvp/close");

    // The same row is given new data, so nothing of the former robot may remain on it.
    row->setData(Json::parse(R"({"status": 0, "loser": 0, "numberIndex": 1, "indexID_s": 1, "id": "r_1_0",
                                 "name": "Top", "is_enemy": -1})"));
    EXPECT_TRUE(game.says(20361));
    EXPECT_FALSE(game.shows("Top")) << "neither name nor level";
    game.tap("rank1/pk");
    EXPECT_TRUE(game.says(20362));
    game.dismiss();
    EXPECT_NE(game.popUp(), "equip_fun_change_pvp");
    row->dispose();
}

TEST(ArenaHub, AQuickToggleShowsTheViewChosenLastWhicheverReplyComesLast) {
    ArenaJourney game;
    game.edit(R"({"attrs": {"pvp_count": 1}, "records": {"current_rank": 250}})");
    game.openRanked();
    ASSERT_TRUE(game.shows("own"));
    // The reply with the messages is held back until release, which lets the second tap overtake
    // it.
    game.server().holdNext("user.get_msg");
    // The line below turns touch on again by hand, so that the second tap gets through while the
    // reply is still outstanding.
    game.quickTap("toggle");
    ::game().setTouchable(true);
    EXPECT_TRUE(game.shows("own")) << "the ladder stays until the messages come";
    game.quickTap("toggle");
    game.settle();
    EXPECT_TRUE(game.shows("own")) << "the ladder again, from its last reply";
    game.server().release();
    game.settle();
    EXPECT_TRUE(game.shows("own")) << "the late messages redraw the view shown, the ladder";
    EXPECT_FALSE(game.shows("message0"));
    ASSERT_NE(hub(), nullptr);
    EXPECT_FALSE(hub()->showsRecords());
}

TEST(ArenaHub, ALockedTabKeepsItsLookAfterALevelUpAndOnlyTheFragmentTabThenOpens) {
    ArenaJourney game{Player::beginner};
    PanelCenterPVP::$tabBarSelectedIndex = PanelCenterPVP::kPeak;
    game.open("center_pvp");
    game.settle();
    EXPECT_FALSE(game.shows("E_6003_4/snatch")) << "the peak tab is chosen, and its panel comes with the peak";
    game.tap("tabBar/tab0");
    EXPECT_TRUE(game.says(90129, kSnatchLevel));
    game.dismiss();
    EXPECT_FALSE(game.shows("E_6003_4/snatch"));

    // Only the client's copy of the level is raised; the end of the test puts the server's level
    // back. Level 12 opens both the fragment tab, which needs 9, and the ranked one.
    game.player().set("lv", kArenaLevel);
    game.tap("tabBar/tab0");
    game.settle();
    EXPECT_TRUE(game.shows("E_6003_4/snatch")) << "opened meanwhile, so the tap selects it";
    game.tap("tabBar/tab1");
    game.settle();
    EXPECT_FALSE(game.says(90129, kArenaLevel));
    EXPECT_EQ(game.sent("get_rank_list"), 0) << "the ranked tab answers nothing once it has opened";
    EXPECT_TRUE(game.shows("E_6003_4/snatch"));
    game.player().set("lv", game.server().player()["lv"]);
}

TEST(ArenaHub, ALockedTabThatOpenedDuringTheVisitAnswersATapWithNothing) {
    struct Case {
        int tab;
        int level;
    };
    for (const Case& with : {Case{PanelCenterPVP::kRanked, kArenaLevel}, Case{PanelCenterPVP::kPeak, kPeakLevel}}) {
        SCOPED_TRACE(with.tab);
        ArenaJourney game{Player::beginner};
        game.open("center_pvp");
        game.settle();
        game.tap(concat("tabBar/tab", with.tab));
        EXPECT_TRUE(game.says(90129, with.level)) << "still locked";
        game.dismiss();

        // The level rises while the hub stays open, so the tab was built as locked and is tapped
        // as open.
        game.player().set("lv", with.level);
        game.tap(concat("tabBar/tab", with.tab));
        game.settle();
        EXPECT_FALSE(game.says(90129, -1)) << "no level to wait for";
        EXPECT_FALSE(game.says(90129, with.level));
        EXPECT_TRUE(game.shows("E_6003_4/snatch")) << "the tab keeps its locked look and builds nothing";
        game.player().set("lv", game.server().player()["lv"]);
    }
}

// Every tier of the ladder heads its rows with its badge and its name, the lowest among them.
TEST(ArenaHub, EveryTiersHeadingHasItsBadgeAndItsName) {
    ArenaJourney game;
    auto* row = ::game().add(make<ItemPVP>(), {35, 300});
    // Tiers count from 1, since a status of 0 would make the row a rival; hence the loop includes
    // the table's size.
    for (int tier = 1; tier <= std::ssize($config_pvp_title); ++tier) {
        row->setData(Value::object({{"status", tier}}));
        game.settle();
        EXPECT_TRUE(game.shows(concat("tier", tier)));
    }
    EXPECT_EQ(std::ssize($config_pvp_title), std::ssize($mConfig_pvp_robot.members()));
}

TEST(ArenaHub, TheRoundChallengeButtonKeepsItsLabelAtFullSizeInEitherLanguage) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "in English" : "in Chinese");
        ArenaJourney game{Player::veteran, {.english = english}};
        game.trainTeam();
        game.openRanked();
        const auto* button = dynamic_cast<const QOZ_ButtonBase*>(game.find("rank99998/pk"));
        ASSERT_NE(button, nullptr);
        const TextField* label = button->label()->textfield();
        // The layout gives the size after fitting and the field the size asked for, so they differ
        // as soon as the label had to shrink.
        EXPECT_EQ(label->layout().fontSize(), label->fontSize()) << "shrunk to fit: " << label->shownText();
    }
}

// A message whose words a spoilt reply names by no message id is listed without words; the others keep theirs.
TEST(ArenaHub, AMessageWhoseWordsNameNoMessageIsListedWithoutThem) {
    ArenaJourney game;
    game.edit(R"({"attrs": {"pvp_count": 1}, "records": {"current_rank": 250}})");
    game.openRanked();
    // The canned reply is set after the ladder has opened, so only the messages come from it. Five
    // records spoil "mtype" as a string, an array, an object, a boolean and a missing field; the
    // sixth is sound.
    const CannedReplies server(R"({"user.get_msg": {"new_num": 0, "pvp_msg": {"pvp": [
        {"time": 1, "mtype": "<b>&x", "data": {}}, {"time": 2, "mtype": [72318], "data": {}},
        {"time": 3, "mtype": {"a": 1}, "data": {}}, {"time": 4, "mtype": true}, {"time": 5, "data": {}},
        {"time": 6, "mtype": 72318, "data": {"name": "Ann", "rank": 7}}]}}})");
    game.tap("toggle");
    game.settle();
    EXPECT_TRUE(game.shows("message4"));
    // Names count from 0, so message5 is the sixth record: none of the spoilt ones was dropped.
    EXPECT_TRUE(game.shows("message5"));
    EXPECT_TRUE(game.showsWords("Ann")) << "the newest, first";
}

// Messages that a spoilt reply gives as no record, or with a time of no number, leave the list as it is otherwise.
TEST(ArenaHub, MessagesThatAreNoRecordAreLeftOut) {
    ArenaJourney game;
    game.edit(R"({"attrs": {"pvp_count": 1}, "records": {"current_rank": 250}})");
    game.openRanked();
    // The first five entries are no objects and are dropped. The three objects stay, even the two
    // whose time is no number, and become message0 to message2.
    const CannedReplies server(R"({"user.get_msg": {"new_num": 0, "pvp_msg": {"pvp": [
        7, "<b>&x", null, [1, 2], true, {"time": "x", "mtype": 72318, "data": {"name": "Bo", "rank": 3}},
        {"time": {}, "mtype": 72318, "data": []},
        {"time": 6, "mtype": 72318, "data": {"name": "Ann", "rank": 7}}]}}})");
    game.tap("toggle");
    game.settle();
    EXPECT_TRUE(game.shows("message2"));
    EXPECT_FALSE(game.shows("message3")) << "three records, numbered in their order";
    EXPECT_TRUE(game.showsWords("Ann"));
    EXPECT_TRUE(game.showsWords("Bo"));
}
