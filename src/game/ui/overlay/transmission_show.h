#pragma once

#include "platform/animation/animation_clock.h"
#include "platform/scene/container.h"

/// A scene of the opening guide: three donors pass their stars to one hero, who rises from five stars to six while
/// they fall to two. It begins when it is made.
class TransmissionShow : public Container {
public:
    /// Every time of the show is a multiple of this many seconds.
    static constexpr double TRANSMISSION_SPEED = 0.5;
    static constexpr double kSeconds = 8 * TRANSMISSION_SPEED;

    explicit TransmissionShow(AnimationClock& clock);

private:
    void addReceiver();
    void addDonor(int index);
    void addBeams(int index, Point donor);
    void blinkTwice(DisplayObject* glow, double first, double second);
    /// `length` and `start` count in the show's unit.
    Tween& units(DisplayObject* target, double length, double start);

    AnimationClock& mClock;
};
