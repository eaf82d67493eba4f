#pragma once

#include "game/ui/panel_center_main_avatar.h"

/// The wild area's exploration tab: the way into the run, and back to its map after a fight.
Ref<PanelCenterMainAvatar> makeExplorationTab();
