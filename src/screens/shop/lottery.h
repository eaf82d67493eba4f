#pragma once

#include "core/value.h"

/// The VIP lottery's window and the player's points in it, which the shop hub, the lottery and the points exchange
/// share.
namespace Lottery {

/// The lottery's configuration: its window, the VIP level it opens at, its prices, points and exchange list.
Value config();
/// Whether the window is open now, by the server's clock.
bool isOpen();
/// Milliseconds until the window ends.
double msLeft();
/// The player's lottery record {"score", "start_time"}, made when it is missing and with its points cleared when they
/// belong to another window or the window is closed. `attrs` is replaced by many replies, so it is looked up anew.
Value record();
/// The points of `record()`.
double points();

}  // namespace Lottery
