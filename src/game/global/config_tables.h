#pragma once

#include "core/value.h"
#include "rules/tables.h"

/// The game configuration. Every table is absent until `applyConfig`; one without a name here is read from `$mConfig`.
namespace GlobalData {

/// Table name to table.
extern Value $mConfig;
extern Value $mConfig_simple;
extern Value $mConfig_ploy_system_simple;
extern Value $mConfig_pvp_robot;
extern Value $mConfig_exchange;
extern Value $mConfig_festival;
extern Value $mConfig_wager_festival;
extern Value $mConfig_ploy_cycle;
extern Value $mConfig_zones;
extern Value $mConfig_skill;
extern Value $mConfig_book_skill;
extern Value $mConfig_avatar;
extern Value $mConfig_talent;
extern Value $mConfig_equip;
extern Value $mConfig_destiny;
extern Value $mConfig_effect;
extern Value $mConfig_vip;
extern Value $mConfig_pay;
extern Value $mConfig_client;
extern Value $mConfig_battle_main;
extern Value $mConfig_combat_main;
extern Value $mConfig_battle_association;
extern Value $mConfig_combat_association;
extern Value $mConfig_battle_ploy;
extern Value $mConfig_combat_ploy;
extern Value $mConfig_msg;
extern Value $mConfig_check_in;
extern Value $mGuild_simple;
/// The guide's steps, placed for the height of the stage.
extern Value $mConfig_guide;
/// The canned data of the forced guide.
extern Value $mConfig_guide_new;
/// The forced guide's own campaign, set by the guide.
extern Value $gConfig_battle_main;
extern Value $gConfig_combat_main;

/// Makes this the configuration: sets every table above and rebuilds what is derived from them.
/// The stage's size must be known.
void applyConfig(Value config);

/// The configuration as the rules take it: `tables().energy().minutesPerPoint()`.
Rules::Tables tables();

/// The campaign's tables, or the forced guide's while it runs in its sandbox.
Value $config_battle_main();
Value $config_combat_main();
Value $config_battle_association();
Value $config_combat_association();

}  // namespace GlobalData
