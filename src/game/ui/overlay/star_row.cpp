/*
 * Builds the row of stars and schedules its whole show at once, as tweens and sounds on the
 * overlay's clock. The rate sets the length of a step, and the times in the row are counted in
 * such steps. A filled star either flies in from the left or fades in where it belongs, and then
 * pulses once; empty stars, where wanted, lie beneath.
 */
#include <algorithm>

#include "core/numbers.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/overlay/staging.h"

namespace {

constexpr std::string_view kFilledStar = "UI_icon_avatarStar_0_0000";
constexpr std::string_view kEmptyStar = "UI_icon_avatarStar_0_0001";
constexpr double kStarGap = 88;
constexpr double kStepSeconds = 0.2;

/// Star 0 is the right-most, and the filled ones take the left slots.
struct StarRow {
    Container* row;
    AnimationClock& clock;
    int filled;
    int empty;
    double scale;
    double delay;
    double step;

    int count() const { return filled + empty; }
    int gap() const { return cutToInt(kStarGap * scale); }
    // Dividing by 2.0 keeps the half slots of an even count: with four stars at scale 1, star 0
    // stands at 132 and star 3 at -132.
    int slotX(int i) const { return cutToInt(((count() - 1) / 2.0 - i) * gap()); }
    /// Each star that flies in sounds louder than the one before.
    double volume(int i) const { return std::max(0, i - empty) * 0.2 + 0.3; }

    Image* addInPlace(std::string_view texture, int i, int index) const {
        const Ref<Image> star = DisplayTools::newImg(texture, slotX(i));
        row->addChildAt(star, index);
        star->setScale(scale);
        star->setAlpha(0);
        clock.tween(star, step).fadeTo(1).ease(Ease::out).delay(delay + (count() - i) * step * 0.1);
        return star;
    }

    Image* addFlying(int i) const {
        const int startX = cutToInt((-gap() - Staging::screen().width) / 2);
        Image* star = row->add(DisplayTools::newImg(kFilledStar), {static_cast<double>(startX), 0});
        star->setScale(3 * scale);
        star->setAlpha(0);

        const double start = delay + (i - empty) * step;
        // The roll takes one step and one full turn per slot crossed. On a screen 640 wide at
        // scale 1 the start is -364, so a slot at 176 is 540 pixels away, which makes 6 hops. A
        // tiny scale can cut the gap to 0, hence the least divisor of 1.
        const int hops = (slotX(i) - startX) / std::max(1, gap());
        Staging::playSoundAt(clock, row, start, "skill2", volume(i));
        clock.tween(star, step).rotateTo(2 * kPi).scaleTo(scale).fadeTo(1).ease(Ease::inOut).delay(start);
        clock.tween(star, hops * step)
            .xTo(slotX(i))
            .rotateTo((hops + 1) * 2 * kPi)
            .ease(Ease::outBack)
            .delay(start + step * (i / 10.0 + 1));
        return star;
    }

    // The left-most star pulses first, and each next one a fifth of a step later.
    void pulse(Image* star, int i, int stepsBefore) const {
        const double start = delay + step * ((count() - i) * 0.2 + stepsBefore);
        clock.tween(star, step).fadeTo(1).scaleTo(1.3 * scale).ease(Ease::out).delay(start);
        clock.tween(star, step).scaleTo(scale).ease(Ease::inBack).delay(start + step);
    }
};

}  // namespace

Container* LayoutUIAnimation::popStars(int filled, int empty, double scale, double yPer, double delay, double rate,
                                       bool hasBg) {
    if (!show()) return nullptr;
    Container* row = addCentred(yPer < 1 ? yPer * Staging::screen().height : yPer);
    row->setName("stars");
    const StarRow stars{row, *mAnimationClock, filled, empty, scale, delay, kStepSeconds / rate};
    const bool flying = rate <= 1;
    for (int i = 0; i < stars.count(); ++i) {
        if (hasBg) stars.addInPlace(kEmptyStar, i, 0);
        // Without the background the empty slots stay blank, but they still push the filled stars
        // to the left.
        if (i < empty) continue;
        Image* star = flying ? stars.addFlying(i) : stars.addInPlace(kFilledStar, i, row->numChildren());
        stars.pulse(star, i, flying ? filled + 1 : 0);
    }
    if (flying) {
        // This falls on the start of the last pulse, that of the right-most filled star: with 3
        // filled, 3 * 0.2 + 3 + 1 = 4.6 steps.
        Staging::playSoundAt(*mAnimationClock, row, delay + stars.step * (filled * 1.2 + 1), "E_9022",
                             stars.volume(stars.count() - 1));
    }
    return row;
}
