/*
 * Reads the formation board and computes what its heroes lend to the team. For every occupied
 * slot, formationBonus joins the player's entry with the slot's row in the tables, builds the
 * hero, and adds a share of its growth statistics that rises with the slot's level. The unlocking
 * rules work from the board's keys alone.
 */
#include "rules/heroes/formation.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "rules/heroes/hero.h"

bool isFirstOrLastToUnlock(std::string_view key, const Value& board) {
    constexpr std::string_view kLastSlot = "2";
    constexpr int kSlotsBeforeLast = 13;
    return board.empty() ? key == kFirstFormationSlot
                         : key == kLastSlot && board.size() == kSlotsBeforeLast && !board.has(key);
}

FormationSlot::FormationSlot(const Value& row)
    : nameId(row[0].integer()),
      prerequisite(row[1].text()),
      unlockLevel(row[2].integer()),
      unlockStones(row[3].integer()),
      costFactor(row[4].numberOr(0)),
      type(row[5].text()),
      base(row[6].numberOr(0)),
      step(row[7].numberOr(0)) {}

bool FormationSlot::canBeUnlocked(std::string_view key, const Value& board) const {
    return !board.has(key) && (board.has(prerequisite) || isFirstOrLastToUnlock(key, board));
}

double FormationSlot::fractionAt(int level) const {
    // Level 1 lends the base, and lower levels count as 1. With base 0.1 and step 0.02, level 3
    // lends 2 * 0.02 + 0.1 = 0.14.
    return (std::max(level, 1) - 1) * step + base;
}

FormationEntry::FormationEntry(const Value& entry) : level(entry[0].integer()), heroId(entry[1].text()) {
    const Value compact = entry[2];
    if (!compact.isArray()) return;
    heroRecord = Value::object();
    int position = 0;
    // The compact list has no keys, so this order gives its values their meaning.
    for (const char* key : {"lv", "hp", "ap", "de_ph", "de_ma", "phase"}) heroRecord.set(key, compact[position++]);
}

StatAmounts formationBonus(const std::shared_ptr<const HeroTables>& tables, const Value& board, const Value& avatars) {
    StatAmounts bonus;
    for (const auto& [key, rawEntry] : board.members()) {
        const FormationEntry entry(rawEntry);
        if (!rawEntry.isArray() || entry.heroId.empty() || cutToInt(textToNumber(key)) <= 0) continue;
        const FormationSlot slot(tables->simple("dn")[key]);
        const Hero hero(tables, entry.heroId, entry.heroRecord.orElse(findHeroRecord(avatars, entry.heroId)));
        for (const Stat stat : kGrowthStats) {
            if (slot.type != "all" && slot.type != statKey(stat)) continue;
            // Rounded down per slot before adding: 1234 at a share of 0.1 lends 123, and fractions
            // of several slots never combine into a further point.
            bonus[stat] += std::floor(hero.getStat(stat) * slot.fractionAt(entry.level));
        }
    }
    return bonus;
}
