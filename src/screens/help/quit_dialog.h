#pragma once

/// Asks whether to log out or, on the desktop, to close the game.
void askToQuit();
