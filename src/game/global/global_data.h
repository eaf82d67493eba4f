#pragma once

// All of `GlobalData`, for a screen that needs most of it.

#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/fight_state.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
