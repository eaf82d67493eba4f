#include "game/ui/overlay/hole_mask.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "game/ui/overlay/staging.h"
#include "platform/render/bitmap.h"
#include "platform/scene/image.h"

namespace {

/// Screen pixels to one of the veil's, which also gives the hole a soft edge.
constexpr double kCoarseness = 4;

/// Negative inside the rounded rectangle.
double distanceToEdge(Point point, const Rect& box, double radius) {
    const double x = std::abs(point.x - box.center().x) - (box.width / 2 - radius);
    const double y = std::abs(point.y - box.center().y) - (box.height / 2 - radius);
    return std::hypot(std::max(x, 0.0), std::max(y, 0.0)) + std::min(std::max(x, y), 0.0) - radius;
}

}  // namespace

HoleMask::HoleMask(const Rect& hole, double cornerRadius, double alpha, bool open) : mOpening(open ? hole : Rect{}) {
    const double radius = std::min({cornerRadius, hole.width / 2, hole.height / 2});
    // It overhangs the screen by a pixel of its own, so that its smoothed rim is not seen.
    const auto paint = [=](Bitmap& veil) {
        for (int y = 0; y < veil.height(); ++y) {
            for (int x = 0; x < veil.width(); ++x) {
                const double distance =
                    distanceToEdge({(x - 0.5) * kCoarseness, (y - 0.5) * kCoarseness}, hole, radius);
                veil.row(y)[x] = cutToUint(255 * std::clamp(distance / kCoarseness + 0.5, 0.0, 1.0)) << 24;
            }
        }
    };
    const auto pixels = [](double length) { return cutToInt(std::ceil(length / kCoarseness)) + 2; };
    const Size screen = Staging::screen();
    const Texture texture = Texture::onSharedPage(pixels(screen.width), pixels(screen.height), paint, 1 / kCoarseness);
    add(make<Image>(texture), {-kCoarseness, -kCoarseness})->setAlpha(alpha);
}

DisplayObject* HoleMask::hitTest(Point local) {
    return mOpening.contains(local) ? nullptr : Container::hitTest(local);
}
