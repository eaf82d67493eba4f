/*
 * Turns the robot table into rank tiers with titles, computes the marks of a rank, and unpacks
 * other players' line-ups into records keyed by name. knownLineUp() filters a line-up but keeps
 * its packed form, so its result can go on to decodeLineUp(), which builds the hero records
 * through decodeMember() and decodeBoardHero(). Equipment takes its own path, from
 * equipmentOfMember() to decodeEquipment().
 */
#include "rules/arena.h"

#include "core/strings.h"
#include "rules/equipment.h"
#include "rules/player_record.h"

namespace Rules {

namespace {

constexpr int kMembers = 5;
/// Ranks beyond these share the last factor.
constexpr int kRanksWithOwnFactor = 11;

/// Positions in a packed member. A robot's ends after the skill level.
constexpr int kId = 0, kLevel = 1, kSkillLevel = 2, kFirstFostered = 3, kEquipment = 10, kMorph = 11;
// The order is that of the packed values: they fill positions 3 to 7 of a member and 1 to 5 of a
// board entry's statistics.
constexpr const char* kFosteredFields[] = {"hp", "ap", "de_ph", "de_ma", "phase"};

void unpackFostered(const Value& hero, const Value& packed, int position) {
    for (const char* name : kFosteredFields) hero.set(name, packed[position++]);
}

}  // namespace

std::vector<RankTier> rankTiers(const Value& robotTable) {
    std::vector<Value::Member> entries = robotTable.members();
    // Keys are compared as numbers, since as text "10" would come before "2" and every later tier
    // would get the wrong ranks.
    std::ranges::stable_sort(entries, {},
                             [](const Value::Member& entry) { return cutToInt(textToNumber(entry.first)); });

    std::vector<RankTier> tiers;
    for (const auto& [key, entry] : entries) {
        // Each tier starts right after the one before: sizes 1, 2 and 7 give ranks 1 to 1, 2 to 3
        // and 4 to 10, with titles 1, 2 and 3.
        const int before = tiers.empty() ? 0 : tiers.back().max;
        tiers.push_back({before + 1, before + entry["num"].integer(), static_cast<int>(tiers.size()) + 1, entry});
    }
    return tiers;
}

int titleOfRank(const std::vector<RankTier>& tiers, int rank) {
    for (const RankTier& tier : tiers) {
        if (tier.min <= rank && rank <= tier.max) return tier.title;
    }
    // With no tiers at all this gives 0.
    return static_cast<int>(tiers.size());
}

double marksOfRank(const Tables& tables, int rank, int multiplier) {
    const MarkConfig marks = tables.arenaMarks();
    const Value factors = tables.simple("pvp_get_mark");
    // Ranks count from 1: rank 1 takes factor 0, rank 11 takes factor 10, and rank 12 onwards the
    // last one.
    const double factor = factors[rank > kRanksWithOwnFactor ? factors.size() - 1 : rank - 1].number();
    // Rounding down comes last, so fractions are multiplied too: with scale 90, offset 8, exponent
    // 2 and base 5, rank 1 gives 105, and 315 at multiplier 2 and factor 1.5.
    return std::floor((std::pow(marks.scale() / (rank + marks.rankOffset()), marks.exponent()) + marks.base()) *
                      multiplier * factor);
}

Value decodeMember(const Value& member) {
    const Value hero = Value::object(
        {{"id", member[kId]}, {"aid", member[kId]}, {"lv", member[kLevel]}, {"slv", member[kSkillLevel]}});
    // A robot has only three values, so its record gets no fostered values and no morph.
    if (member.size() > 6) {
        unpackFostered(hero, member, kFirstFostered);
        hero.set("morph", member[kMorph]);
    }
    return hero;
}

Value decodeBoardHero(const Value& stats, std::string_view id) {
    const Value hero = Value::object({{"id", id}, {"aid", id}, {"lv", stats[0]}, {"slv", 0}});
    unpackFostered(hero, stats, 1);
    return hero;
}

Value decodeLineUp(const Value& packed) {
    const Value team = Value::array();
    const Value heroes = Value::object();
    for (int place = 0; place < kMembers; ++place) {
        const Value member = packed[place];
        // An empty place is pushed as null, so that an index in the team remains the place in the
        // line-up.
        team.push(member.isArray() ? member[kId] : Value(nullptr));
        if (member.isArray()) heroes.set(member[kId], decodeMember(member));
    }

    const Value board = Value::object();
    if (const Value last = packed[packed.size() - 1]; last.isObject()) {
        for (const auto& [place, entry] : last.members()) {
            if (!entry.isArray()) continue;
            board.set(place, entry);
            const Value id = entry[1];
            // Element 2 holds the statistics. A hero who is also in the team keeps the record made
            // there, which has the skill level that a board record sets to 0.
            if (entry.size() > 2 && id && !heroes.has(id)) heroes.set(id, decodeBoardHero(entry[2], id.text()));
        }
    }
    return Value::object({{"team", team}, {"avatars", heroes}, {"dn", board}});
}

Value knownLineUp(const Value& packed, const Tables& tables) {
    if (!packed.isArray()) return packed;
    const auto names = [&tables](const Value& id) { return PlayerRecord::heroIdOf(id, tables).has_value(); };
    const Value known = Value::array();
    for (int place = 0; place < packed.size(); ++place) {
        const Value entry = packed[place];
        if (entry.isArray()) {
            // An unknown member becomes null instead of being removed: decodeLineUp() finds
            // members by position and the board as the last element.
            known.push(names(entry[kId]) ? entry : Value(nullptr));
        } else if (entry.isObject()) {
            // The board: a slot may be empty, but one that names a hero must name one of the tables.
            const Value board = Value::object();
            for (const auto& [slot, boardEntry] : entry.members()) {
                if (!boardEntry.isArray() || !boardEntry[1] || names(boardEntry[1])) board.set(slot, boardEntry);
            }
            known.push(board);
        } else {
            known.push(entry);
        }
    }
    return known;
}

Value equipmentOfMember(const Value& member) {
    return member[kEquipment];
}

Value decodeEquipment(const Value& pieces) {
    const Value row = Value::arrayOf(std::vector<Value>(kEquipSlots, nullptr));
    const Value byKey = Value::object();
    for (int i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].isObject()) continue;
        // The key carries the position in the list, so skipped entries leave gaps: a piece, a null
        // and a piece give "eq0" and "eq2".
        const std::string key = concat("eq", i);
        byKey.set(key, pieces[i]);
        // The slot is chosen with the row as filled so far, so pieces must be placed one by one,
        // in list order.
        row.set(slotForEquip(pieces[i]["eid"].text(), row), key);
    }
    return Value::object({{"as_equips", row}, {"my_equips", byKey}});
}

}  // namespace Rules
