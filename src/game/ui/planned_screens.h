#pragma once

#include <span>
#include <string_view>

/// The ids of the features that the game does not have yet. The router answers a request for one with "not open
/// yet" and leaves the current screen usable. A feature takes its ids off the list as it registers them.
std::span<const std::string_view> plannedScreens();
bool isPlannedScreen(std::string_view id);
