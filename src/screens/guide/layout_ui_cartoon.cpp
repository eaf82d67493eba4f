/*
 * Plays the opening comic. show puts a picture on the page, scrolls to it, starts its entrance and
 * settles when the next step comes: at once, after a timer or after a tap. nextPage covers the
 * view with black, drops the page at the darkest moment and hands over to the guide for the next
 * id. Movements and waits share the guide layer's clock, and mWait holds the pending timer.
 */
#include "screens/guide/layout_ui_cartoon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/global/textures.h"
#include "game/ports/guide.h"
#include "game/ui/overlay/guide_layer.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/overlay/staging.h"
#include "platform/scene/one_per_stage.h"
#include "screens/guide/guide_tools.h"

namespace {

constexpr double POP_TIME = 0.5;
constexpr double ROLL_TIME = 0.5;
constexpr double ROTATION_TIME = 3.2;
constexpr double CLAER_TIME = 0.8;
constexpr double DRAW_TIME = 0.1;
constexpr double CUT_DIS = 800;
constexpr double kTurn = 2 * std::numbers::pi;
/// From the lower right corner of the screen.
constexpr Point kHandInset{100, 130};

// The numbers are the values of "t" in a step, which show casts directly, so the order must stay.
enum class Entrance { pop = 1, spinCloser, spinAway, spring, wobble, snap, rise };

Tween& move(DisplayObject* object, double seconds) {
    return overlay().guideLayer().guideClock().tween(object, seconds);
}

void reveal(Image* picture) {
    picture->setAlpha(1);
    picture->setScale(1);
}

void rise(Image* picture) {
    reveal(picture);
    move(picture, 1.5 * POP_TIME).yTo(picture->y()).ease(Ease::out);
    // The target is read before the picture is set 800 lower; the other way round it would not
    // rise at all.
    picture->setY(picture->y() + CUT_DIS);
}

/// Out of the lower edge of its own place, with a small bounce.
void spring(Image* picture) {
    reveal(picture);
    const double y = picture->y();
    const double height = picture->height();
    // The clip hides the picture until it rises. For a height of 200 centred at 300 it runs from
    // 180 to 400, while the picture starts between 400 and 600. The strip on top leaves room for
    // the bounce.
    picture->parent()->setClipRect(
        Rect{picture->x() - picture->width() / 2, y - 0.6 * height, picture->width(), 1.1 * height});
    picture->setY(y + height);
    move(picture, 0.3).yTo(y - height / 50).scaleYTo(1.04).ease(Ease::out);
    move(picture, 0.2).yTo(y).scaleYTo(1).ease(Ease::in).delay(0.3);
    move(picture, 0.05).yTo(y + height / 100).scaleYTo(0.98).ease(Ease::out).delay(0.5);
    move(picture, 0.1).yTo(y).scaleYTo(1).ease(Ease::in).delay(0.55);
}

void wobble(Image* picture) {
    constexpr int kBeats = 8;
    constexpr double kVerticalLag = 0.08;
    reveal(picture);
    const Size size{picture->width(), picture->height()};
    const Point pivot{0.6 * size.width, 0.26 * size.height};
    picture->setPivot(pivot.x, pivot.y);
    // The pivot leaves the centre, and the position moves by the same amount so that the picture
    // stays put. At 200 by 100 the pivot is (120, 26) and the shift is 20 right and 24 up.
    picture->setPosition(picture->x() + pivot.x - size.width / 2, picture->y() + pivot.y - size.height / 2);
    rise(picture);
    for (int beat = 0; beat < kBeats; ++beat) {
        const double start = 2 * DRAW_TIME * beat;
        // The swings alternate and fade: 1, -7/8, 6/8 and so on to -1/8. The width therefore goes
        // to 1.07 first and to about 0.94 next, with the height following 0.08 s later.
        const double strength = (beat % 2 == 0 ? 1.0 : -1.0) * (kBeats - beat) / kBeats;
        move(picture, DRAW_TIME).scaleXTo(1 + 0.07 * strength).ease(Ease::out).delay(start);
        move(picture, DRAW_TIME).scaleXTo(1).ease(Ease::in).delay(start + DRAW_TIME);
        move(picture, DRAW_TIME).scaleYTo(1 + 0.12 * strength).ease(Ease::out).delay(start + kVerticalLag);
        move(picture, DRAW_TIME).scaleYTo(1).ease(Ease::in).delay(start + kVerticalLag + DRAW_TIME);
    }
}

void enter(Image* picture, Entrance entrance) {
    picture->setAlpha(0);
    picture->setScale(0.6);
    switch (entrance) {
        case Entrance::pop: move(picture, POP_TIME).fadeTo(1).scaleTo(1).ease(Ease::outBack); break;
        case Entrance::spinCloser:
            picture->setScale(0.2);
            move(picture, POP_TIME).fadeTo(1).ease(Ease::out);
            move(picture, 1.5 * ROTATION_TIME).rotateTo(4 * kTurn).scaleTo(1.3);
            break;
        case Entrance::spinAway:
            move(picture, POP_TIME / 2).fadeTo(1).scaleTo(1).ease(Ease::inOut);
            move(picture, ROTATION_TIME).rotateTo(-2 * kTurn).scaleTo(0.4).ease(Ease::inOut).delay(POP_TIME / 2);
            break;
        case Entrance::spring: return spring(picture);
        case Entrance::wobble: return wobble(picture);
        case Entrance::snap:
            picture->setAlpha(0.8);
            picture->setScale(0.8);
            move(picture, POP_TIME / 2).fadeTo(1).scaleTo(1).ease(Ease::outBack);
            break;
        case Entrance::rise: return rise(picture);
    }
}

int depthOf(int layering, int pictures) {
    if (layering == 1) return 0;
    // Among four pictures, 1 gives index 0, -1 gives 2, -5 is held at 0, and 0 gives 4, on top.
    return layering < 0 ? std::max(0, pictures - 1 + layering) : pictures;
}

Ref<Image> placedPicture(const Value& step, std::string_view textureName) {
    const Ref<Image> picture = GlobalFunction::createImage(textureName, true);
    const double halfWidth = picture->width() / 2;
    picture->setName(std::string(textureName));
    picture->centerPivot();
    // Keeps a picture within the screen's width: one 200 wide on a screen of 640 is centred
    // between 100 and 540. One wider than the screen starts at the left edge. Downwards there is
    // no limit, since the page scrolls.
    picture->setPosition(std::max(halfWidth, std::min(step["x"].numberOr(0), Staging::screen().width - halfWidth)),
                         std::max(picture->height() / 2, step["y"].numberOr(0)));
    return picture;
}

}  // namespace

LayoutUICartoon& LayoutUICartoon::getOnlyExample() {
    return onePerStage<LayoutUICartoon>();
}

LayoutUICartoon::LayoutUICartoon() {
    Port<CartoonPages>::connect(this, this);
}

void LayoutUICartoon::show(const Value& step, std::string_view textureName, int end) {
    if (!mPage) mPage = add<Container>();
    // Each picture gets a holder of its own, because spring clips the parent and would otherwise
    // cut the whole page.
    const auto holder = make<Container>();
    const Ref<Image> picture = placedPicture(step, textureName);
    holder->addChild(picture);
    mPage->addChildAt(holder, depthOf(step["b"].integer(), mPage->numChildren()));
    if (!step["d"]) scrollTo(picture->y(), end);
    enter(picture, static_cast<Entrance>(step["t"].integer()));

    const double wait = step["n"].numberOr(0);
    const Size screen = Staging::screen();
    if (wait > 0) {
        overlay().guideLayer().guideClock().after(&mWait, wait, [this] { nextStep(); });
    } else if (wait < 0) {
        overlay().guideLayer().addShake(screen.width - kHandInset.x, screen.height - kHandInset.y, -wait);
    } else {
        nextStep();
    }
}

/// Up only, and no further than the page's end.
void LayoutUICartoon::scrollTo(double pictureY, int end) {
    const double height = Staging::screen().height;
    // Negative is up, and the larger value is the shorter way. With a height of 960, a page at 0,
    // a picture at 1500 and an end of 1800, -1020 gives way to -840.
    const double distance = std::max(std::trunc(height / 2 - pictureY - mPage->y()), height - end - mPage->y());
    if (distance < 0) move(mPage.get(), ROLL_TIME).yTo(mPage->y() + distance).ease(Ease::inOut);
}

void LayoutUICartoon::nextStep() {
    overlay().guideLayer().hideShake();
    // A tap may come before the timer; without the reset it would later take a second step.
    mWait.reset();
    overlay().guideLayer().nextStep();
}

void LayoutUICartoon::nextPage() {
    mWait.reset();
    // Before the first page, the comic is not on the layer yet.
    overlay().guideLayer().addChild(this);
    DisplayObject* black = add(GuideTools::newAllMask(0), {});
    move(black, CLAER_TIME / 2).fadeTo(1).onComplete(this, [this] { clearCartoon(); });
    move(black, CLAER_TIME / 2).fadeTo(0).delay(CLAER_TIME / 2).onComplete(this, [this] {
        // Cleared before nextGuide, which may already show the first picture of the new page. The
        // black goes with it.
        clear();
        guide().nextGuide();
    });
}

void LayoutUICartoon::clearCartoon() {
    // Takes the page alone, since the black above it still has to fade out.
    if (mPage) mPage->dispose();
}

void LayoutUICartoon::clear() {
    mWait.reset();
    disposeChildren();
}
