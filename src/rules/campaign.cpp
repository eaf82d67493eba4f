/*
 * Reads a player's place in the campaign out of text ids. The numbers in an id are cut out and
 * compared, so one stored marker settles the state of a whole battle or of one combat. Activity
 * combats have no marker and are looked up in the player's list of fought combats instead. The
 * encounter check joins the player's record with the limits that the tables give for the
 * difficulty.
 */
#include "rules/campaign.h"

#include "core/strings.h"
#include "rules/player_record.h"

namespace Rules {

int battleNumber(std::string_view id) {
    return cutToInt(textToNumber(field(id, "_", 1)));
}

int combatNumber(std::string_view combatId) {
    return cutToInt(textToNumber(field(combatId, "_", 2)));
}

std::string battleOfCombat(std::string_view combatId) {
    return std::string(combatId.substr(0, combatId.rfind('_')));
}

std::string progressMarker(const Value& player, int difficulty) {
    return player[difficulty == 1 ? "hid" : "cid"].text();
}

Progress battleProgress(std::string_view marker, std::string_view battleId, int combatCount) {
    if (marker.empty() || battleNumber(battleId) > battleNumber(marker)) return kLocked;
    // The marker may point one past the last combat: "M_003_4" in a battle of three combats means
    // that battle 3 is passed.
    return battleNumber(battleId) < battleNumber(marker) || combatNumber(marker) > combatCount ? kPassed : kCurrent;
}

Progress combatProgress(std::string_view marker, std::string_view combatId) {
    const std::pair combat{battleNumber(combatId), combatNumber(combatId)};
    const std::pair furthest{battleNumber(marker), combatNumber(marker)};
    // Pairs compare the battle first, so "M_004_1" lies beyond "M_003_9".
    if (marker.empty() || combat > furthest) return kLocked;
    return combat == furthest ? kCurrent : kPassed;
}

Progress activityCombatProgress(const Value& player, std::string_view combatId) {
    return player[PlayerRecord::ploy_cids][battleOfCombat(combatId)].indexOf(combatId) >= 0 ? kPassed : kCurrent;
}

int BattleScore::stars() const {
    int total = 0;
    for (const Value& stars : entry[1].elements()) total += stars.integer();
    return total;
}

Value encounterOf(const Value& player, int difficulty) {
    return player[PlayerRecord::random_avatars][difficulty];
}

bool isEncounterActive(const Tables& tables, const Value& player, int difficulty, double now) {
    constexpr int kLifetimeMinutes = 0, kMostTimes = 2;
    const Value encounter = encounterOf(player, difficulty);
    const Value limits = tables.simple("random_battle")[difficulty];
    // A count equal to the limit still passes.
    if (!encounter["start_time"] || encounter["times"].number() > limits[kMostTimes].number()) return false;
    const double minutes = (now - secondsOf(encounter["start_time"])) / 60;
    return minutes > 0 && minutes < limits[kLifetimeMinutes].number();
}

}  // namespace Rules
