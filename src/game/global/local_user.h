#pragma once

/// What the device keeps for one player in one zone: `GlobalData::$localUser` and its hero locks.
namespace GlobalFunction {

/// Reads it, or starts it, once a login has set the record and the zone.
void loadLocalUser();
void saveLocalUser();

}  // namespace GlobalFunction
