// The arithmetic of the activity hub: when its tabs are open, when the races run, and the tasks' progress and badge.

#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/json.h"
#include "rules/activity_schedule.h"
#include "rules/tasks.h"

namespace {

using Clock::kDayMs;
using Clock::kHourMs;
using Clock::kSecondMs;

/// Noon of a UTC day: the zone opened then, on what is day 0.
constexpr double kOpening = 1'700'000'000'000 - 1'700'000'000'000 % static_cast<long long>(kDayMs) + 12 * kHourMs;
constexpr double kDay0 = kOpening - 12 * kHourMs;

Rules::ActivityClock clockAt(const char* ploy, double now, double created = kOpening) {
    return {.ploy = Json::parse(ploy), .nowMs = now, .zoneOpeningMs = kOpening, .createdMs = created, .level = 30};
}

constexpr char kRaces[] = R"({"rank": {"rank_end": 7.9, "gift": {"rank_sort": ["lv", "power", "pvp", "hero"]}},
                              "rank_lv": {"end_time": 7}})";

}  // namespace

TEST(ActivitySchedule, TheRaceTabEndsASecondBeforeItsLastDayAndIsNeverShownToPlayersWhoCameTooLate) {
    struct Case {
        double now;
        double created;
        bool shown;
    };
    const double lastSecond = kDay0 + 7 * kDayMs - kSecondMs;
    const Case cases[] = {
        {kOpening, kOpening, true},
        {lastSecond, kOpening, true},
        {lastSecond + 1, kOpening, false},
        // Four races: a player created after the last second of day 5 never sees them.
        {kDay0 + 5 * kDayMs, kDay0 + 5 * kDayMs - kSecondMs, true},
        {kDay0 + 5 * kDayMs, kDay0 + 5 * kDayMs - kSecondMs + 1, false},
    };
    for (const auto& [now, created, shown] : cases) {
        EXPECT_EQ(Rules::isRankRaceShown(clockAt(kRaces, now, created)), shown) << now - kDay0 << " " << created;
    }
}

TEST(ActivitySchedule, EachWindowHoldsItsOwnEnds) {
    const double start = kOpening, end = kOpening + kDayMs;
    const std::string window = Json::stringify(Value::object({{"start_time", Value::date(start)},
                                                              {"end_time", Value::date(end)},
                                                              {"begin_time", Value::date(start)},
                                                              {"start_lv", Value::array({20, 3})}}));
    const Value roulette = Json::parse(window);
    roulette.set("start_lv", 20);
    const std::string ploy = "{\"roulette\": " + Json::stringify(roulette) + ", \"welfare\": " + window +
                             ", \"spend_rank\": " + window + ", \"time_pay\": " + window + "}";
    const auto at = [&](double now) { return clockAt(ploy.c_str(), now); };
    const Value timePay = at(0).ploy["time_pay"];
    timePay.set("end_time", Value::date(end));
    struct Case {
        const char* tab;
        bool atStart;
        bool atEnd;
    };
    const Case cases[] = {
        {"roulette", true, true}, {"welfare", false, true}, {"spend_rank", true, false}, {"time_pay", true, false}};
    for (const auto& [tab, atStart, atEnd] : cases) {
        const auto shown = [&, tab = std::string(tab)](double now) {
            if (tab == "roulette") return Rules::isRouletteShown(at(now));
            if (tab == "welfare") return Rules::isWelfareShown(at(now));
            if (tab == "spend_rank") return Rules::isSpendRankShown(at(now));
            return Rules::isTimePayShown(timePay, now);
        };
        EXPECT_EQ(shown(start), atStart) << tab;
        EXPECT_EQ(shown(end), atEnd) << tab;
        EXPECT_FALSE(shown(start - kSecondMs)) << tab;
    }
    // The level race goes one hour after its days, to the millisecond.
    const double raceEnd = kOpening + 7 * kDayMs + kHourMs;
    EXPECT_TRUE(Rules::isLevelRaceShown(clockAt(kRaces, raceEnd - 1)));
    EXPECT_FALSE(Rules::isLevelRaceShown(clockAt(kRaces, raceEnd)));
}

TEST(ActivitySchedule, AnEndedGroupBuyIsHiddenAndAsksTheServerToCloseIt) {
    const std::string ploy =
        Json::stringify(Value::object({{"groupon", Value::object({{"start_time", Value::date(kOpening)},
                                                                  {"end_time", Value::date(kOpening + 2 * kDayMs)},
                                                                  {"duration", 60},
                                                                  {"start_lv", 20}})}}));
    const auto tab = [&](double now, const Value& flag) {
        return Rules::groupBuyTab(clockAt(ploy.c_str(), now), flag);
    };
    EXPECT_FALSE(tab(kOpening - 1, 1).shown);
    EXPECT_FALSE(tab(kOpening - 1, 1).askToClose);
    // At the very start the player's flag decides; while selling, the level does.
    EXPECT_FALSE(tab(kOpening, Value()).shown);
    EXPECT_TRUE(tab(kOpening, 1).shown);
    EXPECT_TRUE(tab(kOpening + 1, Value()).shown);
    EXPECT_FALSE(tab(kOpening + kHourMs, 0).shown);
    EXPECT_TRUE(tab(kOpening + kHourMs, 1).shown);
    EXPECT_FALSE(tab(kOpening + 2 * kDayMs, 1).shown);
    EXPECT_TRUE(tab(kOpening + 2 * kDayMs, 1).askToClose);
    // A listed group buy that the configuration does not describe has no days left: hidden, and closed.
    const Rules::GroupBuyTab undescribed = Rules::groupBuyTab(clockAt("{}", kOpening), 1);
    EXPECT_FALSE(undescribed.shown);
    EXPECT_TRUE(undescribed.askToClose);
}

TEST(ActivitySchedule, RacesRunOnTheDaysAfterTheOpeningAndAreListedNewestFirst) {
    const auto ids = [](const std::vector<Rules::RaceDay>& races) {
        std::vector<std::string> listed;
        for (const Rules::RaceDay& race : races) listed.push_back(race.id);
        return listed;
    };
    // Day 0: race 0 is announced.
    const auto onDay0 = Rules::raceDays(clockAt(kRaces, kOpening));
    EXPECT_EQ(ids(onDay0), std::vector<std::string>{"lv"});
    EXPECT_EQ(onDay0[0].stateAt(kOpening), Rules::RaceDay::State::notStarted);
    EXPECT_EQ(onDay0[0].startMs, kDay0 + kDayMs);
    EXPECT_EQ(onDay0[0].stateAt(onDay0[0].endMs), Rules::RaceDay::State::ended);
    EXPECT_EQ(onDay0[0].stateAt(onDay0[0].endMs - 1), Rules::RaceDay::State::running);
    // Day 3, for a player of the first hour: all four, the latest first.
    const double day3 = kDay0 + 3 * kDayMs + kHourMs;
    EXPECT_EQ(ids(Rules::raceDays(clockAt(kRaces, day3))), (std::vector<std::string>{"hero", "pvp", "power", "lv"}));
    // A player created on day 3 never sees the races that ended before.
    EXPECT_EQ(ids(Rules::raceDays(clockAt(kRaces, day3, day3))), (std::vector<std::string>{"hero", "pvp"}));
}

namespace {

Rules::TaskContext tasksOf(const char* config, const char* player, double nowS = 1000) {
    return {.tables = Json::parse(config), .player = Json::parse(player), .nowS = nowS};
}

}  // namespace

TEST(TaskRules, ProgressIsReadByTheTaskTypesOwnRule) {
    const auto context =
        tasksOf(R"({"battle_ploy": {"P_001": {"combat": 3}}})",
                R"({"lv": 12, "cid": "M_004_1", "hid": "M_001_3", "ploy_cids": {"P_001": ["a", "b", "c"]},
            "attrs": {"time_pay": {"money": 12.35, "time_key": {"$date": 500000}}, "time_pay_loop": {"money": 2.95}},
            "records": {}})");
    const Value window = Json::parse(R"({"begin_time": {"$date": 500000}, "end_time": {"$date": 2000000}})");
    struct Case {
        const char* type;
        Value need;
        double curr;
        double shownNeed;
        bool ok;
    };
    const Case cases[] = {
        {"level_up", 12, 12, 12, true},
        {"pass_map_main", "M_004", 0, 1, false},
        {"pass_map_main", "M_003", 1, 1, true},
        {"pass_map_main_hard", "M_001", 0, 1, false},
        {"pass_map_ploy", "P_001", 1, 1, true},
        {"pvp_rank", 500, 99999, 500, false},
        {"pay", 1, 0, 1, false},
        // Money in tenths, halves up: 12.35 is 124 against 123.
        {"time_pay", 12.3, 124, 123, true},
        {"time_pay_loop", 3, 30, 30, true},
        {"coin_wash_count", 1, 0, 1, false},
    };
    for (const auto& [type, need, curr, shownNeed, ok] : cases) {
        const auto progress = Rules::checkTask(context, type, need, window);
        ASSERT_TRUE(progress) << type;
        EXPECT_EQ(progress->curr, curr) << type << " " << need;
        EXPECT_EQ(progress->need, shownNeed) << type << " " << need;
        EXPECT_EQ(progress->ok, ok) << type << " " << need;
    }
    EXPECT_FALSE(Rules::checkTask(context, "no_such_task", 1, window));
    // Another window's money never counts, whatever its sum; nor does the window's own once it has ended.
    const Value later = Json::parse(R"({"begin_time": {"$date": 600000}, "end_time": {"$date": 2000000}})");
    EXPECT_FALSE(Rules::checkTask(context, "time_pay", 1, later)->ok);
    // The timed top-up's tab shows what this rule counts: nothing of another window, so nothing reads as reached.
    EXPECT_EQ(Rules::checkTask(context, "time_pay", 1, later)->curr, 0);
    EXPECT_FALSE(Rules::checkTask(
                     tasksOf("{}", R"({"attrs": {"time_pay": {"money": 50, "time_key": {"$date": 500000}}}})", 2000),
                     "time_pay", 1, window)
                     ->ok);
}

TEST(TaskRules, HeroCollectionsMatchBySubstringAndCompareOnlyTheTotals) {
    const Value avatars = Json::parse(R"({"A_1001_5|1": {}, "A_1001_5|2": {}, "A_1001_6|3": {}})");
    const Rules::HeroCollection heroes = Rules::heroCollection(Json::parse(R"({"A_1001": 2, "A_1002": 1})"), avatars);
    EXPECT_EQ(heroes.need, 3);
    EXPECT_EQ(heroes.curr, 3) << "three of one kind make up for the one missing of another";
    EXPECT_EQ(heroes.cfg[0]["curr"], 3);
    EXPECT_EQ(heroes.cfg[1]["curr"], 0);
    // The window leaves out its start and holds its end, in seconds.
    const Value entry = Json::parse(R"({"begin_time": {"$date": 100000}, "end_time": {"$date": 200000}})");
    const Value need = Json::parse(R"({"A_1001": 2, "A_1002": 1})");
    const std::string player = R"({"avatars": )" + Json::stringify(avatars) + "}";
    EXPECT_FALSE(Rules::checkTask(tasksOf("{}", player.c_str(), 100), "have_avatar", need, entry)->ok);
    EXPECT_TRUE(Rules::checkTask(tasksOf("{}", player.c_str(), 200), "have_avatar", need, entry)->ok);
}

namespace {

constexpr char kGifts[] = R"({
    "system_simple": {"everyday_gifts": {"start_lv": {"avatar_soul": 20}}, "pay_gift": [10, {"gold": 1}, 30]},
    "vip": {"3": {"gift": [{"gold": 1}, {"gold": 2}, {"gold": 3}, {"gold": 4}]}},
    "everyday_gift": [{"gold": 1}, {"avatar_soul": 5}],
    "task": {
        "level_up": {"need_lv": 1, "index": 2, "content": [{"need": 5, "gift": {"gold": 1}}]},
        "pay": {"need_lv": 20, "index": 0, "content": [{"need": 1, "gift": {"gold": 1}}]},
        "time_pay": {"need_lv": 1, "content": [{"need": 1, "gift": {"gold": 1}}]},
        "time_login": {"need_lv": 1, "index": 1, "begin_time": {"$date": 0}, "end_time": {"$date": 500000},
                       "content": [{"need": 1, "gift": {"gold": 1}}]},
        "wager_coin": {"need_lv": 1, "index": 3, "content": [{"need": 1, "gift": {"gold": 1}}]}
    }})";

}  // namespace

TEST(TaskRules, TheBadgeCountsOnlyWhatTheListOffersAndCanBeClaimed) {
    // Level 10: the soul gift waits for level 20, the top-up task for level 20; VIP 3 has two of four gifts left and
    // six records, the top-up gift has 25 paid of 10, and the timed login has ended.
    const auto context = tasksOf(kGifts, R"({
        "lv": 10, "vip_lv": 3, "catena": 1,
        "task": {"level_up": 0, "pay": 0, "time_pay": 0, "time_login": 0, "wager_coin": 1},
        "records": {"vip_gift": [0, 1, 7, 8, 9, 10], "everyday_gift": []},
        "attrs": {"pay_money": 100, "pay_gift": 25, "pay_gift_count": 0, "time_login": {"days": 3},
                  "time_pay": {"money": 10}}})",
                                 600);
    std::vector<std::string> claimable;
    for (const Value& row : Rules::taskRows(context)) {
        if (Rules::isClaimable(context, row)) claimable.push_back(row["id"].text());
    }
    EXPECT_EQ(claimable,
              (std::vector<std::string>{"_$paygift$_", "_$vip$_2", "_$vip$_3", "_$everyday$_0", "level_up"}));
    EXPECT_EQ(Rules::claimableTasks(context), 5);
    // Records of gifts that the level does not have leave its own four to claim, not the difference of two.
    const auto strangeRecords = tasksOf(kGifts, R"({"lv": 10, "vip_lv": 3, "task": {},
        "records": {"vip_gift": [4, 5, 6, 7, 8, 9], "everyday_gift": [0, 1]}, "attrs": {}})");
    EXPECT_EQ(Rules::claimableTasks(strangeRecords), 4);
}

TEST(TaskRules, TheListPutsTheTopUpsFirstThenVipDailyAndTheTasksReachedFirst) {
    const auto context = tasksOf(kGifts, R"({
        "lv": 25, "vip_lv": 3, "task": {"level_up": 0, "pay": 0, "time_login": 0, "wager_coin": 0},
        "records": {"vip_gift": [0, 1, 2], "everyday_gift": [0]}, "attrs": {"wager_coin": 1}})",
                                 600);
    std::vector<std::string> ids;
    for (const Value& row : Rules::taskRows(context)) ids.push_back(row["id"].text());
    // The timed login has ended, and "time_pay" is never listed here.
    EXPECT_EQ(ids,
              (std::vector<std::string>{"_$paygift$_", "pay", "_$vip$_3", "_$everyday$_1", "level_up", "wager_coin"}));
    std::vector<std::string> guided;
    for (const Value& row : Rules::taskRows(context, true)) guided.push_back(row["id"].text());
    EXPECT_EQ(guided, (std::vector<std::string>{"level_up", "wager_coin", "_$vip$_3", "_$everyday$_1"}));
    EXPECT_EQ(Rules::giftIndexOf("_$everyday$_12"), 12);
    EXPECT_EQ(Rules::giftIndexOf("_$paygift$_"), 0);
}
