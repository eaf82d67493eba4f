/*
 * Checks rules that need no stage: which zone is offered at login, which account names are
 * accepted, and when guild war sign-ups and the rank race are open. Each test feeds JSON or a list
 * straight to a function and passes the present time as an argument, so no clock is involved.
 */
#include <gmock/gmock.h>

#include "core/clock.h"
#include "core/json.h"
#include "screens/hub/time_windows.h"
#include "screens/login/account.h"
#include "screens/login/zones.h"

TEST(Zones, TheLastOpenOneIsKeptAndOtherwiseTheNewestEmptyOneIsOffered) {
    const Value table = Json::parse(R"({
        "1-01": ["old", {"$date": 10}, 0], "1-02": ["busy", {"$date": 90}, 1],
        "1-03": ["new", {"$date": 50}, 0], "1-04": ["opening now", {"$date": 100}, 0]})");
    // At 100 the zone dated 100 isn't open yet; a zone must have started strictly earlier.
    const auto open = Zones::open(table, 100);
    EXPECT_EQ(Zones::choose(open, "1-02"), "1-02");
    // With no usable last zone, 1-02 is the newest at 90 but has a 1 in its third place, so 1-03,
    // dated 50, is offered. As the player's last zone, 1-02 is kept in spite of that 1.
    for (const char* last : {"", "1-04", "7-07"}) EXPECT_EQ(Zones::choose(open, last), "1-03") << last;
    // At 10 not even the oldest zone has started, so the empty list gives an empty name.
    EXPECT_EQ(Zones::choose(Zones::open(table, 10), "1-01"), "");
}

TEST(Zones, AreasAreInNumericOrderWhateverTheirGaps) {
    const std::vector<Zones::Zone> zones{{"10-01"}, {"2-01"}, {"999-01"}, {"5-03"}, {"2-02"}};
    // Compared as text, 10 would come before 2. Area 2 has two zones and is listed once, and 999
    // appears only when the flag is true.
    EXPECT_THAT(Zones::areas(zones, false), testing::ElementsAre(2, 5, 10));
    EXPECT_THAT(Zones::areas(zones, true), testing::ElementsAre(999));
}

TEST(Account, IsNamedByAMailAddressOrAPhoneNumber) {
    constexpr int kFine = 0, kBadAddress = 90155, kBadNumber = 90156;
    // Input that reads as a number, even with a sign or a leading space, gets the fault for
    // numbers: ten digits are too few, and a leading 0 is refused at eleven. One letter at the end
    // turns it into a bad address.
    const std::pair<std::string, int> cases[] = {
        {"13800138000", kFine},
        {"03800138000", kBadNumber},
        {"1380013800", kBadNumber},
        {"+1380013800", kBadNumber},
        {" 1380013800", kBadNumber},
        {"1380013800x", kBadAddress},
        {"a.b-c@x.museum", kFine},
        {"a@x.y.c", kBadAddress},
        {"a@com", kBadAddress},
        {"<b>@x.com", kBadAddress},
        {std::string(99999, 'a'), kBadAddress},
    };
    for (const auto& [name, fault] : cases) EXPECT_EQ(Account::nameFault(name).value_or(kFine).number, fault) << name;
}

TEST(TimeWindows, GuildWarSignUpsAreOpenIntervalsOfEveryCycle) {
    const Value timing = Json::parse(R"({"start_time": {"$date": 600000000}, "cycle": 1000, "guild_sign_up": 100,
        "match": 20, "member_sign_up": 30, "get_ready": 5, "fight": 10, "interval": 15})");
    // Minutes from the start. Guild sign-up lies between 0 and 100, member sign-up between 120 and
    // 150, with the bounds themselves shut. A round takes 30 + 5 + 10 + 15 = 60 minutes, so 481 is
    // minute 121 six rounds on, while 541 is past the last round. 2050 is minute 50 of the third
    // cycle; -950 would be minute 50 of one before the start, and is shut.
    const std::pair<double, bool> cases[] = {{-950, false}, {0, false},  {1, true},    {100, false}, {121, true},
                                             {150, false},  {481, true}, {541, false}, {2050, true}};
    for (const auto& [minute, open] : cases) {
        EXPECT_EQ(TimeWindows::isGuildWarSignUp(timing, 600000000 + minute * Clock::kMinuteMs), open) << minute;
    }
}

TEST(TimeWindows, TheRankRaceEndsByUtcDays) {
    const Value activities =
        Json::parse(R"({"fun_control": ["rank", "task"], "rank": {"rank_end": 7, "gift": {"rank_sort": [1, 2]}}})");
    const double firstDay = 20000 * Clock::kDayMs;
    const auto lastSecondOf = [&](int days) { return firstDay + days * Clock::kDayMs - 1000; };
    const auto first = [&](double playerStart, double now) {
        // The start is at 23:00, so seven times 24 hours would run to 23:00 of the eighth day. The
        // race ends with the seventh UTC day all the same.
        return TimeWindows::firstActivity(activities, firstDay + 23 * Clock::kHourMs, playerStart, now);
    };
    EXPECT_EQ(first(lastSecondOf(3), lastSecondOf(7)), "rank");
    EXPECT_EQ(first(lastSecondOf(3), lastSecondOf(7) + 1), "task");
    EXPECT_EQ(first(lastSecondOf(3) + 1, lastSecondOf(4)), "task");
}
