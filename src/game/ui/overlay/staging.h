#pragma once

#include <memory>
#include <string>

#include "platform/animation/animation_clock.h"

class Filter;

/// What the overlay's shows have in common.
namespace Staging {

Size screen();
/// A coordinate between -2 and 2 is a share of the screen, and any other is in pixels.
double yOnScreen(double y);
Point onScreen(Point point);
Point wholePixels(Point point);

void playSoundAt(AnimationClock& clock, const Owner* owner, double seconds, std::string name, double volume = 1);

/// These turn a picture into a bright silhouette of itself.
std::shared_ptr<const Filter> whiteGlow();
std::shared_ptr<const Filter> yellowGlow(bool keepBlue);

}  // namespace Staging
