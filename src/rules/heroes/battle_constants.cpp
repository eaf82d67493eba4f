/*
 * Fills the battle constants from positional rows, over the defaults that the fields already hold.
 * The order of the arguments is the only link between a position and its field.
 */
#include "rules/heroes/battle_constants.h"

#include <type_traits>

namespace {

/// Reads a row into fields, in the order of its positions.
template <class... Fields>
void readRow(const Value& row, Fields&... fields) {
    int position = 0;
    const auto read = [&]<class Field>(Field& field) {
        // The fold over the comma runs left to right, so each field takes the next position.
        const Value element = row[position++];
        if constexpr (std::is_same_v<Field, int>) {
            // The field is its own fallback, so a missing element leaves the default.
            field = element.integerOr(field);
        } else {
            field = element.numberOr(field);
        }
    };
    (read(fields), ...);
}

}  // namespace

BattleConstants::BattleConstants(const Value& simple) {
    readRow(simple["battle"], ROUND_MAX, LINE_POS, MIN_SPACE_POS, SUMMON_POS, MAX_POS_PER, suddenDeathRound);
    // Follows the row, not the declarations: miss.base is position 4, critical.base 5 and miss.cap
    // 6.
    readRow(simple["attack"], MIN_DAMAGE_RATE, REAL_DAMAGE_RATE, SIGN_DAMAGE_RATE, criticalBase, miss.base,
            critical.base, miss.cap, critical.cap, DANGEROUS_RATE, miss.addend, healBonus.addend, critical.addend,
            criticalBonus.addend, toughnessRelief.addend, healBonus.limit, toughnessRelief.limit, criticalBonus.limit,
            burnHealFactor, poisonHpShare, suddenDeathHpShare, blessHpShare, damageFactor);
    readRow(simple["power"], POWER_RATE, POWER_HP, POWER_DAMAGE, POWER_DE_PH, POWER_DE_MA, POWER_SPEED_RANGE,
            POWER_SKILL_0_STAR, POWER_SKILL_0_LV, POWER_SKILL_1_STAR, powerAccuracyWeight, powerAccuracyRoot,
            powerBookStar, powerBookLevel);
    if (const Value points = simple["culture"]["culture_pith"]) PITH_POINT = points.integer();
}
