#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/ref.h"
#include "rules/schedules.h"

class QOZ_TimeStatus;

/// What is open at the player's level and by the server's clock.
namespace GlobalFunction {

/// The level that opens a function, or -1 once the player has reached it.
int checkGameFunIsOpenByType(std::string_view function);
/// The hero who tells the player that something is not open yet.
std::string gatekeeper();
/// Has the gatekeeper say at which level the function opens, unless it is open. True while it is locked.
bool refuseIfLocked(std::string_view function);

/// Whether a window of the zone boss is open, and whether it is still being announced.
bool checkBossIsOpen();
bool checkBossInGuideTime();
/// The player's entry delay, and the seconds to that entry at the nearest window.
int checkBossInDelay();
int checkBossInCD();
/// Whether the player may enter now; with `show`, a refusal is explained.
bool checkBossIn(bool show = true);

/// A phase of the tournament's current cycle, and the phase that holds now.
std::optional<Rules::TournamentPhase> getExtremeStartEndTime(std::string_view phase, int round = -1);
std::optional<Rules::TournamentPhase> getExtremeTime();

/// Seconds until the next free draw for score (type 0) or coin (type 1); 0 or less when it is free now.
double checkWagerTime(int type = 0);
/// Disposes the old countdown to that draw and gives a new one, which is invisible when the draw is free.
Ref<QOZ_TimeStatus> setWagerTime(std::string timerName, QOZ_TimeStatus* old, int type = 0,
                                 std::function<void()> ended = {});
/// How many draws the player can pay for.
int getWagerScoreTimes();
int getWagerCoinTimes();

/// Seconds left of the chance to transform a hero; below 0 when there is none.
double checkMorph();
/// Whether a shop's entry shows the "sale" badge.
bool checkIsSale(std::string_view shop);

}  // namespace GlobalFunction
