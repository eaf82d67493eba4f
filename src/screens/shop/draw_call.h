#pragma once

/// The request for hero draws and what its reply does, for every way into the draws.
namespace DrawCall {

/// A free single draw, asked for without a pop-up; the callers have checked the bag and the wait. A draw pop-up of
/// the same kind that is open closes on the reply, as its free offer is spent.
void free_wager(bool coin);

}  // namespace DrawCall
