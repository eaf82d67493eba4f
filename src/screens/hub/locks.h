#pragma once

#include "game/global/message_id.h"

/// How the hub and the bottom menu refuse what is not open yet.
namespace Locks {

inline constexpr MessageId kOpensAtLevel{90129};

/// Has the gatekeeper hero say a message, which may name the level.
void refuse(MessageId message, int level = 0);

/// How many heroes the current team holds.
int teamSize();
/// The fewest with which the arena may be entered.
inline constexpr int kArenaTeamSize = 3;

}  // namespace Locks
