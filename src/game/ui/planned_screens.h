#pragma once

#include <span>
#include <string_view>

/// The ids of the features that the game does not have yet. The router only warns of a request for one, so that the
/// buttons which lead there leave the current screen usable. A feature takes its ids off the list as it registers them.
std::span<const std::string_view> plannedScreens();
