#include "game/ui/planned_screens.h"

#include <algorithm>

#include "game/global/screen_ids.h"

using namespace GlobalConstUIName;

namespace {

// clang-format off
constexpr std::string_view kPlanned[] = {
    // Shop, VIP and hero draws
    // Activity hub and events
    PANEL_ACTIVITY_FREE_EXTRACTION,
};
// clang-format on

}  // namespace

std::span<const std::string_view> plannedScreens() {
    return kPlanned;
}

bool isPlannedScreen(std::string_view id) {
    return std::ranges::count(kPlanned, id) > 0;
}
