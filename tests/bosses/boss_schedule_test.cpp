#include "core/clock.h"
#include "core/json.h"
#include "rules/schedules.h"
#include "rules/tables.h"
#include "rules/zone_boss.h"
#include "support/journey.h"

namespace {

constexpr double kDay = 19675 * Clock::kDayMs;

double at(double hours, double minutes = 0, double seconds = 0) {
    return kDay + hours * Clock::kHourMs + minutes * Clock::kMinuteMs + seconds * 1000;
}

const Value kTwoWindows =
    Json::parse(R"({"open_times": [[12, 0], [20, 0]], "max_alive_time": 30, "delay_times": [2, 60]})");

Value recordEndingAt(double endMs) {
    if (endMs == 0) return Value::object();
    const Value boss = Value::object({{"is_end", true}});
    boss.set("end_time", endMs > 0 ? Value::date(endMs) : Value(nullptr));
    return Value::object({{"boss", boss}});
}

}  // namespace

TEST(BossSchedule, TheDaysWindowsAndTheirNeighboursFollowTheUtcDay) {
    const auto windows = Rules::bossWindows(kTwoWindows, at(23, 59));
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows[0].startT, at(12));
    EXPECT_EQ(windows[0].endT, at(12, 30));
    EXPECT_EQ(windows[0].prevStartT, at(20) - Clock::kDayMs);
    EXPECT_EQ(windows[1].nextStartT, at(12) + Clock::kDayMs);
    const auto single = Rules::bossWindows(Json::parse(R"({"open_times": [[9, 30]], "max_alive_time": 10})"), at(1));
    EXPECT_EQ(single[0].nextStartT, at(9, 30) + Clock::kDayMs);
    EXPECT_EQ(single[0].prevStartT, at(9, 30) - Clock::kDayMs);
}

TEST(BossSchedule, OpenCountdownAndMarksByTheBossEnd) {
    const auto windows = Rules::bossWindows(kTwoWindows, at(12));
    struct Case {
        double now;
        double end;  // 0 no boss, -1 a boss without an end
        bool open;
        double target;
    };
    const Case cases[] = {
        {at(12, 5), 0, true, at(20)},            // no boss yet inside a window: open
        {at(12, 5), at(12, 3), false, at(20)},   // killed within this window: closed until the next
        {at(12, 45), at(12, 3), false, at(20)},  // the previous window's boss is over: to the next
        {at(20, 10), -1, true, 0},               // a boss without an end counts as outside
        {at(20, 45), at(20, 10), false, 0},      // the day's last boss is over: nothing to count to
        {at(11, 0), 0, false, at(12)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rules::isBossOpen(windows, c.now, c.end), c.open) << c.now << " " << c.end;
        if (!c.open) {
            EXPECT_EQ(Rules::bossCountdownTarget(windows, c.now, c.end), c.target) << c.now << " " << c.end;
        }
    }
    EXPECT_EQ(Rules::bossEnd(recordEndingAt(-1)), -1);
    EXPECT_EQ(Rules::bossEnd(Value::object()), 0);

    // The mark of a window whose boss is over, and the count of the windows done.
    EXPECT_TRUE(Rules::isBossWindowDone(windows[0], recordEndingAt(at(12, 3)), at(12, 5)));
    EXPECT_FALSE(Rules::isBossWindowDone(windows[1], recordEndingAt(at(12, 3)), at(12, 5)));
    EXPECT_FALSE(Rules::isBossWindowDone(windows[0], Value::object(), at(13))) << "never fought: grey, no mark";
    EXPECT_EQ(Rules::bossWindowsBefore(windows, at(12, 3)), 1);
    EXPECT_EQ(Rules::bossWindowsBefore(windows, at(20, 3)), 2);
}

TEST(BossSchedule, TheBarsHalveTheHitPointsAndTheBonusIsAWholePercent) {
    EXPECT_FALSE(Rules::bossBars(1000, 1000).has_value());
    const auto upper = Rules::bossBars(1000, 750);
    EXPECT_EQ(upper->a, 1);
    EXPECT_EQ(upper->b, 0.5);
    EXPECT_FALSE(upper->aLight);
    const auto half = Rules::bossBars(1000, 500);
    EXPECT_EQ(half->a, 1);
    EXPECT_EQ(half->b, 0);
    EXPECT_TRUE(half->aLight);
    EXPECT_EQ(Rules::bossBars(1001, 0)->a, 0) << "half of an odd total rounds up";
    const std::pair<double, int> percents[] = {{0.29, 29}, {0.57, 57}, {0.005, 1}, {0, 0}, {1.15, 115}};
    for (const auto& [share, percent] : percents) EXPECT_EQ(Rules::wholePercent(share), percent) << share;
}

TEST(BossSchedule, EntryTakesTheServersUtcDayWhateverTheDevicesZone) {
    // A window late in the UTC day, which a device east of Greenwich already sees on the next date.
    const Value tables = Json::parse(R"({"system_simple": {"zone_boss": {"open_times": [[23, 20]],
        "max_alive_time": 30, "delay_times": [2, 60]}}})");
    const Rules::Tables config(tables);
    const Value uid = 7;  // with the weekday of this day, the first wave
    const double windowStart = at(23, 20) / 1000;
    const Rules::BossSchedule justIn(config, windowStart + 20);
    EXPECT_TRUE(justIn.isOpen());
    EXPECT_LE(justIn.secondsToEntry(uid), 0);
    EXPECT_EQ(justIn.entry(uid), Rules::BossSchedule::Entry::allowed);
    const Rules::BossSchedule before(config, windowStart - 30);
    EXPECT_EQ(before.entry(uid), Rules::BossSchedule::Entry::tooEarly);
    const Rules::BossSchedule after(config, windowStart + 31 * 60);
    EXPECT_EQ(after.entry(uid), Rules::BossSchedule::Entry::over);
}
