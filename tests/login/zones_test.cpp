/*
 * Checks the plain rules behind the login form, with no client or server: which zone is offered,
 * how areas are listed and which account names are accepted.
 */
#include <gmock/gmock.h>

#include "core/json.h"
#include "screens/login/account.h"
#include "screens/login/zones.h"

TEST(Zones, TheLastOpenOneIsKeptAndOtherwiseTheNewestEmptyOneIsOffered) {
    const Value table = Json::parse(R"({
        "1-01": ["old", {"$date": 10}, 0], "1-02": ["busy", {"$date": 90}, 1],
        "1-03": ["new", {"$date": 50}, 0], "1-04": ["opening now", {"$date": 100}, 0]})");
    // At time 100 the zone dated 100 is not open yet. Of the open ones 1-02 is newest but marked
    // 1, so 1-03 wins over 1-01.
    const auto open = Zones::open(table, 100);
    EXPECT_EQ(Zones::choose(open, "1-02"), "1-02");
    for (const char* last : {"", "1-04", "7-07"}) EXPECT_EQ(Zones::choose(open, last), "1-03") << last;
    EXPECT_EQ(Zones::choose(Zones::open(table, 10), "1-01"), "");
}

TEST(Zones, AreasAreInNumericOrderWhateverTheirGaps) {
    // Sorted as text, 10 would come before 2. Area 2 has two zones but is listed once.
    const std::vector<Zones::Zone> zones{{"10-01"}, {"2-01"}, {"999-01"}, {"5-03"}, {"2-02"}};
    EXPECT_THAT(Zones::areas(zones, false), testing::ElementsAre(2, 5, 10));
    EXPECT_THAT(Zones::areas(zones, true), testing::ElementsAre(999));
}

TEST(Account, IsNamedByAMailAddressOrAPhoneNumber) {
    constexpr int kFine = 0, kBadAddress = 90155, kBadNumber = 90156;
    // Eleven characters can still fail as a number, while one trailing letter makes the name count
    // as an address.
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
