#pragma once

#include <string>

/// What the device keeps for one player in one zone: `GlobalData::$localUser` and its hero locks.
namespace GlobalFunction {

/// Reads it, or starts it, once a login has set the record and the zone.
void loadLocalUser();
void saveLocalUser();
/// What names the current player's and zone's entries in the device's store: the uid, "_" and the zone id.
std::string localUserSuffix();

}  // namespace GlobalFunction
