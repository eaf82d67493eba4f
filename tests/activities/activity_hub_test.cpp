// Journeys through the activity hub: the task list and its claims, the transformation and the hub's strip of tabs.

#include <algorithm>
#include <map>

#include "activities/hub_steps.h"
#include "arenas/arena_journey.h"
#include "core/clock.h"
#include "core/json.h"
#include "core/strings.h"
#include "drive/line_up.h"
#include "drive/scene_search.h"
#include "game/global/config_tables.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/player.h"
#include "game/global/schedules.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/textures.h"
#include "game/ports/hub.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/time_status.h"
#include "net/request_layer.h"
#include "net/server_clock.h"
#include "platform/controls/scroller.h"
#include "rules/player_record.h"
#include "rules/tasks.h"
#include "screens/activities/activity_hub.h"
#include "screens/activities/activity_tabs.h"
#include "screens/equipment/workshop/equip_function.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using namespace GlobalData;
using namespace HubSteps;
using namespace JourneySteps;
using GlobalLanguageStr::getLanguageStr;

namespace {

/// Claims a row of the task list and closes its cards.
void claim(Journey& game, const std::string& row) {
    // The row's name goes in as the task list knows it, without the "task_" that its display
    // object carries: "level_up" becomes "task_level_up/claim".
    const std::string button = "task_" + row + "/claim";
    // The list scrolls, so a row further down has to be brought into view before a finger can
    // reach its button.
    game.scrollTo(button);
    game.tap(button);
    game.settle();
    // The reward's cards lie over the hub, so they are closed here and the next claim finds the
    // list free.
    dismissAwardCards(game);
}

/// Whether each row of the task list claims, as its button shows it, scrolling the list from its top to its end.
std::map<std::string, bool> claimButtons(Journey& game) {
    // The walk goes downwards, so it starts from the gift's row. Rows above the starting point
    // would never be met.
    game.scrollTo("task__$paygift$_");
    std::map<std::string, bool> rows;
    const Size size = game.host().stage()->size();
    // A single turn without a new row is no proof of the end, as a short scroll can show the same
    // rows again. Five such turns in a row end the walk, and 200 turns end it in any case.
    for (int unchanged = 0, turn = 0; unchanged < 5 && turn < 200; ++turn) {
        const std::size_t seen = rows.size();
        for (DisplayObject* shown : SceneSearch::findAll("content_task/claim")) {
            const auto* button = dynamic_cast<const QOZ_ButtonBase*>(shown);
            // Each claim button bears the same name, so the row is told by the button's parent. A
            // row met on several turns overwrites its own entry and is counted once.
            if (button && button->parent()) rows[button->parent()->name()] = button->enabled();
        }
        // With 6 rows before the search and 6 after it the count goes up by one; a seventh row
        // sets it back to 0.
        unchanged = rows.size() == seen ? unchanged + 1 : 0;
        // The wheel is turned over the middle of the stage, a little below half its height, where
        // the list lies.
        game.host().stage()->wheel({size.width / 2, size.height * 0.6}, {0, 2});
        game.wait(0.1);
    }
    return rows;
}

// The record holds energy as a moment in time, and here that moment is put ten minutes back. A
// prepare step already in the given options is replaced, while their other fields are kept.
Driver::Options notFullOfEnergy(Driver::Options options = {}) {
    options.prepare = [](ServerProcess& server) {
        // The ten minutes are counted from the server's own clock, which need not agree with the
        // time of the machine that runs the test.
        server.editPlayer(Value::object({{"energy", Value::date(server.clockMs() - 10 * Clock::kMinuteMs)}}));
    };
    return options;
}

/// In the coin shop: buys the top-up of six, waits for its coin, closes its cards and leaves the shop.
void buySixCoinTopUp(Journey& game) {
    // Read before the tap: the wait below compares with this sum, and a sum read after the payment
    // might already include it.
    const double coin = game.player()["coin"].number();
    game.scrollTo("coin6/buy");
    game.tap("coin6/buy");
    // Any rise ends the wait. How much coin the top-up brings is not checked here.
    game.waitUntil([&] { return game.player()["coin"].number() > coin; });
    game.settle();
    dismissAwardCards(game);
    game.closeTopScreen();
    game.settle();
}

}  // namespace

// The kinds of row end differently: a daily or VIP gift's row leaves the list once claimed, while
// a level task's row stays under the same name with its next tier. After one claim of each, the
// rest are claimed until the badge has nothing to count.
TEST(ActivityHub, DailyVipAndLevelRewardsAreClaimedTheirRowsGoOrAdvanceAndTheDotClears) {
    Journey game{Player::veteran, notFullOfEnergy()};
    openHub(game);
    EXPECT_TRUE(game.shows("content_task"));
    EXPECT_TRUE(game.shows("tab_task/taskBadge"));

    // Taken right before the first claim, so the rise of 10000 is that gift's alone and not mixed
    // with the rewards claimed after it.
    const double goldBefore = game.player()["gold"].number();
    claim(game, "_$everyday$_1");
    EXPECT_EQ(game.player()["gold"].number(), goldBefore + 10000);
    EXPECT_FALSE(listed(game, "task__$everyday$_1"));
    claim(game, "_$vip$_0");
    EXPECT_FALSE(listed(game, "task__$vip$_0"));
    EXPECT_EQ(game.server().calls("user.vip_gift").back().params["gnum"], 0);
    claim(game, "level_up");
    // The record keeps the tier that comes next: it was 0 before the claim and is 1 after it.
    EXPECT_EQ(game.server().player()["task"]["level_up"], 1) << "the task advanced to its next tier";
    EXPECT_TRUE(listed(game, "task_level_up"));
    expectSameRecord(game);

    // Whatever can be claimed now, until the badge is gone.
    for (int round = 0; round < 40 && taskList().checkTaskComplete() > 0; ++round) {
        // Built anew on each round, since a claim changes the record that the rows are judged by.
        // The limit of 40 rounds stops the loop if claims no longer bring the count down.
        const Rules::TaskContext context = ActivityHub::taskContext();
        std::string next;
        for (const Value& row : Rules::taskRows(context)) {
            if (Rules::isClaimable(context, row)) {
                next = row["id"].text();
                break;
            }
        }
        // The badge still counts something but no row claims. The loop gives up, and the
        // expectation below fails on the count that is left.
        if (next.empty()) break;
        claim(game, next);
    }
    // The message is put together only if the count is not 0. It names the rows that could still
    // be claimed, then gives the display tree.
    EXPECT_EQ(taskList().checkTaskComplete(), 0) << [&] {
        const Rules::TaskContext context = ActivityHub::taskContext();
        std::string left;
        for (const Value& row : Rules::taskRows(context))
            if (Rules::isClaimable(context, row)) left += row["id"].text() + " ";
        return left + game.tree();
    }();
    EXPECT_FALSE(game.shows("tab_task/taskBadge"));
    expectSameRecord(game);
}

TEST(ActivityHub, AnUnreachedTopUpRowLeadsToTheCoinsAndItsGiftIsClaimedAfterPaying) {
    Journey game{Player::veteran};
    openHub(game);
    // The same button serves two ends: while the gift is out of reach it asks whether to go and
    // buy coins, and once the sum is paid it claims.
    game.tap("task__$paygift$_/claim");
    EXPECT_TRUE(dialogSays(game, getLanguageStr(MessageId{90219}, 10)));
    // The refusal came from the client itself: no claim went out for a gift that is not due.
    EXPECT_TRUE(game.server().calls("user.get_pay_gift").empty());
    game.tap("ok");
    game.settle();
    EXPECT_EQ(game.popUp(), "center_pvp_pay");
    buySixCoinTopUp(game);
    // The list has asked again, and the gift now waits.
    EXPECT_GE(game.server().calls("user.task_info").size(), 2u);
    // The row shows ten times the sums that the server counts. Six paid against a goal of 1 reads
    // 60 of 10. Claiming takes that 1 off, and the 5 left against the next goal of 30 read 50 of
    // 300.
    EXPECT_EQ(game.textOf("task__$paygift$_/progress"), getLanguageStr(MessageId{20136}, 60, 10));
    game.tap("task__$paygift$_/claim");
    game.settle();
    EXPECT_EQ(game.server().calls("user.get_pay_gift").size(), 1u);
    EXPECT_GE(dismissAwardCards(game), 1);
    EXPECT_EQ(game.player()["attrs"]["pay_gift_count"], 1);
    // The next gift needs the later sum, and the row shows the card back.
    EXPECT_EQ(game.textOf("task__$paygift$_/progress"), getLanguageStr(MessageId{20136}, 50, 300));
    expectSameRecord(game);
}

TEST(ActivityHub, AFightOpensATransformationAndTheHubFallsBackToTasksAfterIt) {
    // Fights open chances from level 50.
    Journey game{Player::veteran, {.english = true, .record = Value::object({{"lv", 50}})}};
    // A capped hero of enough stars.
    std::string capped;
    // The heroes are matched by how their keys begin, and the last match is kept. The full key is
    // needed later, as the selection names its entries "morph_" and the key.
    for (const std::string& key : game.server().player()["avatars"].keys()) {
        if (key.starts_with("A_1028_6")) capped = key;
    }
    ASSERT_FALSE(capped.empty());
    // The level goes into both copies of the record, the server's here and the client's on the
    // next line, so that they agree before the fights begin.
    game.server().editPlayer(Value::object({{"avatars", Value::object({{capped, Value::object({{"lv", 60}})}})}}));
    game.player()["avatars"][capped].set("lv", 60);

    // A fight need not open a chance, so up to fifteen are fought, and the first chance ends the
    // loop. The assertion after it tells a run without a chance apart from a faulty hub.
    for (int fight = 0; fight < 15 && !game.player()["attrs"]["morph"]["chance"].exists(); ++fight) {
        startFightWithFirstTeam("M_001_2");
        game.waitFor("Tap to continue", 600);
        game.tap("Tap to continue");
        game.waitFor("center_GameEndAward");
        game.settle();
    }
    ASSERT_TRUE(game.player()["attrs"]["morph"]["chance"].exists()) << "no fight opened a chance";
    ASSERT_TRUE(game.shows("@90225"));
    game.tap("@90225");
    game.settle();
    EXPECT_EQ(game.screen(), "center_activity");
    EXPECT_TRUE(game.shows("content_morph"));
    game.tap("morphSlot");
    game.settle();
    EXPECT_EQ(game.popUp(), "morph_select");
    game.tap("morph_" + capped);
    game.settle();
    EXPECT_EQ(game.popUp(), "morph_up");
    game.tap("transform");
    game.tap("ok");
    game.settle();
    game.waitFor("revealOk", 30);
    EXPECT_EQ(game.player()["avatars"][capped]["morph"], 1);
    // The transformation itself brings a level: the hero was set to 60 above and now stands at 61.
    EXPECT_EQ(game.player()["avatars"][capped]["lv"], 61);
    game.tap("revealOk");
    game.settle();
    // The one chance is spent, so the strip has lost the tab that the hub was on. The hub has to
    // move to a tab that still exists.
    EXPECT_TRUE(game.shows("content_task"));
    EXPECT_FALSE(game.shows("tab_morph"));
    expectSameRecord(game);
}

TEST(ActivityHub, ATransformationClosedWithNoHubShownLeavesTheRequestedTabAlone) {
    Journey game{Player::veteran};
    // The case needs a player without a chance to transform, and a result below zero stands for
    // that.
    ASSERT_LT(GlobalFunction::checkMorph(), 0);
    // The requested tab is shared by the whole client and outlives a screen. "rank" serves as a
    // marker: had closing the pop-up asked for the task tab, the last expectation would find
    // another value.
    ActivityTabs::requested = "rank";
    game.open("morph_up");
    game.tap("close");
    EXPECT_EQ(game.popUp(), "");
    EXPECT_EQ(ActivityTabs::requested, "rank");
}

TEST(ActivityHub, TasksAdvanceFromOtherScreensAndTheBadgeCountsOnlyWhatCanBeClaimed) {
    // The coin draw is paid for: its free draw is a day away.
    ArenaJourney game{Player::veteran, {.prepare = [](ServerProcess& server) {
                          const Value later = Value::date(server.clockMs() + Clock::kDayMs);
                          server.editPlayer(Value::object({{"attrs", Value::object({{"wager_free_coin", later}})}}));
                      }}};
    // The order counts: the readings below are compared by index, and 1 and 2 stand for the wash
    // and the arena fight.
    const std::vector<std::string> moved{"wager_coin", "coin_wash_count", "pvp_count", "pay"};
    // Gives the progress texts in the order of the list above, scrolling to each row first. It is
    // called once before the four deeds and once after them.
    const auto bars = [&game, &moved] {
        std::vector<std::string> shown;
        for (const std::string& task : moved) {
            game.scrollTo("task_" + task);
            shown.push_back(game.textOf("task_" + task + "/progress"));
        }
        return shown;
    };
    openHub(game);
    const std::vector<std::string> before = bars();

    // The draw task leads to the coin draw, which draws one hero.
    game.scrollTo("task_wager_coin/claim");
    game.tap("task_wager_coin/claim");
    EXPECT_TRUE(dialogSays(game, getLanguageStr(MessageId{90223}, 1)));
    game.tap("ok");
    game.settle();
    EXPECT_EQ(game.screen(), "center_shopAndVIP");
    ASSERT_EQ(game.popUp(), "center_casino_B");
    game.tap("btn_name_casino_one/tap");
    // The draw went out as a paid one. A free draw would have left the coin untouched and tested
    // another path.
    EXPECT_EQ(game.server().calls("user.wager_avatar").back().params["free"], 0);
    endReveal(game);
    game.settle();
    game.closeTopScreen();
    game.settle();
    expectSameRecord(game);

    // A piece is washed for coin in the workshop, and the result kept.
    const std::string piece = game.player()["as_equips"][0][0].text();
    // With no piece in the first place the path below would shrink to "/function" and might find
    // some other button.
    ASSERT_FALSE(piece.empty());
    // Set before the workshop opens, so that it comes up on its washing tab.
    $tempEquipFunId = tabOf(EquipFunction::wash);
    game.open("equip_fun_change_base");
    game.scrollTo(piece + "/function");
    game.tap(piece + "/function");
    game.tap("pay1");
    game.tap("wash");
    // An assertion rather than an expectation, because the next line reads the last call, and
    // there is none to read if the wash never went out.
    ASSERT_EQ(game.server().calls("user.equip_wash").size(), 1u);
    EXPECT_EQ(game.server().calls("user.equip_wash").back().params["ttype"], "coin");
    // Washing alone leaves the new result beside the old one. Saving it is the step that settles
    // which of them the piece keeps.
    game.tap("save");
    game.settle();
    game.closeTopScreen();
    game.settle();
    expectSameRecord(game);

    // The first ranked fight in the arena.
    game.trainTeam();
    game.openRanked();
    game.tap("rank99998/pk");
    EXPECT_EQ(game.popUp(), "center_pvp_embattle");
    game.fightFromLineUp();
    ASSERT_EQ(game.server().calls("user.pk_combat_pvp").size(), 1u);
    expectSameRecord(game);

    // A top-up in the coin shop.
    game.open("center_pvp_pay");
    buySixCoinTopUp(game);
    expectSameRecord(game);

    // Each of the four bars has moved, without the client logging in again.
    openHub(game);
    const std::vector<std::string> after = bars();
    // The texts are compared and not the sums, so any change of a row's bar counts as movement.
    for (std::size_t task = 0; task < moved.size(); ++task) EXPECT_NE(after[task], before[task]) << moved[task];
    // One wash, and on the next line one ranked fight, fill goals of 1, so both bars read 1 of 1.
    EXPECT_EQ(after[1], getLanguageStr(MessageId{20136}, 1, 1));
    EXPECT_EQ(after[2], getLanguageStr(MessageId{20136}, 1, 1));

    // The badge counts the rows whose button claims, as the rows show it.
    const std::map<std::string, bool> rows = claimButtons(game);
    // Guards the count below: a row missed while scrolling could be a claimable one, and the badge
    // would then seem to count too many.
    EXPECT_EQ(rows.size(), Rules::taskRows(ActivityHub::taskContext()).size()) << "every row was seen";
    const int claimable = static_cast<int>(std::ranges::count_if(rows, [](const auto& row) { return row.second; }));
    // There must be rows of both kinds. If all of them claimed, a badge that simply counted rows
    // would pass; if none did, a badge stuck at 0 would.
    EXPECT_GT(claimable, 0);
    EXPECT_LT(claimable, std::ssize(rows)) << "some rows are still short of their goal";
    EXPECT_EQ(taskList().checkTaskComplete(), claimable);
    // The hub shows the count as a dot.
    EXPECT_TRUE(game.shows("tab_task/taskBadge"));
    expectSameRecord(game);
}

TEST(ActivityHub, InEnglishTheTaskRowsReadRightForAnyCount) {
    Journey game{Player::veteran, {.english = true}};
    openHub(game);
    const std::vector<std::string> shown = game.texts();
    // The search takes texts that begin with these words, so a row with anything put before them
    // is not found, and the assertion stops the test before the missing text is read.
    const auto row = std::ranges::find_if(shown, [](const std::string& text) { return text.starts_with("VIP level"); });
    ASSERT_NE(row, shown.end());
    EXPECT_EQ(*row, "VIP level 3 Daily gift") << "the gift stands at the row's left, after nothing";
    game.scrollTo("task_level_up");
    // This bar stops at its goal. The top-up gift's bar does not, and may read 60 of 10.
    EXPECT_EQ(game.textOf("task_level_up/progress"), "Progress: 5/5") << "a level beyond the task's reaches it";
    game.scrollTo("task_pvp_count");
    EXPECT_TRUE(game.shows("task_pvp_count/Arena fights: 1")) << "no \"1 times\"";
}

TEST(ActivityHub, ATaskListWithNothingLeftSaysWhyItIsEmpty) {
    // No VIP gifts, every daily gift taken, no task begun, and a world without a top-up gift or a timed task.
    Journey game{Player::veteran,
                 {.record = Json::parse(R"({"vip_lv": 0, "records": {"everyday_gift": [0, 1, 2, 3, 4]}})")}};
    // Each source of rows is emptied by itself, as a single one left over would put a row in the
    // list and hide the message. This has to happen before the hub opens and builds its list.
    game.player().set("task", Value::object());
    $mConfig_simple.erase("pay_gift");
    $mConfig["task"].erase("time_pay_loop");
    openHub(game);
    EXPECT_TRUE(game.shows("content_task/@98210")) << game.tree();
    EXPECT_FALSE(game.shows("content_task/claim"));
}

TEST(ActivityHub, BothEndsOfTheTabStripStandBesideItWhereItsTabsCannotHideThem) {
    Journey game{Player::veteran};
    openHub(game);
    const auto* strip = dynamic_cast<const Scroller*>(game.find("activityTabs"));
    ASSERT_TRUE(strip);
    // The strip's edges are taken in stage coordinates, like the boxes of the two ends below, so
    // that they can be compared.
    const double stripLeft = strip->localToGlobal({0, 0}).x, stripRight = stripLeft + strip->size().width;
    const Rect left = game.find("stripEndLeft")->boundsIn(nullptr);
    const Rect right = game.find("stripEndRight")->boundsIn(nullptr);
    // Half a unit of slack here and below allows for rounding in the layout.
    EXPECT_LE(left.right(), stripLeft + 0.5);
    EXPECT_GE(right.x, stripRight - 0.5) << "the tabs are drawn over the right end";
    // The gap at the left of the stage must equal the gap at its right: if the left end starts at
    // 4, the right end has to stop 4 short of the stage's width.
    EXPECT_NEAR(left.x, GlobalData::$mStageWidth - right.right(), 0.5) << "the ends mirror each other";
}

TEST(ActivityHub, TheTaskListReachesDownToTheBottomMenuOnEveryStage) {
    // The list's height has to follow the stage's, so a short and a tall one are tried, each with
    // a journey of its own.
    for (const int height : {960, 1136}) {
        Journey game{Player::veteran, {.height = height}};
        openHub(game);
        const Rect list = game.find("content_task")->boundsIn(nullptr);
        const Rect menu = game.find("bottom_main")->boundsIn(nullptr);
        EXPECT_LE(list.bottom(), menu.y) << height;
        // Together with the line above, this leaves a band of ten units: with the menu at 860, the
        // list may end anywhere from 850 to 860.
        EXPECT_GE(list.bottom(), menu.y - 10) << height << ": a band under the list stands empty";
    }
}

TEST(ActivityHub, ATabThatIsNotShownStillOpensItsPanelWithNoTabSelected) {
    Journey game{Player::veteran};
    // No transformation chance: the tab is not in the strip, but its panel shows.
    openHub(game, "morph");
    EXPECT_FALSE(game.shows("tab_morph"));
    EXPECT_TRUE(game.shows("content_morph"));
    // A selected tab is marked by a picture and by a frame, and neither may be left on the first
    // tab while another panel shows.
    EXPECT_FALSE(game.shows("tab_task/UI_activity_btn_bg_0_0000")) << game.tree();
    EXPECT_FALSE(game.shows("tab_task/frame")) << "no tab is highlighted";
    // The first tab is free, and opens its panel.
    game.tap("tab_task");
    game.settle();
    EXPECT_TRUE(game.shows("content_task"));
    EXPECT_FALSE(game.shows("content_morph"));
    // The frame does appear once the tab is selected, so its absence above was not due to a wrong
    // name.
    EXPECT_TRUE(game.shows("tab_task/frame"));
}

TEST(ActivityHub, ATabWithoutAPictureSaysSoShowsThePlaceholderAndStillOpens) {
    Journey game{Player::veteran};
    // The task tab stays in the strip beside the nameless one, so the empty content area at the
    // end comes from the tab tapped and not from a hub without tasks.
    $mConfig_ploy_system_simple.set("fun_control", Value::array({"mystery", "task"}));
    openHub(game);
    EXPECT_TRUE(dialogSays(game, "mystery缺素材"));
    // A tap in the stage's corner closes the message without touching a tab.
    game.tapAt({5, 5});
    game.settle();
    const auto* icon = dynamic_cast<const Image*>(game.find("tab_mystery/icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->texture(), GlobalFunction::getTexture(GlobalFunction::TEXTURE_DEFAULT)) << "not another tab's";
    game.tap("tab_mystery");
    game.settle();
    EXPECT_FALSE(game.shows("content_task")) << "a tab that nothing fills leaves the content area empty";
}

TEST(ActivityHub, AListedGroupBuyWithoutItsDaysHasNoTabAndTheServerHearsItHasEnded) {
    Journey game{Player::veteran};
    // The world lists the group buy among the tabs.
    $mConfig_ploy_system_simple.erase("groupon");
    openHub(game);
    EXPECT_FALSE(game.shows("tab_groupon"));
    EXPECT_EQ(game.server().calls("user.groupon_close").size(), 1u);
}

// No screens take part: the server is called directly, since the hub's buttons would hold back
// most of these claims before they were sent.
TEST(ActivityServer, ClaimsAreRefusedTwiceAndBeforeTheyAreReached) {
    ServerProcess server;
    const ServerProcess::Account player = server.makeAccount(ServerProcess::Start::veteran);
    // Gives the reply's code alone: 0 for a claim that was granted, another number for the reason
    // of a refusal.
    const auto code = [&](const char* method, const char* params) {
        return server.callAs(player, method, Json::parse(params))["return_code"].integer();
    };
    EXPECT_EQ(code("user.everyday_gift", R"({"gnum": 1, "type": "_$everyday$_1"})"), 0);
    EXPECT_EQ(code("user.everyday_gift", R"({"gnum": 1, "type": "_$everyday$_1"})"), 72010);
    // The number is that of the gift just taken, but the row is another. The answer is not the
    // 72010 of a repeat, so the row is looked at too.
    EXPECT_EQ(code("user.everyday_gift", R"({"gnum": 1, "type": "_$everyday$_2"})"), 72001) << "the row names its gift";
    EXPECT_EQ(code("user.task_done", R"({"task_key": "level_up", "task_code": 0})"), 0);
    // The first claim moved the task on to tier 1, so tier 0 is now a repeat and gets the same
    // code as a gift taken twice.
    EXPECT_EQ(code("user.task_done", R"({"task_key": "level_up", "task_code": 0})"), 72010);
    EXPECT_EQ(code("user.task_done", R"({"task_key": "wager_coin", "task_code": 0})"), 72009);
    EXPECT_EQ(code("user.task_done", R"({"task_key": "time_pay", "task_code": 0})"), 72001);
    EXPECT_EQ(code("user.rank_lv", R"({"lv": 50})"), 72007);
    EXPECT_EQ(code("user.morph", R"({"aid": "A_1001_5|1"})"), 72009);
    // Nothing has been paid yet. The same claim goes through further down, once a top-up has been
    // counted.
    EXPECT_EQ(code("user.get_pay_gift", R"({"gnum": 0, "type": "_$paygift$_"})"), 72009);

    // A top-up counts towards the top-up tasks and the gift, which then goes once.
    EXPECT_EQ(code("user.local_pay_test", R"({"pid": "coin6"})"), 0);
    // Read between the payment and the claim, while the gift's sum is still whole. One top-up of 6
    // feeds four separate counters, and the claim later lowers the gift's.
    const Value attrs = server.player(player.uid)["attrs"];
    EXPECT_EQ(attrs["pay_money"], 6);
    EXPECT_EQ(attrs["pay_gift"], 6);
    EXPECT_EQ(attrs["time_pay"]["money"], 6);
    EXPECT_EQ(attrs["time_pay_loop"]["money"], 6);
    const Value gift = server.callAs(player, "user.get_pay_gift", Json::parse(R"({"gnum": 0, "type": "_$paygift$_"})"));
    ASSERT_EQ(gift["return_code"], 0);
    EXPECT_TRUE(gift["data"]["gift"]["avatar"].exists()) << "the first gift is named too";
    EXPECT_EQ(gift["data"]["attrs"]["pay_gift_count"], 1);
    // The first gift costs 1 of the 6 paid. The 5 left over count towards the next gift but fall
    // short of its 30, hence the refusal below.
    EXPECT_EQ(gift["data"]["attrs"]["pay_gift"], 5);
    EXPECT_EQ(code("user.get_pay_gift", R"({"gnum": 0, "type": "_$paygift$_"})"), 72009) << "the next needs 30";
}

// A claim's reply spoilt in a dozen ways leaves every field of the record of its kind: a coin that is no number would
// read as none on the top bar, and attributes that are no object could take no culture book.
TEST(ActivityHub, SpoiltClaimsLeaveTheRecordInShape) {
    Journey game{Player::veteran, notFullOfEnergy()};
    // Tells which request a row's claim sends, so that the right reply is spoilt. The gifts' rows
    // are known by their names, and what remains is a task.
    const auto methodOf = [](const std::string& row) {
        if (row.starts_with(Rules::kEverydayRow)) return "user.everyday_gift";
        if (row.starts_with(Rules::kVipRow)) return "user.vip_gift";
        return row == Rules::kPayGiftRow ? "user.get_pay_gift" : "user.task_done";
    };
    for (int seed = 0; seed < 12; ++seed) {
        // Each claim starts from the record that the server keeps.
        for (const auto& [field, kept] : game.server().player().members()) game.player().set(field, kept);
        openHub(game);
        const Rules::TaskContext context = ActivityHub::taskContext();
        std::string next;
        for (const Value& row : Rules::taskRows(context)) {
            // The first claimable row is taken and the rest are passed over, as each seed spoils
            // one claim.
            if (next.empty() && Rules::isClaimable(context, row)) next = row["id"].text();
        }
        ASSERT_FALSE(next.empty()) << "seed " << seed;
        // Has to come before the claim, since it applies to the next reply of that method.
        game.server().mangleNext(methodOf(next), seed);
        claim(game, next);
        // A spoilt reply may leave the request unanswered. Sending it again frees the screens for
        // the next seed, and may bring cards of its own, which are closed after it.
        sendAgainWhatTimedOut(game);
        dismissAwardCards(game);
        // The kinds of the fields are checked and not their values, because a spoilt reply may
        // well leave the client's numbers apart from the server's until the next round copies them
        // over.
        EXPECT_TRUE(PlayerRecord::holdsItsShape(game.player())) << "seed " << seed << ", " << next;
    }
}
