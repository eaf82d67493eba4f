/*
 * Compares the souls a player holds with the number that the "soul_exchange" table asks for.
 * soulSet() builds one entry, soulSets() collects and sorts them, and hasCompleteSoulSet()
 * searches that list.
 */
#include "rules/souls.h"

#include "rules/ids.h"

namespace Rules {

std::string_view soulTable(SoulKind kind) {
    return kind == SoulKind::hero ? "avatar_soul" : "equip_soul";
}

std::string_view soulPrize(SoulKind kind) {
    return kind == SoulKind::hero ? "avatar" : "equip";
}

SoulSet soulSet(const Tables& tables, const Value& player, SoulKind kind, std::string_view id) {
    SoulSet set{std::string(id), player[soulTable(kind)][id].integer()};
    // The number needed depends on the id's star. Without an entry for that star `needed` stays
    // empty, and isComplete() is then false however many souls are held.
    if (const Value needed = tables.simple("soul_exchange")[soulPrize(kind)][starOf(id)]; needed.exists()) {
        set.needed = needed.integer();
    }
    return set;
}

std::vector<SoulSet> soulSets(const Tables& tables, const Value& player, SoulKind kind) {
    std::vector<SoulSet> sets;
    // A spoilt reply may have left souls of a hero or piece that the tables lack: they belong to no set.
    const Value prizes = tables.table(soulPrize(kind));
    for (const auto& [id, held] : player[soulTable(kind)].members()) {
        if (held.integer() != 0 && prizes[id].isObject()) sets.push_back(soulSet(tables, player, kind, id));
    }
    // Tuples compare left to right, so a complete three-star set precedes an incomplete five-star
    // one. Full ties keep the record's order.
    std::ranges::stable_sort(sets, std::greater(),
                             [](const SoulSet& set) { return std::tuple(set.isComplete(), starOf(set.id), set.held); });
    return sets;
}

bool hasCompleteSoulSet(const Tables& tables, const Value& player, SoulKind kind) {
    return std::ranges::any_of(soulSets(tables, player, kind), &SoulSet::isComplete);
}

}  // namespace Rules
