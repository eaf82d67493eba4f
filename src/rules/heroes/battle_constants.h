#pragma once

#include <algorithm>

#include "core/numbers.h"
#include "core/value.h"

/// The rows `battle`, `attack`, `power` and `culture` of the table "system_simple", by name.
/// What the table does not give keeps the value shown here.
struct BattleConstants {
    BattleConstants() = default;
    explicit BattleConstants(const Value& simple);

    // The field, in position units.
    int ROUND_MAX = 30;
    int LINE_POS = 3000;        ///< The length of a lane. Team 1 starts at this end, team 2 at 0.
    int MIN_SPACE_POS = 200;    ///< The least gap to the nearest enemy.
    int SUMMON_POS = 500;       ///< How far ahead of its caster a summon appears.
    double MAX_POS_PER = 0.35;  ///< The deepest share of the lane at which the player may place a hero.
    int suddenDeathRound = 0;   ///< Counted from 1, as the player sees it.

    // Damage.
    double MIN_DAMAGE_RATE = 0.1;   ///< The least share that defence lets through.
    double REAL_DAMAGE_RATE = 0.3;  ///< The share that real damage, poison and burns keep.
    double SIGN_DAMAGE_RATE = 1.5;  ///< For a role that counters the target's.
    double DANGEROUS_RATE = 0.5;    ///< The share of hit points under which a sly fighter backs off.
    double damageFactor = 1;
    double burnHealFactor = 1;
    double poisonHpShare = 0;
    double suddenDeathHpShare = 0;
    double blessHpShare = 0;

    /// A chance in percent that one statistic raises and another lowers.
    struct Contest {
        double base = 0;
        double cap = 0;
        double addend = 1;
        int chance(int raising, int lowering) const {
            const double up = raising;
            const double down = lowering;
            return Tools::toInt(std::min(cap, std::max(0.0, base + 100 * (up - down) / (up + down + addend))));
        }
    };
    Contest miss{.base = 20, .cap = 60};
    Contest critical{.base = 20, .cap = 80};

    /// A bonus that approaches `limit` as a statistic grows.
    struct Saturation {
        double limit = 0;
        double addend = 1;
        double at(int stat) const { return stat * limit / (stat + addend); }
    };
    double criticalBase = 2;
    Saturation criticalBonus;
    Saturation healBonus;
    Saturation toughnessRelief;

    // Power.
    double POWER_RATE = 1e-8;
    double POWER_HP = 0.5;
    double POWER_DAMAGE = 2;
    double POWER_DE_PH = 0.625;
    double POWER_DE_MA = 0.625;
    int POWER_SPEED_RANGE = 1000;
    double POWER_SKILL_0_STAR = 0.1;
    double POWER_SKILL_0_LV = 0.1;
    double POWER_SKILL_1_STAR = 0.5;
    double powerAccuracyWeight = 0;
    double powerAccuracyRoot = 1;
    double powerBookStar = 0;
    double powerBookLevel = 0;

    /// Statistic points for each trained point.
    int PITH_POINT = 10;
    static constexpr int PITH_MAX = 99999;
};
