#pragma once

/// Where the arena hub's tab strip and info bar stand, above the tabs' content.
namespace ArenaHubLayout {

constexpr double kTabTop = 20;
constexpr double kTabHeight = 55;
constexpr double kInfoBarHeight = 38;
constexpr double kContentTop = kTabTop + kTabHeight + kInfoBarHeight;

}  // namespace ArenaHubLayout
