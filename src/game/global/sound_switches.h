#pragma once

namespace GlobalFunction {

/// The player's switches, as `GlobalData::$localMusic` holds them.
bool getSYS_music();
bool getSYS_sound();

/// Applies the switches stored on the device, and starts the loading track or else the main one.
void setGameSoundInit(bool loading = false);

}  // namespace GlobalFunction
