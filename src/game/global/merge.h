#pragma once

#include "core/value.h"

namespace GlobalFunction {

/// Folds the common fields of a reply's data into the player's record, and redraws what the top bar shows of them.
/// The "new_" maps are added entry by entry; every other field replaces the record's. A field of the wrong kind is left
/// out, so that a damaged reply cannot spoil the record. No event is dispatched.
void update_UserData(const Value& data);

// These redraw one figure of the top bar from the record.

void updateCoin();
void updateGlod();
void updateEn();
void updateExp();
void updateFragmentEn();
void updateVip();

}  // namespace GlobalFunction
