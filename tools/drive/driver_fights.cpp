// Leaving a fight as its player leaves it.

#include "drive/driver.h"

#include "battle/scene/game_map.h"
#include "battle/scene/game_map_layer.h"
#include "core/strings.h"
#include "game/global/screen_ids.h"
#include "game/ui/router.h"

namespace {

/// Longer than any fight, stories and repeats aside.
constexpr double kLongestFightSeconds = 600;
/// The veil that ends a fight takes touches only once it has settled.
constexpr double kVeilSettlesSeconds = 2.5;
/// On the veil and on none of the field's buttons.
constexpr Point kOnTheVeil{320, 600};
/// On the results and on none of their buttons: a tap there turns to their next page, and at the last closes them.
constexpr Point kBesideTheButtons{30, 500};
/// More than the results have pages and news, a level reached and the prize cards among them.
constexpr int kMostTaps = 20;

/// The field is on the stage, from the doors' closing to the tap that leaves it; the line-up's controller alone is not.
bool fieldOnStage() {
    return GameMap::currentMap && GameMapLayer::gl().mapStage()->isOnStage();
}

bool resultsOpen() {
    return router() && router()->panel(GlobalConstUIName::CENTER_GAMEENDAWARD) != nullptr;
}

}  // namespace

void Driver::leaveFight() {
    for (int taps = 0; fieldOnStage() || resultsOpen(); ++taps) {
        if (taps == kMostTaps)
            throw std::runtime_error(concat("The fight would not let the player go. Shown:\n", tree()));
        if (fieldOnStage()) {
            waitUntil([this] { return !fieldOnStage() || shows("endVeil"); }, kLongestFightSeconds);
            wait(kVeilSettlesSeconds);
            if (fieldOnStage()) tapAt(kOnTheVeil);
        } else if (shows("dialog/no")) {
            // A level reached may offer the way to another screen; the player stays with the results.
            tap("dialog/no");
        } else {
            tapAt(kBesideTheButtons);
        }
    }
}
