/*
 * Decides which of a hero's bonds are met and adds up what they give. Companions gathers the team,
 * the worn equipment and the board; evaluateDestiny reads the bonds from the table, collects the
 * ids present around the hero, and tests each bond against them. A bond that is met is marked and
 * passed to grant, which adds to a statistic or sets a skill.
 */
#include "rules/heroes/destiny.h"

#include <algorithm>

#include "core/strings.h"
#include "rules/heroes/formation.h"
#include "rules/player_record.h"
#include "rules/teams.h"

namespace {

/// The ids in which a bond's members are looked for.
struct Presence {
    std::vector<std::string> heroes;
    std::vector<std::string> equipment;
};

Presence presenceAround(int slot, const Companions& companions) {
    Presence presence;
    // A record may hold more, but only the team's slots stand beside the hero.
    for (int other = 0; other < std::min(companions.team.size(), Rules::kTeamSlots); ++other) {
        // The hero's own slot is left out, so its presence in the team does not help to meet its
        // bonds.
        if (other != slot) presence.heroes.push_back(companions.team[other].text());
    }
    for (const Value& entry : companions.board.elements()) presence.heroes.push_back(FormationEntry(entry).heroId);
    for (const Value& key : companions.worn.elements()) {
        if (key) presence.equipment.push_back(companions.equipRecords[key]["eid"].text());
    }
    return presence;
}

bool isMet(const DestinyBond& bond, const Presence& presence) {
    const auto& present = bond.isHeroBond() ? presence.heroes : presence.equipment;
    return std::ranges::all_of(bond.members, [&](const std::string& member) {
        // A member "A_1203" is found in "A_1203_5|17", which is how one code key covers every
        // star.
        return std::ranges::any_of(present, [&](const std::string& id) { return contains(id, member); });
    });
}

void grant(Destiny& destiny, const DestinyBond& bond) {
    if (const auto stat = statOfKey(bond.attribute)) {
        (bond.kind == 0 ? destiny.fraction : destiny.flat)[*stat] += bond.value.numberOr(0);
    } else if (bond.givesSkill() && bond.value) {
        (bond.kind == 0 ? destiny.skill0 : destiny.skill1) = bond.value.text();
    }
}

}  // namespace

DestinyBond::DestinyBond(const Value& row)
    : nameId(row[0].integer()), attribute(row[2][0].text()), value(row[2][1]), kind(row[2][2].integer()) {
    for (const Value& member : row[1].elements()) members.push_back(member.text());
}

bool DestinyBond::isHeroBond() const {
    // The first member decides for the whole bond, so heroes and equipment cannot be mixed in one
    // row.
    return !members.empty() && contains(members.front(), "A_");
}

Companions Companions::ofPlayer(const Value& player, std::string_view heroId) {
    const Value team = player[PlayerRecord::team][0];
    // Equipment is stored by team position, so the hero's index in the team also selects what it
    // wears.
    return {team, player[PlayerRecord::as_equips][team.indexOf(heroId)], player[PlayerRecord::my_equips],
            player[PlayerRecord::attrs][PlayerRecord::dn]};
}

std::string destinyKey(std::string_view heroId) {
    return concat(field(heroId, "_", 0), "_", field(heroId, "_", 1));
}

Destiny evaluateDestiny(const Value& destinyTable, std::string_view heroId, const Companions& companions) {
    Destiny destiny;
    for (const Value& row : destinyTable[destinyKey(heroId)].elements()) destiny.arr.emplace_back(row);

    const int slot = companions.team.indexOf(heroId);
    // The bonds are still returned, with isOK false, so that a caller can list them for a hero
    // outside the team.
    if (slot < 0 || destiny.arr.empty()) return destiny;
    const Presence presence = presenceAround(slot, companions);
    for (DestinyBond& bond : destiny.arr) {
        bond.isOK = isMet(bond, presence);
        if (bond.isOK) grant(destiny, bond);
    }
    return destiny;
}
