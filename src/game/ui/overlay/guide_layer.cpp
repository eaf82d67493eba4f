/*
 * Turns one guide record at a time into a mask, a pointer and a text, and moves the guide on by a
 * tap or a timer. addMaskAndStory ends the old step and builds the mask, then addMaskAndStory2
 * adds the text and starts to wait for taps, at once or after the delay. Both ways forward meet in
 * nextStep. Timers and taps hang on two scopes, which endStep resets so that nothing of an old
 * step fires into the new one.
 */
#include "game/ui/overlay/guide_layer.h"

#include <cmath>

#include "core/clock.h"
#include "game/global/player.h"
#include "game/ports/cartoon_pages.h"
#include "game/ports/guide.h"
#include "game/ui/overlay/guide_buttons.h"
#include "game/ui/overlay/guide_pointer.h"
#include "game/ui/overlay/hole_mask.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/overlay/staging.h"
#include "game/ui/overlay/story_bubble.h"
#include "game/ui/overlay/transmission_show.h"
#include "platform/scene/quad.h"

namespace {

constexpr double kVeilAlpha = 0.3;
/// A hasty second tap would skip a step unread.
constexpr double kTapGuardMs = 600;

GuideLayer::MaskType typeOf(const Value& step) {
    const int type = step["t"].integerOr(GuideLayer::kNoMask);
    // The range is checked before the cast, so the switch in addMask meets declared values alone:
    // a "t" of 7 is kTransmissionEnd, while 8 becomes kNoMask.
    const bool known = type >= GuideLayer::kAllMask && type <= GuideLayer::kTransmissionEnd;
    return known ? static_cast<GuideLayer::MaskType>(type) : GuideLayer::kNoMask;
}

Point pointOf(const Value& step, const char* x, const char* y) {
    return {step[x].numberOr(0), step[y].numberOr(0)};
}

Rect boxOf(const Value& step) {
    return {step["x"].numberOr(0), step["y"].numberOr(0), step["w"].numberOr(0), step["h"].numberOr(0)};
}

void popOpeningComets() {
    struct Comet {
        Point from, to;
        double scale, delay;
    };
    constexpr Comet kComets[] = {
        {{-0.2, 0.5}, {1.2, 0.5}, 1, 0},      {{1.2, 0.2}, {-0.2, 0.7}, 1.1, 0.3}, {{-0.2, 0.2}, {0.5, 1.2}, 1.7, 0.35},
        {{0.8, -0.2}, {-0.2, 1.2}, 1.3, 0.5}, {{0.2, -0.2}, {1.2, 0.5}, 1.5, 0.7}, {{0.6, 1.2}, {-0.2, 0.3}, 0.9, 1},
    };
    for (const Comet& comet : kComets) overlay().popEZ(comet.from, comet.to, -1, comet.scale, comet.delay);
}

}  // namespace

GuideLayer::GuideLayer() : mClock(make<AnimationClock>()) {}

GuideLayer::~GuideLayer() = default;

void GuideLayer::addMaskAndStory(const Value& step, bool isStory, bool isWait, double delay) {
    // This also cancels a text that the previous step still holds back, which would otherwise land
    // on the new one.
    endStep();
    overlay().show();
    const double alpha = isWait ? 0 : kVeilAlpha;
    // Such a veil has no text, timer or tap listener, so it stays until somebody replaces or
    // clears it.
    if (!step) return addVeil(alpha);

    const MaskType type = typeOf(step);
    addMask(step, type, alpha);
    // A lone pointer neither waits for taps nor brings the buttons.
    if (type == kPointerOnly) return;
    if (step["mx1"] && step["my1"]) {
        addChild(makeDragDemo(*mClock, Staging::wholePixels(pointOf(step, "mx1", "my1")),
                              Staging::wholePixels(pointOf(step, "mx2", "my2")), step["mt"].integer()));
    }
    if (delay <= 0) return addMaskAndStory2(step, isStory);
    // The record is captured by copy, because the caller's reference may be gone when the timer
    // fires.
    mClock->after(&mStepTimers, delay, [=, this] { addMaskAndStory2(step, isStory); });
}

void GuideLayer::addStory(const Value& line) {
    // The story flag keeps a line without a speaker from counting as a narration, which would end
    // by itself.
    addMaskAndStory(Value::object({{"yy", Staging::screen().height}, {"s", line[1]}, {"i", line[0]}}), true);
}

void GuideLayer::addCartoon(const Value& step, std::string_view res, int end) {
    // endStep is not called here, since earlier panels must stay. The old tap listener still has
    // to go, or each panel would add another.
    mTaps.reset();
    overlay().show();
    if (!mVeil) addVeil(0);
    addChild(cartoonPages().view());
    cartoonPages().show(step, res, end);
    listenForTaps();
    addNextSkip();
}

// The pointer, the buttons and the comic are taken out first, because the loop disposes what is
// left. They are needed again in later steps. A running transmission stays in place across steps
// until it is ended or cleared.
void GuideLayer::endStep() {
    mStepTimers.reset();
    mTaps.reset();
    removeChild(mPointer);
    removeChild(mButtons);
    removeChild(cartoonPages().view());
    for (DisplayObject* child : children()) {
        if (child != mTransmission) child->dispose();
    }
}

void GuideLayer::addVeil(double alpha) {
    const auto veil = make<Quad>(Staging::screen().width, Staging::screen().height, 0x000000, alpha);
    addChildAt(veil, 0);
    // The child list owns the veil. The weak reference empties when endStep disposes it, and steps
    // with a hole leave it empty.
    mVeil = veil.get();
}

void GuideLayer::addMask(const Value& step, MaskType type, double alpha) {
    const Rect box = boxOf(step);
    const double r = step["r"].numberOr(0);
    const Point middle = Staging::wholePixels(box.center());
    const auto addHole = [this](const Ref<HoleMask>& mask) {
        addChildAt(mask, 0);
        // A pop-up that grows or shrinks carries other buttons past the hole, which would lead away from the guide.
        constexpr double kPopUpMotionSeconds = 0.25;
        // Added at the bottom after the mask, the shutter lies under it and catches the touches
        // that an open hole lets through. Its timer is tied to the shutter itself, so it ends
        // early if the step does.
        const auto shutter = make<Quad>(Staging::screen().width, Staging::screen().height, 0x000000, 0);
        addChildAt(shutter, 0);
        mClock->after(shutter, kPopUpMotionSeconds, [shutter = shutter.get()] { shutter->dispose(); });
    };
    switch (type) {
        case kNoMask: return addVeil(0);
        case kAllMask: return addVeil(alpha);
        case kPointerOnly: return addShake(middle.x, middle.y);
        case kOpenCircle:
        case kCircle:
            // A centre of (100, 200) with r = 40 gives a box from (60, 160), 80 wide and high.
            // With a corner radius of 40 that is a circle.
            addHole(make<HoleMask>(Rect{box.x - r, box.y - r, 2 * r, 2 * r}, r, alpha, type == kOpenCircle));
            if (type == kOpenCircle) addShake(box.x, box.y);
            return;
        case kOpenRect:
        case kRect:
            addHole(make<HoleMask>(box, r / 2, alpha, type == kOpenRect));
            // With a drag demonstration the moving hand already shows where to touch, so the
            // pointer is left out.
            if (type == kOpenRect && !step["mx1"]) addShake(middle.x, middle.y);
            return;
        case kTransmissionStart:
            addVeil(alpha);
            // A show that is still running is dropped before a new one starts. The new one
            // outlives this step and goes on behind the following ones.
            discard(mTransmission);
            mTransmission = add<TransmissionShow>(*mClock);
            mClock->after(&mStepTimers, TransmissionShow::kSeconds, [this] { nextStep(); });
            return;
        case kTransmissionEnd: addVeil(alpha); return removeTransmission();
    }
}

void GuideLayer::removeTransmission() {
    // Without a show, the step waits for a tap.
    if (!mTransmission) return;
    constexpr double kFadeSeconds = TransmissionShow::TRANSMISSION_SPEED / 2;
    // Emptying the member gives the show up to its tween. Should a tap bring the next step before
    // the fade is over, endStep disposes it like any other child.
    mClock->tween(std::exchange(mTransmission, nullptr), kFadeSeconds).fadeTo(0).ease(Ease::inOut).thenDispose();
    mClock->after(&mStepTimers, kFadeSeconds, [this] { nextStep(); });
}

void GuideLayer::addMaskAndStory2(const Value& step, bool isStory) {
    // A screen may have come to the front during the delay.
    overlay().show();
    if (step["s"]) addText(step, isStory);
    const MaskType type = typeOf(step);
    // The two open holes wait for the guided screen, and the start of a transmission for its
    // timer. A tap must not move these steps on.
    if (type != kOpenCircle && type != kOpenRect && type != kTransmissionStart) {
        listenForTaps();
        if (StoryBubble::isOpening(step)) popOpeningComets();
        if (!step["i"] && mVeil) mVeil->setVisible(false);
    }
    addNextSkip();
}

void GuideLayer::addText(const Value& step, bool isStory) {
    const bool isNarration = !step["i"] && !isStory;
    add<StoryBubble>(*mClock, step, isNarration);
    // A tap may end the narration sooner. nextStep then drops this timer, so the guide does not
    // move twice.
    if (isNarration) mClock->after(&mStepTimers, StoryBubble::kNarrationSeconds, [this] { nextStep(); });
}

void GuideLayer::addShake(double x, double y, double delay, bool hasClick, std::string_view id) {
    if (!mPointer) mPointer = make<GuidePointer>(*mClock);
    // The position has to be set before appear, which reads it to decide from which side the hand
    // comes.
    add(mPointer, {x, y})->appear(delay, hasClick, id);
}

void GuideLayer::hideShake() {
    if (mPointer) mPointer->setVisible(false);
}

void GuideLayer::listenForTaps() {
    // Starting the guard here keeps the tap that ended the last step from ending this one too. The
    // listener sits on the parent, so this layer must already have been added to one.
    mLastTimeMs = Clock::wallMs();
    parent()->on(Events::kTouch, &mTaps, [this](const TouchEvent& touch) { onTouch(touch); });
}

void GuideLayer::onTouch(const TouchEvent& touch) {
    if (!touch.ended() || touch.position.y <= 0 || (mButtons && mButtons->contains(touch.touched()))) return;
    // The absolute value matters when the device's clock is set back: an hour gives -3600000 ms,
    // which would otherwise block taps until the clock had caught up.
    if (std::abs(Clock::wallMs() - mLastTimeMs) <= kTapGuardMs) return;
    mLastTimeMs = Clock::wallMs();
    const DisplayObject* comic = cartoonPages().view();
    // While the comic is on stage, a tap goes to its panels instead of the guide.
    comic && comic->isOnStage() ? cartoonPages().nextStep() : nextStep();
}

void GuideLayer::nextStep() {
    mStepTimers.reset();
    guide().nextGuideStep();
}

void GuideLayer::addNextSkip() {
    if (!GuideButtons::wanted()) return;
    if (!mButtons) mButtons = make<GuideButtons>();
    mButtons->refresh();
    // Added last, the buttons lie above the mask and the text.
    addChild(mButtons);
}

void GuideLayer::clear() {
    endStep();
    // endStep has merely detached the pointer and the buttons, so they are disposed here.
    discard(mPointer);
    discard(mButtons);
    discard(mTransmission);
    mClock->purge();
    if (GlobalData::$currentGuide == "B") addNextSkip();
}

void GuideLayer::onDispose() {
    // This detaches the comic's view, which belongs to the comic pages and must not be disposed
    // along with this layer's children.
    endStep();
    mClock->dispose();
    Container::onDispose();
}
