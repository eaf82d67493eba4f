/*
 * Holds the arithmetic of exploration: prices and caps from its settings, the position of a run,
 * the numbering of nodes on maps, and stage modifiers. Nodes and maps count from 1. A modifier is
 * read from a four-part record and changes a fighter in place, but only if the fighter's type
 * falls in the modifier's group.
 */
#include "rules/exploration.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/strings.h"
#include "rules/heroes/hero.h"
#include "rules/player_record.h"

namespace Rules {

int ExploreConfig::leadershipCap(double ownLeadership) const {
    const Value factors = mExplore["leadership_max"];
    return cutToInt(ownLeadership * factors[0].number() + factors[1].number());
}

int ExploreConfig::rerollPrice(int rerolls) const {
    // With 3 free times, counts 0 to 2 cost nothing, and count 3 pays three times the factor plus
    // the base.
    if (rerolls <= mExplore["free_times"].integer() - 1) return 0;
    const Value price = mExplore["refresh_mode_price"];
    return cutToInt(price[0].number() * rerolls + price[1].number());
}

int ExploreConfig::revivePrice(int revives) const {
    const Value price = mExplore["relive"];
    return cutToInt(price[0].number() * revives + price[1].number());
}

RunPosition RunPosition::of(const Value& run, int mapMax) {
    return {std::max(1, run[PlayerRecord::stage].integerOr(1)), run[PlayerRecord::current_stage_finish].integer() == 1,
            mapMax};
}

int placeOfNode(int node) {
    // Shifting by 1 keeps a map's last node on that map. With ten nodes to a map, node 10 is place
    // 10 of map 1, and node 11 is place 1 of map 2.
    return (node - 1) % kNodesPerMap + 1;
}

int mapOfNode(int node) {
    return (node + kNodesPerMap - 1) / kNodesPerMap;
}

int mapsFor(int nodes) {
    // No nodes at all still make one map.
    return std::max(1, mapOfNode(nodes));
}

StageModifier StageModifier::of(const Value& record) {
    return {record[0].text(), record[1].text(), record[2].number(), record[3].integer()};
}

bool StageModifier::matches(const AvatarData& hero) const {
    constexpr int kSignGroups = 3, kActionGroups = 4, kDamageGroups = 3;
    const int group = std::atoi(this->group.c_str());
    // A group that is not a plain number from 1 to 10 applies to everyone; the text comparison
    // also sends "01" this way.
    if (group < 1 || group > kSignGroups + kActionGroups + kDamageGroups || concat(group) != this->group) return true;
    if (group <= kSignGroups) return hero.signType == group;
    // Groups run on across the three types: 5 is action type 2, and 8 is damage type 1.
    if (group <= kSignGroups + kActionGroups) return hero.actionType == group - kSignGroups;
    return hero.damageType == group - kSignGroups - kActionGroups;
}

void StageModifier::applyTo(Hero& fighter) const {
    if (!matches(fighter.avatarData())) return;
    // A rate replaces the statistic by its product, so 1.2 turns 100 into 120. Results never fall
    // below 0.
    const auto changed = [this](int stat) { return std::max(0, cutToInt(isRate() ? stat * value : stat + value)); };
    if (attribute == "hp") {
        // Must be read before the maximum changes. A full fighter stays full, while a wounded one
        // gains nothing and is only cut down to a lower maximum.
        const bool wasFull = fighter.hp >= fighter.hpMax;
        fighter.hpMax = std::max(1, changed(fighter.hpMax));
        fighter.hp = wasFull ? fighter.hpMax : std::min(fighter.hp, fighter.hpMax);
        return;
    }
    int* stat = attribute == "ap"      ? &fighter.ap
                : attribute == "de_ph" ? &fighter.dePh
                : attribute == "de_ma" ? &fighter.deMa
                : attribute == "hit"   ? &fighter.hit
                : attribute == "flee"  ? &fighter.flee
                : attribute == "crit"  ? &fighter.crit
                : attribute == "tough" ? &fighter.tough
                                       : nullptr;
    // An unknown attribute leaves the fighter as it was.
    if (stat) *stat = changed(*stat);
}

}  // namespace Rules
