#pragma once

namespace GlobalFunction {

/// Logs out from any state: forgets all that belongs to the player (logout.h) and, a moment later, shows the login
/// layer. The server is not told.
void quitGame();

}  // namespace GlobalFunction
