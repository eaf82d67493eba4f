// The guild economy's arithmetic: vitality, worship thresholds, the skills' level icons and the boss's bars.

#include <cmath>

#include "core/json.h"
#include "core/strings.h"
#include "drive/scene_search.h"
#include "drive/shake.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/player.h"
#include "game/global/text_markup.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/progress_bars.h"
#include "platform/audio/audio.h"
#include "rules/guild_economy.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

// At level 10 the figure comes back as it is, 150000, even though the vitality of 200000 is past
// it. Below that the result is the distance without its sign: 6000 and 2500 give 3500, 6000 and
// 9000 give 3000.
TEST(GuildEconomyRules, VitalityStillNeededIsTheLevelsOwnFigureAtTheTopAndADistanceBelow) {
    struct Case {
        int level;
        double flourishing, vitality, needed;
    };
    for (const Case c :
         {Case{10, 150000, 200000, 150000}, Case{3, 6000, 2500, 3500}, Case{3, 6000, 9000, 3000}, Case{1, 0, 0, 0}}) {
        EXPECT_EQ(Rules::vitalityNeeded(c.level, c.flourishing, c.vitality), c.needed) << c.level << " " << c.vitality;
    }
    // A level's figure is where it rises to the next.
    const Value levels = Json::parse(R"({"level_1": {"flourishing": 2000}, "level_2": {"flourishing": 6000},
                                         "level_3": {"flourishing": 12000}})");
    // The figure of the present level decides, and reaching it is enough: 1999 is one short of
    // level_1's 2000 and stays at 1, while 2000 rises to 2.
    EXPECT_EQ(Rules::guildLevelFor(levels, 1999, 1), 1);
    EXPECT_EQ(Rules::guildLevelFor(levels, 2000, 1), 2);
    // Levels are not lost, and a missing level stops the climb.
    EXPECT_EQ(Rules::guildLevelFor(levels, 100, 2), 2);
    // 99999 is past all three figures, level_3's 12000 included, but there is no level_4 to rise
    // to, so the climb ends at 3.
    EXPECT_EQ(Rules::guildLevelFor(levels, 99999, 1), 3);
}

// The threshold starts from the first entry of the list, 60. The addition of 10 comes in once when
// the last argument is 2, giving 70 and not 80, and not at all when it is 0 or when there is no
// row to take it from.
TEST(GuildEconomyRules, TheWorshipThresholdLeavesOutTheLevelAndAMissingTradeLimitAllowsNone) {
    const Value energy = Json::parse("[60, 0.5, 6, 150]");
    EXPECT_EQ(Rules::worshipEnergyThreshold(energy, Json::parse(R"({"energy_limit_add": 10})"), 0), 60);
    EXPECT_EQ(Rules::worshipEnergyThreshold(energy, Json::parse(R"({"energy_limit_add": 10})"), 2), 70);
    EXPECT_EQ(Rules::worshipEnergyThreshold(energy, Value(), 2), 60);
    const Value counts = Json::parse(R"([{"normal": 1, "expert": 0}, {"normal": 2, "expert": 1}])");
    // The index counts from zero, so 1 picks the second row, with 2 normal trades and 1 expert. An
    // index past the end gives 0 and does not fall back on the last row.
    EXPECT_EQ(Rules::tradeLimit(counts, 1, false), 2);
    EXPECT_EQ(Rules::tradeLimit(counts, 1, true), 1);
    EXPECT_EQ(Rules::tradeLimit(counts, 5, false), 0);
}

// Draws the ten level icons of a skill as one string, a letter for each, so that a whole row can
// be compared at once. The order of the questions matters: an icon with a badge reads '+' even if
// it is active too, and 'A' means active without a badge.
std::string looks(bool open, std::optional<int> learned, int guildLevel, bool leads) {
    std::string shown;
    for (int index = 0; index < 10; ++index) {
        const Rules::SkillLevelIcon icon = Rules::skillLevelIcon(open, learned, guildLevel, index, leads);
        shown += icon.lit ? 'L' : icon.suspended ? 'S' : icon.badge ? '+' : icon.active ? 'A' : '.';
    }
    return shown;
}

TEST(GuildEconomyRules, LevelIconsShowWhatIsLitSuspendedAndNext) {
    EXPECT_EQ(looks(true, 10, 10, false), "LLLLLLLLLL");
    // Five levels learned in a guild of level 3: the first three are lit, the fourth and fifth are
    // suspended, and the badge stands on the sixth, the next to learn.
    EXPECT_EQ(looks(true, 5, 3, false), "LLLSS+....");
    EXPECT_EQ(looks(true, 3, 3, false), "LLL+......");
    EXPECT_EQ(looks(true, 0, 5, false), "+.........");
    // A skill that is not open shows nothing, not even the four levels already learned.
    EXPECT_EQ(looks(false, 4, 5, false), "..........");
    EXPECT_EQ(looks(true, std::nullopt, 5, true), "A.........");
    EXPECT_EQ(looks(true, std::nullopt, 5, false), "+.........");
    using enum Rules::SkillTap;
    // The level tapped counts from zero, as in looks: with 5 learned in a guild of level 3, index
    // 2 is the third level and gives its info, index 3 is suspended and index 5 is the next to
    // raise.
    EXPECT_EQ(Rules::skillLevelTap(false, 2, 5, 0, 1, 3), learnedButClosed);
    EXPECT_EQ(Rules::skillLevelTap(false, std::nullopt, 5, 0, 1, 3), closed);
    EXPECT_EQ(Rules::skillLevelTap(true, 5, 3, 3, 1, 3), suspended);
    EXPECT_EQ(Rules::skillLevelTap(true, 5, 3, 2, 1, 3), levelInfo);
    EXPECT_EQ(Rules::skillLevelTap(true, 5, 3, 5, 1, 3), raise);
    // Zero learned is not the same as none: the first level is raised here, while with nullopt it
    // is studied or replaces another skill.
    EXPECT_EQ(Rules::skillLevelTap(true, 0, 3, 0, 1, 3), raise);
    EXPECT_EQ(Rules::skillLevelTap(true, 2, 3, 4, 1, 3), notYet);
    EXPECT_EQ(Rules::skillLevelTap(true, std::nullopt, 3, 1, 1, 3), firstOnly);
    // The last two numbers decide between the two: at 3 of 3 the skill must replace another, at 2
    // of 3 there is still room to study it.
    EXPECT_EQ(Rules::skillLevelTap(true, std::nullopt, 3, 0, 3, 3), replace);
    EXPECT_EQ(Rules::skillLevelTap(true, std::nullopt, 3, 0, 2, 3), study);
}

// Each bar stands for half of the boss's health, and the upper one empties first. At 75 of 100 the
// lower is full and the upper holds 25 of its 50, so 0.5; at 25 the upper is empty and the lower
// is at 0.5. Health above the maximum or below zero is held to full and empty bars.
TEST(GuildEconomyRules, AFreshBossShowsBothBarsFullAndTheTintTurnsEveryFiveKills) {
    struct Case {
        double current, max, lower, upper;
    };
    for (const Case c : {Case{100, 100, 1, 1}, Case{120, 100, 1, 1}, Case{75, 100, 1, 0.5}, Case{50, 100, 1, 0},
                         Case{25, 100, 0.5, 0}, Case{0, 100, 0, 0}, Case{-5, 100, 0, 0}}) {
        const Rules::GuildBossBars bars = Rules::guildBossBars(c.current, c.max);
        EXPECT_EQ(bars.lower, c.lower) << c.current;
        EXPECT_EQ(bars.upper, c.upper) << c.current;
    }
    for (const int kills : {0, 5, 10}) EXPECT_EQ(Rules::guildBossTint(kills), (std::array<double, 3>{1, 1, 1}));
    // One kill past a multiple of five gives the same tint each time, with only the third factor
    // raised.
    for (const int kills : {1, 6, 11}) EXPECT_EQ(Rules::guildBossTint(kills), (std::array<double, 3>{1, 1, 1.8}));
}

}  // namespace
