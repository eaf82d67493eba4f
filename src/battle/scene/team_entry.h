#pragma once

#include "core/value.h"

/// Asks the player, and then enters a line-up for the tournament or the guild war, or changes the one entered.
void confirmTeamEntry(const Value& team);
