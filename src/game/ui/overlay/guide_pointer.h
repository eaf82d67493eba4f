#pragma once

#include "platform/animation/animation_clock.h"
#include "platform/scene/container.h"

class Image;

/// A hand that nudges toward this object's position, over a pulsing ring.
class GuidePointer : public Container {
public:
    explicit GuidePointer(AnimationClock& clock);

    /// Starts its motions anew, and fades it in after the delay.
    void appear(double delay, bool hasClick, std::string_view handTexture);

protected:
    void onRemovedFromStage() override;

private:
    AnimationClock& mClock;
    Image* mRing;
    Image* mHand;
};

/// A dotted path with an arrowhead, along which a hand drags `repetitions` times.
Ref<Container> makeDragDemo(AnimationClock& clock, Point start, Point end, int repetitions);
