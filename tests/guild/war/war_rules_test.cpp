// The guild war's schedule and prices as the client computes them: rounds, phases, inspires and divisions.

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

constexpr double kMinute = 60'000;
/// The world's war: a Monday at 00:00 UTC, then a day of guild sign-up, an hour's match, and rounds of an hour's
/// member sign-up, ten minutes to get ready, a twenty-minute fight and a half-hour break.
constexpr double kSeason = 1'699'833'600'000;

Rules::GuildWarTiming timing(const char* json) {
    return Rules::GuildWarTiming::fromTable(Json::parse(json));
}

}  // namespace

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
    for (double at = kSeason + 1; at < kSeason + day; at += 7 * kMinute) {
        EXPECT_NE(Rules::guildWarPhase(unbroken, at).step, Rules::kInterval);
    }
}

TEST(GuildWarRules, InspiresCostTheFirstPriceAndThenARisingOneRoundedUp) {
    const Value useCoin = Json::parse("[7.2, 10, 1.5, 2, 5]");
    const std::vector<std::pair<int, double>> cases{{0, 8}, {1, 15}, {2, 22}, {3, 32}, {4, 45}};
    for (const auto& [made, cost] : cases) EXPECT_EQ(Rules::guildWarInspireCost(useCoin, made), cost) << made;
}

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
