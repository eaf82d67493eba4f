#pragma once

/// Shows the player's zone, id, level and VIP standing, under the leader of the main team.
void popPlayerInfo();
