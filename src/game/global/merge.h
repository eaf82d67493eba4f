#pragma once

#include <initializer_list>
#include <string_view>

#include "core/value.h"

namespace GlobalFunction {

/// Folds the common fields of a reply's data into the player's record, and redraws what the top bar shows of them.
/// The "new_" maps are added entry by entry; every other field replaces the record's. A field of the wrong kind is left
/// out, so that a damaged reply cannot spoil the record. No event is dispatched.
void update_UserData(const Value& data);

/// Stores one field of a reply into its holder in the player's record ("attrs", "records" or the record itself), and
/// redraws what the top bar shows of it. A key that the list of fields does not name, or a value that is missing or
/// does not fit the field, is left out, so that the record keeps its own; false then.
bool storeField(std::string_view key, const Value& value);
/// `storeField` for each of the keys, with the data's member of the same name.
void storeFields(const Value& data, std::initializer_list<std::string_view> keys);

// These redraw one figure of the top bar from the record.

void updateCoin();
void updateGlod();
void updateEn();
void updateExp();
void updateFragmentEn();
void updateVip();

}  // namespace GlobalFunction
