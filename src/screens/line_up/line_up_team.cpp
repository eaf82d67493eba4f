/*
 * Answers who takes part in the coming fight by reading the global state of the current mode, and
 * stores nothing itself. The other functions build on keys() and helper(), so the strip, the
 * placement and the peak's requests agree on the same heroes and slots.
 */
#include "screens/line_up/line_up_team.h"

#include "battle/scene/game_map.h"
#include "core/strings.h"
#include "game/global/global_data.h"
#include "game/global/teams.h"
#include "game/ui/item_team.h"
#include "rules/player_record.h"
#include "rules/teams.h"

using namespace GlobalData;

namespace LineUpTeam {

namespace {

/// An exploration keeps its own records, with the wounds so far.
Value explorer(const Value& row) {
    const Value record = GlobalFunction::setTeamData(row["id"].text());
    // Without a record of the run, the bare row with its key and slot still stands for the hero.
    if (!record.isObject()) return row;
    for (const char* key : {"id", "indexID_s"}) record.set(key, row[key]);
    return record;
}

std::vector<Value> explorers() {
    std::vector<Value> rows;
    for (int slot = 0; slot < keys().size(); ++slot) {
        // Empty slots are skipped but still counted: keys in slots 0 and 2 give rows with
        // "indexID_s" 0 and 2.
        if (const Value key = keys()[slot]) rows.push_back(explorer(Value::object({{"id", key}, {"indexID_s", slot}})));
    }
    return rows;
}

}  // namespace

Value keys() {
    if ($isExploration()) return $exploration_team_avtId_arr;
    return $isBattleOfThePeak() ? peakKeys(peakSquad()) : $userData()[PlayerRecord::team][0];
}

bool isPeakAttack() {
    return $userData()["isAttTeam15v15"].truthy();
}

// The tables with "Defense" in their names are those of the attack, which meets a rival's defence.

int peakSquad() {
    return isPeakAttack() ? $BattleOfThePeakDefenseSelect : $BattleOfThePeakTeamSelect;
}

Value peakKeys(int squad) {
    const Value entries = (isPeakAttack() ? $BattleOfThePeakDefenseTeam : $BattleOfThePeakTeam)[concat("team", squad)];
    Value found = Value::array();
    // An empty slot is pushed too, so that a key's position remains its slot.
    for (int slot = 0; slot < Rules::kTeamSlots; ++slot) found.push(entries[slot]["aid"].text());
    return found;
}

bool hasHelperSlot() {
    return $isPVE() && GameMap::canHelp($tempPVE_combatID);
}

Value helper() {
    return hasHelperSlot() && !$isNoFriendToPVE ? $tempHelpAvatar : Value();
}

Value helperRow() {
    Value hero = helper()["avatar"];
    if (!hero) return {};
    // The helper's hero has its key under "aid", while the strip and the placement look for "id".
    hero.set("id", hero["aid"]);
    hero.set("isF", helper()["isF"]);
    hero.set("indexID_s", ItemTeam::kHelperSlot);
    return hero;
}

std::vector<Value> members() {
    if ($isExploration()) return explorers();
    std::vector<Value> rows = ItemTeam::rowsOfTeam(keys());
    rows.push_back(helperRow());
    // This drops the empty slots and an absent helper alike. Positions close up, so a row's place
    // in the result may differ from its "indexID_s".
    std::erase_if(rows, [](const Value& row) { return !row["id"]; });
    return rows;
}

}  // namespace LineUpTeam
