// What the exploration run's operations share with its fights: the run as the record keeps it, the day's counters,
// and the refusals that both give.

#pragma once

#include "rules/exploration.h"
#include "server/request.h"

namespace standin::exploration {

inline constexpr int kNoArmy = 74201;
inline constexpr int kArmySize = 74203;
inline constexpr int kNotThisStage = 74205;

/// The heroes that a fight places, and that an army may hold at most.
inline constexpr int kFightSlots = 3;

Value serverTable(const Context& context);
/// The run in the record: stage, modifier, army and its wounds.
Value run(Character& character);
/// The day's restarts and revives, and what was bought of them.
Value times(Character& character);
/// Starts a run for a character who has none.
void ensureRun(Context& context, Character& character);
Rules::RunPosition positionOf(Context& context, Character& character);

}  // namespace standin::exploration
