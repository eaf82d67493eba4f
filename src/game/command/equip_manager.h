#pragma once

#include "game/command/table_manager.h"
#include "game/global/config_tables.h"

using EquipManager = TableManager<EquipData, GlobalData::$mConfig_equip>;
