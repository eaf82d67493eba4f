/*
 * Looks up what a player's level brings or requires: experience, unlocked functions and team
 * slots, leadership and room for heroes. Each function reads the tables anew and keeps nothing.
 */
#include "rules/levels.h"

namespace Rules {

namespace {

/// Where each function's level stands in "start_lv".
constexpr std::pair<std::string_view, int> kUnlockPositions[] = {
    {"status_pve_activities", 0}, {"center_pvp", 1},           {"status_pve_hard", 6}, {"equip_fun_change", 7},
    {"equip_fun_wash", 8},        {"center_boss", 9},          {"center_radio", 10},   {"center_pvp_fragment", 11},
    {"equip_fun_magic", 12},      {"center_pvp_embattle", 16}, {"center_scence", 17},  {"alchemy_", 18},
    {"status_pvp_fifteen", 19},   {"center_alchemy", 20},
};

}  // namespace

// The top level needs 0. Below it, an entry in "up_exp", found under the next level, goes before
// the curve, which is read at the present level.
double expForLevel(const Tables& tables, int level) {
    const LevelConfig config = tables.levels();
    if (level >= config.topLevel()) return 0;
    return tables.simple("up_exp")[level + 1].orElse(config.curve().at(level)).number();
}

// Gives 0 for an unlisted function, and for every function when "start_lv" is missing, fostering
// included, since that check comes first.
int unlockLevel(const Tables& tables, std::string_view function) {
    const Value levels = tables.simple("start_lv");
    if (!levels) return 0;
    if (function == "center_avatar_foster") return tables.simple("culture")["culture_lv"].integer();
    for (const auto& [name, position] : kUnlockPositions) {
        if (name == function) return levels[position].integer();
    }
    return 0;
}

int teamSlotUnlockLevel(const Tables& tables, int slot) {
    return tables.simple("unlock_avatar")[slot].integer();
}

int teamUnlockLevel(const Tables& tables, int team) {
    return tables.simple("unlock_team")[team].integer();
}

// With 3 per level, a base of 20 and 5 from the VIP row, level 10 gives 55.
int leadership(const Tables& tables, int level, int vipLevel) {
    const LeadershipConfig config = tables.leadership();
    return config.perLevel() * level + config.base() + tables.vipRow(vipLevel)["leadership_up"].integer();
}

int heroSlotsCeiling(const Tables& tables, const Value& player) {
    return tables.heroSlots().ceiling() + tables.vipRowOf(player)["avatar_len_add"].integer();
}

}  // namespace Rules
