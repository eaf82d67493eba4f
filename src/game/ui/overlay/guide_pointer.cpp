/*
 * Animates the guide's hands in two forms: a pointer that is kept and restarted by each appear,
 * and a drag demonstration whose rounds are all scheduled when it is built. Both run on a clock
 * that the caller passes in and that must outlive the pointer, which holds a reference to it. The
 * pointer's ring and hand move independently of its fade, so their motions are removed separately.
 */
#include "game/ui/overlay/guide_pointer.h"

#include <cmath>

#include "core/numbers.h"
#include "game/global/image_tools.h"
#include "game/global/textures.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/effects/effect.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/overlay/staging.h"

namespace {

constexpr std::string_view GUIDE_MOUSE = "guideMouse";
constexpr std::string_view GUIDE_CLICK = "guideClick";
constexpr double ARROWHEAD_ROTATION = -2;

constexpr double kMotionSeconds = 0.5;
constexpr double kNudge = 40;
constexpr double kRingAlpha = 0.6;
constexpr double kRingSmall = 1.3;
constexpr double kRingLarge = 1.6;

constexpr double kDragSpeed = 300;
constexpr double kDragPause = 0.3;
constexpr double kDotSpacing = 50;

void addPathMark(Container& demo, std::string_view texture, Point position, double angle) {
    Image* mark = demo.add(DisplayTools::newImg(texture), Staging::wholePixels(position));
    mark->setRotation(angle);
    mark->setAlpha(0.5);
}

void addDraggingHand(Container& demo, AnimationClock& clock, Point start, Point end, double travel, int repetitions) {
    Image* ring = demo.add(DisplayTools::newImg(GUIDE_CLICK), start);
    Image* hand = demo.add(DisplayTools::newImg(GUIDE_MOUSE), start);
    for (int i = 0; i < repetitions; ++i) {
        // A round lasts the travel plus a pause at both ends. A path of 600 takes 2 seconds, so
        // the rounds begin at 0, 2.6 and 5.2.
        const double begin = i * (travel + 2 * kDragPause);
        // The starting values are set when the round begins. Set now, they would be overwritten by
        // the rounds before it, which leave the hand transparent at the far end.
        clock.tween(hand, kDragPause).fadeTo(1).scaleTo(1).ease(Ease::inOut).delay(begin).onStart(hand, [=] {
            hand->setPosition(start);
            hand->setAlpha(0.5);
            hand->setScale(1.5);
        });
        clock.tween(hand, travel).moveTo(end).ease(Ease::inOut).delay(begin + kDragPause);
        clock.tween(hand, kDragPause).fadeTo(0).delay(begin + kDragPause + travel);
        clock.tween(ring, travel).scaleTo(1).fadeTo(0).ease(Ease::inOut).delay(begin).onStart(ring, [=] {
            ring->setAlpha(1);
            ring->setScale(0.5);
        });
    }
}

}  // namespace

GuidePointer::GuidePointer(AnimationClock& clock) : mClock(clock), mRing(add(DisplayTools::newImg(GUIDE_CLICK), {})) {
    setName("pointer");
    setTouchable(false);
    mRing->setAlpha(kRingAlpha);
    // The hand has a container of its own, so that a plain motion along x becomes a slanted nudge
    // once the container is turned.
    mHand = add<Container>()->add<Image>(Texture());
}

void GuidePointer::appear(double delay, bool hasClick, std::string_view handTexture) {
    // Motions left from the last appearance would work against the new ones.
    for (const DisplayObject* part : std::initializer_list<DisplayObject*>{this, mRing, mHand})
        mClock.removeAllOf(part);
    mRing->setVisible(hasClick);
    // Starting at the small size makes the first heartbeat a growing one.
    mRing->setScale(kRingSmall);
    if (hasClick) LayoutUIAnimation::heartbeat(mRing, kRingSmall, kRingLarge, kMotionSeconds, 0, mClock);

    mHand->setTexture(GlobalFunction::getTexture(Tools::withFrameNumber(handTexture)));
    mHand->readjustSize();
    // The middle of the picture's right edge comes to lie on the pointed spot. The size must be
    // readjusted to the new texture before it is read.
    mHand->setPivot(mHand->width(), mHand->height() / 2);
    mHand->setX(0);
    // The hand comes from below, except where the screen's edge would cut it off.
    const bool hasRoomBelow = y() + mHand->width() <= Staging::screen().height;
    mHand->parent()->setRotation(hasRoomBelow ? ARROWHEAD_ROTATION : -ARROWHEAD_ROTATION);
    mClock.tween(mHand, kMotionSeconds).xTo(-kNudge).ease(Ease::inOut).repeat(0).reverse();

    // hideShake may have hidden the pointer. It stays transparent until the delay is over.
    setVisible(true);
    setAlpha(0);
    // A screen may have been opened during the delay, and the pointer has to lie above it.
    mClock.tween(this, kMotionSeconds).fadeTo(1).ease(Ease::inOut).delay(delay).onStart(this, [] { overlay().show(); });
}

void GuidePointer::onRemovedFromStage() {
    // The guide layer keeps the pointer between steps, and these motions would go on unseen.
    // appear starts them again.
    mClock.removeAllOf(mRing);
    mClock.removeAllOf(mHand);
}

Ref<Container> makeDragDemo(AnimationClock& clock, Point start, Point end, int repetitions) {
    const auto demo = make<Container>();
    demo->setName("dragDemo");
    demo->setTouchable(false);
    const double distance = std::trunc(DisplayTools::distanceOf(start, end));
    const double angle = DisplayTools::directionOf(start, end);
    const int gaps = cutToInt(std::ceil(distance / kDotSpacing));
    for (int dot = 0; dot <= gaps; ++dot) {
        // A distance of 220 gives 5 gaps and 6 dots, 40 apart, the last at 200, short of the
        // arrowhead at 220. The extra half also keeps the divisor above zero when both ends
        // coincide.
        const double share = dot / (gaps + 0.5);
        addPathMark(*demo, "guideLine1", start + Point{(end.x - start.x) * share, (end.y - start.y) * share}, angle);
    }
    addPathMark(*demo, "guideLine0", end, angle);
    // Without repetitions the path is shown with no hand.
    if (repetitions > 0) addDraggingHand(*demo, clock, start, end, distance / kDragSpeed, repetitions);
    return demo;
}
