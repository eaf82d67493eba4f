#pragma once

#include "game/command/table_manager.h"
#include "game/global/config_tables.h"

using TalentManager = TableManager<TalentData, GlobalData::$mConfig_talent>;
