/*
 * Keeps the game configuration as global tables and replaces them together when a new one arrives.
 * `applyConfig` stores the whole, points each field at its part, and then derives the guide's
 * steps and prepares the robots' table. The functions at the end choose between the player's
 * campaign and that of the forced guide, whose two tables `applyConfig` leaves alone.
 */
#include "game/global/config_tables.h"

#include "core/tools.h"
#include "game/global/arena.h"
#include "game/global/player.h"
#include "game/global/stage_metrics.h"

namespace GlobalData {

Value $mConfig;
Value $mConfig_simple;
Value $mConfig_ploy_system_simple;
Value $mConfig_pvp_robot;
Value $mConfig_exchange;
Value $mConfig_festival;
Value $mConfig_wager_festival;
Value $mConfig_ploy_cycle;
Value $mConfig_zones;
Value $mConfig_skill;
Value $mConfig_book_skill;
Value $mConfig_avatar;
Value $mConfig_talent;
Value $mConfig_equip;
Value $mConfig_destiny;
Value $mConfig_effect;
Value $mConfig_vip;
Value $mConfig_pay;
Value $mConfig_client;
Value $mConfig_battle_main;
Value $mConfig_combat_main;
Value $mConfig_battle_association;
Value $mConfig_combat_association;
Value $mConfig_battle_ploy;
Value $mConfig_combat_ploy;
Value $mConfig_msg;
Value $mConfig_check_in;
Value $mGuild_simple;
Value $mConfig_guide;
Value $mConfig_guide_new;
Value $gConfig_battle_main;
Value $gConfig_combat_main;

namespace {

struct NamedTable {
    Value* field;
    const char* name;
};

// Pairs each field with its key in the configuration; the two often differ, as with
// `$mConfig_festival` and "exchange_festival". A new table needs a row here, or `applyConfig` will
// not fill its field.
constexpr NamedTable kNamedTables[] = {
    {&$mConfig_simple, "system_simple"},
    {&$mConfig_ploy_system_simple, "ploy_system_simple"},
    {&$mConfig_pvp_robot, "pvp_robot"},
    {&$mConfig_exchange, "exchange"},
    {&$mConfig_festival, "exchange_festival"},
    {&$mConfig_wager_festival, "wager_festival"},
    {&$mConfig_ploy_cycle, "ploy_cycle"},
    {&$mConfig_zones, "zone_config"},
    {&$mConfig_skill, "skill"},
    {&$mConfig_book_skill, "bookskill"},
    {&$mConfig_avatar, "avatar"},
    {&$mConfig_talent, "talent"},
    {&$mConfig_equip, "equip"},
    {&$mConfig_destiny, "destiny"},
    {&$mConfig_effect, "effect"},
    {&$mConfig_vip, "vip"},
    {&$mConfig_pay, "pay_config"},
    {&$mConfig_client, "client_config"},
    {&$mConfig_battle_main, "battle_main"},
    {&$mConfig_combat_main, "combat_main"},
    {&$mConfig_battle_association, "battle_association"},
    {&$mConfig_combat_association, "combat_association"},
    {&$mConfig_battle_ploy, "battle_ploy"},
    {&$mConfig_combat_ploy, "combat_ploy"},
    {&$mConfig_msg, "return_msg_config"},
    {&$mConfig_check_in, "check_in"},
    {&$mGuild_simple, "association_simple"},
};

/// The guide's offsets are given for each hundred pixels that the stage is taller than the design screen.
double guideOffsetRate() {
    // A stage 1136 high gives 176 * 0.01 = 1.76, one of 960 gives 0, and a lower one gives a
    // negative rate.
    return ($mStageHeight - 960) * 0.01;
}

}  // namespace

void applyConfig(Value config) {
    $mConfig = std::move(config);
    // Every listed field is overwritten, so none keeps a table of the previous configuration.
    for (const NamedTable& table : kNamedTables) *table.field = $mConfig[table.name];

    const Value guide = $mConfig["guide"];
    // The stage's height enters at this moment; a later change of it does not move the steps until
    // the configuration is applied again.
    $mConfig_guide = Tools::coverObj(guide["def"], guide["y"], false, guideOffsetRate());
    $mConfig_guide_new = guide["battle_guide"];
    // Works on the field, so it has to follow the loop that fills it.
    GlobalFunction::formatePVProbotCfg($mConfig_pvp_robot);
}

Rules::Tables tables() {
    // Hands over the whole configuration, which the sandbox does not replace.
    return $mConfig;
}

Value $config_battle_main() {
    // The sandbox is checked at each call, so a table kept from before may belong to the other
    // campaign.
    return isInSandbox() ? $gConfig_battle_main : $mConfig_battle_main;
}

Value $config_combat_main() {
    return isInSandbox() ? $gConfig_combat_main : $mConfig_combat_main;
}

Value $config_battle_association() {
    return $mConfig_battle_association;
}

Value $config_combat_association() {
    return $mConfig_combat_association;
}

}  // namespace GlobalData
