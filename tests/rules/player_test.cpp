/*
 * Checks the rules for levels, energy, vip experience, team edits and names against small literal
 * tables, with no server or screen involved. The level, energy and vip tests share one constant
 * table set but build their own players, because a Value can be edited in place even through a
 * const name. Times are passed in as seconds, while the stored dates are in milliseconds. Many
 * cases sit on both sides of a limit, so a limit that moves by one step fails here.
 */
#include <gtest/gtest.h>

#include "core/json.h"
#include "rules/energy.h"
#include "rules/levels.h"
#include "rules/names.h"
#include "rules/teams.h"
#include "rules/vip.h"

namespace {

using Rules::TeamEdit;

const Rules::Tables kTables = Json::parse(R"({
  "system_simple": {
    "exp_config": [1, 2, 3, 20], "up_exp": {"3": 99, "4": 0},
    "energy_config": [30, 1.5, 5, 60, 10, 5, 0, 5],
    "vip_config": [0, 1.5, 4, 4, 3, 10],
    "leadership": [2.7, 10]
  },
  "vip": {"1": {"need_exp": 100, "energy_limit_add": 4, "buy_energy": 2, "leadership_up": 3}, "2": {"need_exp": 200}, "3": {"need_exp": 400}},
  "zone_config": {"z": ["Zone", {"$date": 1000000}]}
})");

TEST(Levels, FollowTheCurveUnlessOverridden) {
    // The override is keyed by the level being reached: level 2 reads "3" and gets 99 instead of
    // the curve's 4 + 4 + 3 = 11. The 0 under "4" does not override, so level 3 keeps 9 + 6 + 3 =
    // 18.
    EXPECT_EQ(Rules::expForLevel(kTables, 2), 99);
    EXPECT_EQ(Rules::expForLevel(kTables, 3), 18);
    EXPECT_EQ(Rules::expForLevel(kTables, 20), 0);
    // The factor 2.7 is cut to 2 before it is multiplied: 2 * 10 + 10 = 30. The first vip level
    // then adds its 3.
    EXPECT_EQ(Rules::leadership(kTables, 10, 0), 30);
    EXPECT_EQ(Rules::leadership(kTables, 10, 1), 33);
    // Levels 1 to 9 add up to 285 + 90 + 27 = 402 exactly.
    EXPECT_EQ(std::floor((Rules::Curve{1, 2, 3}).sumBelow(10)), 401) << "one short of the exact sum, as on the server";
}

TEST(Energy, RegeneratesToTheMaximumAndOnlyThenCountsTheExtra) {
    const Value player = Json::parse(
        R"({"lv": 3, "vip_lv": 1, "energy": {"$date": 1000000}, "attrs": {"energy_extra": 5}, "records": {"energy_times": 2}})");
    // The player stores the moment at which the energy was empty, not an amount, so the energy
    // follows from the time since then at one point per 300 seconds. The lambda refers to the
    // player, so it also sees the edits made further down.
    const auto after = [&](double seconds) { return Rules::campaignEnergy(kTables, player, 1000 + seconds); };
    // 30 + 1.5 * 3 is cut to 34, and the vip level adds 4.
    EXPECT_EQ(after(0).max, 38);
    EXPECT_EQ(after(-50).energy, 0);
    EXPECT_EQ(after(38 * 300 - 1).energy, 37);
    EXPECT_EQ(after(38 * 300 - 1).sec, 1);
    // The extra 5 arrives in one step with the last regular point: 38 + 5 = 43.
    EXPECT_EQ(after(38 * 300).energy, 43);

    const Rules::RefillOffer offer = Rules::campaignEnergyOffer(kTables, player);
    // Two refills are used: the price is 10 + 5 * 2 = 20, and 5 + 2 are allowed, which leaves 5.
    // The parentheses around each array keep its commas from splitting the macro's arguments.
    EXPECT_EQ((std::array{offer.price, offer.allowed, offer.left}), (std::array{20, 7, 5}));
    // A count spoilt on the way wraps as the server's sums do.
    player["records"].set("energy_times", 1e9);
    const Rules::RefillOffer spoilt = Rules::campaignEnergyOffer(kTables, player);
    // 10 + 5 * 1e9 = 5,000,000,010 exceeds 32 bits and loses 2^32, which gives 705,032,714. The
    // rest, 7 - 1e9, still fits.
    EXPECT_EQ((std::array{spoilt.price, spoilt.left}), (std::array{705'032'714, -999'999'993}));
    player.set("lv", 40);
    EXPECT_EQ(after(0).maxExtra, 120);
}

TEST(Vip, SpendingEarnsExperienceOnlyWithinTheVipTime) {
    struct Case {
        int level;
        double now, experience;
        bool isFlat;
        std::array<int, 2> after;
    };
    // A level's need_exp is the price of leaving it: 350 at level 1 pays 100 and 200 and keeps 50
    // at level 3. Level 4 keeps whatever is left over. The vip time ends at second 60 itself,
    // after which only a flat credit counts, and level 0 earns nothing either way.
    for (const Case& spent :
         {Case{1, 0, 10.5, false, {1, 10}}, Case{1, 0, 350, false, {3, 50}}, Case{3, 0, 9000, false, {4, 8600}},
          Case{0, 0, 500, true, {0, 0}}, Case{1, 60, 50, false, {1, 0}}, Case{1, 60, 50, true, {1, 50}}}) {
        const Value player =
            Value::object({{"vip_lv", spent.level}, {"vip_exp", 0}, {"vip_time", Value::date(60'000)}});
        Rules::creditCoinSpent(kTables, player, spent.experience, spent.now, spent.isFlat);
        EXPECT_EQ((std::array{player["vip_lv"].integer(), player["vip_exp"].integer()}), spent.after)
            << spent.experience;
    }
    EXPECT_EQ(Rules::vipExpToLevel(kTables, 3), 300);
}

TEST(Vip, ANewZoneHasAHigherRateForAWhile) {
    // The zone opens at second 1000 and the rate of 3 holds for 10 minutes, so 1599 is the last
    // second that has it. The first pair fixes the element type for the braces after it.
    for (const auto& [now, rate] : {std::pair{999.0, 1.5}, {1000, 3}, {1599, 3}, {1600, 1.5}}) {
        EXPECT_EQ(Rules::vipRate(kTables, "z", now), rate) << now;
    }
}

TEST(Teams, EditsKeepEveryHeroInOnePlace) {
    constexpr const char* kTeam = "A_1a,A_1b,A_2c,,";
    constexpr const char* kBoard = "A_1x,A_1y,";
    struct Case {
        /// A slot of the team, or from 10 a place of the board.
        int target;
        const char* key;
        TeamEdit result;
        const char* team;
        const char* board;
    };
    // Slot 0 can be exchanged but never left empty. Emptying it reports done and changes nothing,
    // while moving its hero to a free board place is refused.
    const Case cases[] = {
        {0, "", TeamEdit::done, kTeam, kBoard},
        {1, "", TeamEdit::done, "A_1a,,A_2c,,", kBoard},
        {0, "A_1b", TeamEdit::done, "A_1b,A_1a,A_2c,,", kBoard},
        {1, "A_1x", TeamEdit::done, "A_1a,A_1x,A_2c,,", "A_1b,A_1y,"},
        {3, "A_1x", TeamEdit::done, "A_1a,A_1b,A_2c,A_1x,", ",A_1y,"},
        {2, "A_1x", TeamEdit::notForTheBoard, kTeam, kBoard},
        {10, "A_1a", TeamEdit::done, "A_1x,A_1b,A_2c,,", "A_1a,A_1y,"},
        {11, "A_1b", TeamEdit::overLeadership, kTeam, kBoard},
        {12, "A_1a", TeamEdit::leaderNeeded, kTeam, kBoard},
        {12, "A_1b", TeamEdit::done, "A_1a,,A_2c,,", "A_1x,A_1y,A_1b"},
        {10, "A_1y", TeamEdit::done, kTeam, "A_1y,A_1x,"},
        {10, "A_1x", TeamEdit::unchanged, kTeam, kBoard},
    };
    for (const Case& edit : cases) {
        SCOPED_TRACE(std::to_string(edit.target) + " " + edit.key);
        const Value team = Json::parse(R"(["A_1a", "A_1b", "A_2c", null, null])");
        const Value board = Json::parse(R"({"10": [1, "A_1x"], "11": [1, "A_1y"], "12": [1, null]})");
        // The callback is asked about the hero who would join the team. Swapping two board places
        // moves nobody into the team, so A_1y may still change places with A_1x.
        const auto mayExchange = [](const std::string&, const std::string& joining) { return joining != "A_1y"; };
        EXPECT_EQ(edit.target < 10
                      ? Rules::placeInTeam(team, board, edit.target, edit.key)
                      : Rules::placeOnBoard(team, board, std::to_string(edit.target), edit.key, mayExchange),
                  edit.result);
        EXPECT_EQ(team.text(), edit.team);
        EXPECT_EQ(Value::array({board[10][1], board[11][1], board[12][1]}).text(), edit.board);
    }
}

// A team that a damaged reply left as something other than a list of slots is left as it is.
TEST(Teams, ATeamThatIsNoListIsNotEdited) {
    const Value board = Json::parse(R"({"10": [1, "A_1x"]})");
    for (const char* damaged : {"7", "{}", "null", "\"x\""}) {
        const Value team = Json::parse(damaged);
        EXPECT_EQ(Rules::placeInTeam(team, board, 2, "A_1x"), TeamEdit::unchanged) << damaged;
        EXPECT_EQ(team, Json::parse(damaged));
        EXPECT_EQ(board[10][1], "A_1x");
    }
}

TEST(Names, TheFirstBrokenRuleDecides) {
    using Rules::NameFault;
    // The lower limit counts characters, as "@0" passes and "龙" does not. The upper one counts
    // width, 16 Latin letters or 8 Chinese characters. Characters are checked before length, since
    // "<" is also too short.
    const std::pair<const char*, NameFault> cases[] = {
        {"", NameFault::empty},
        {"<", NameFault::character},
        {"龙", NameFault::length},
        {"abcdefghijklmnop", NameFault::none},
        {"abcdefghijklmnopq", NameFault::length},
        {"一二三四五六七八", NameFault::none},
        {"一二三四五六七八九", NameFault::length},
        {"a b", NameFault::blank},
        {"Ann\u200B", NameFault::character},
        {"\u202EnnA", NameFault::character},
        {"Ann\x7F", NameFault::character},
        {"@0", NameFault::none},
    };
    for (const auto& [name, fault] : cases) EXPECT_EQ(Rules::checkName(name, false), fault) << name;
    EXPECT_EQ(Rules::checkName("a b", true), NameFault::none);
    EXPECT_EQ(Rules::checkName("a\nb", true), NameFault::character);
    EXPECT_TRUE(Rules::isBlank("\u3000\u3000\n"));
    EXPECT_FALSE(Rules::isBlank(" a "));
}

TEST(Names, AreShownAsFarAsTheWidestThatMayBeChosen) {
    const std::pair<std::string, const char*> cases[] = {
        {"Ann", "Ann"},
        {"abcdefghijklmnop", "abcdefghijklmnop"},
        {"abcdefghijklmnopq", "abcdefghijklmnop…"},
        {"一二三四五六七八", "一二三四五六七八"},
        {"一二三四五六七八九", "一二三四五六七八…"},
        {"abcdefghijklmno一", "abcdefghijklmno…"},
        {std::string(4'000'000, 'W'), "WWWWWWWWWWWWWWWW…"},
    };
    // Only the start of the name goes into the message, or a failure would print four million
    // letters.
    for (const auto& [name, shown] : cases) EXPECT_EQ(Rules::shownName(name), shown) << name.substr(0, 20);
}

TEST(Names, BannedWordsAreMaskedInTheirOrder) {
    // Words are masked in list order: "ab" is gone before "abc" is tried, so "cd" stays. The empty
    // words between the slashes match nothing.
    EXPECT_EQ(Rules::WordFilter("ab/abc//").apply("abcd ab"), "**cd **");
    // A dot stands for any one character, while the unclosed bracket is matched as it is written.
    EXPECT_EQ(Rules::WordFilter("坏.蛋/(x").apply("大坏坏蛋 (x"), "大*** **");
}

}  // namespace
