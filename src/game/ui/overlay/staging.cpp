/*
 * Turns the coordinates of the overlay's shows into pixels of the current stage, and supplies
 * their delayed sounds and bright filters.
 */
#include "game/ui/overlay/staging.h"

#include <cmath>

#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "platform/render/filter.h"

namespace {

// The bound itself counts as pixels: on a length of 600, 0.5 gives 300 and -1 gives -600, but 2
// stays 2.
double along(double coordinate, double length) {
    return std::abs(coordinate) < 2 ? coordinate * length : coordinate;
}

}  // namespace

namespace Staging {

Size screen() {
    return {GlobalData::$mStageWidth, GlobalData::$mStageHeight};
}

double yOnScreen(double y) {
    return along(y, screen().height);
}

Point onScreen(Point point) {
    return {along(point.x, screen().width), yOnScreen(point.y)};
}

Point wholePixels(Point point) {
    return {std::trunc(point.x), std::trunc(point.y)};
}

void playSoundAt(AnimationClock& clock, const Owner* owner, double seconds, std::string name, double volume) {
    clock.after(owner, seconds,
                [name = std::move(name), volume] { SoundManager::getOnlyExample().playSound(name, volume); });
}

std::shared_ptr<const Filter> whiteGlow() {
    return Filter::color(ColorMatrix().brightness(1));
}

std::shared_ptr<const Filter> yellowGlow(bool keepBlue) {
    const float blue = keepBlue ? 1 : 0;
    // Each row is four factors and an offset, so red and green are pushed to full while alpha is
    // kept: 10, 20, 30 becomes 255, 255, 30, or 255, 255, 0 without blue.
    return Filter::color({{1, 0, 0, 0, 255, 0, 1, 0, 0, 255, 0, 0, blue, 0, 0, 0, 0, 0, 1, 0}});
}

}  // namespace Staging
