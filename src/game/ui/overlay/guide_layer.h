#pragma once

#include <limits>

#include "platform/animation/animation_clock.h"
#include "platform/scene/container.h"

class GuideButtons;
class GuidePointer;
class TransmissionShow;

/// The upper layer of the overlay, which shows one step of a guide at a time: a veil with or without a hole, the
/// pointer, a drag demonstration and a speech bubble. A step is a record of the "guide" table:
///
/// | key | meaning |
/// |---|---|
/// | t | the `MaskType`; without one, an invisible veil |
/// | x, y, r; w, h | a circle's centre and radius; a rectangle's corner, size and rounding |
/// | s | the text, or its message id |
/// | i | the speaker; a leading "-" puts it on the left. A text without one is a narration, which ends by itself |
/// | yy | the middle of the bubble, when it is not to stand at the bottom |
/// | mx1, my1, mx2, my2, mt | a drag from one point to another, and how often the hand shows it |
class GuideLayer : public Container {
public:
    enum MaskType {
        kNoMask = -1,
        kAllMask,
        /// Touches pass through these two holes, and the guided screen moves the guide on.
        kOpenCircle,
        kOpenRect,
        kCircle,
        kRect,
        kPointerOnly,
        kTransmissionStart,
        kTransmissionEnd,
    };

    GuideLayer();
    ~GuideLayer() override;

    /// Everything on this layer runs on it.
    AnimationClock& guideClock() const { return *mClock; }

    /// Replaces the step that is shown. Without a record there is only a veil, which `isWait` makes invisible. `delay`
    /// holds back the text and the taps.
    void addMaskAndStory(const Value& step = {}, bool isStory = false, bool isWait = false, double delay = 0);
    /// A line of a story: [speaker, text].
    void addStory(const Value& line);
    /// Adds a panel to the comic page, and leaves what is shown.
    void addCartoon(const Value& step, std::string_view res, int end = std::numeric_limits<int>::max());

    /// Fades the pointing hand in, with a pulsing ring when `hasClick`.
    void addShake(double x, double y, double delay = 0.4, bool hasClick = true, std::string_view id = "guideMouse");
    void hideShake();

    /// Ends the step's timers, and asks the guide for the next one.
    void nextStep();
    /// Disposes everything but the comic. Screens call the overlay's `clear`.
    void clear();

protected:
    void onDispose() override;

private:
    void endStep();
    void addVeil(double alpha);
    void addMask(const Value& step, MaskType type, double alpha);
    void addMaskAndStory2(const Value& step, bool isStory);
    void addText(const Value& step, bool isStory);
    void listenForTaps();
    void onTouch(const TouchEvent& touch);
    void removeTransmission();
    void addNextSkip();

    Ref<AnimationClock> mClock;
    /// These outlast the steps.
    Ref<GuidePointer> mPointer;
    Ref<GuideButtons> mButtons;
    Ref<TransmissionShow> mTransmission;
    Weak<DisplayObject> mVeil;
    Scope mStepTimers;
    Scope mTaps;
    /// When the last tap counted, or the step began to wait for one.
    double mLastTimeMs = 0;
};
