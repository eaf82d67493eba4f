#pragma once

#include "platform/scene/geometry.h"

/// Shows what a fallen enemy leaves behind: it springs up at a place of the battle view, and flies into the HUD's bag.
void dropLoot(Point place);
