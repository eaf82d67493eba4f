#pragma once

/// What the opening guides do to the login layer, over which they play.
namespace Opening {

/// Does nothing after login.
void stopWeather();
/// Clears away whatever the opening showed, and lets the player choose a hero and a name.
void showNamingScreen();

}  // namespace Opening
