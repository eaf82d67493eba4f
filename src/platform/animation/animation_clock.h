#pragma once

#include "platform/animation/tween.h"

/// Advances tweens, delayed calls and clips. Callbacks may add, remove and purge while it advances. A clock can run on
/// another clock; disposing anything on it stops that thing.
class AnimationClock : public Animation {
public:
    /// The clock that the host advances at every logic step.
    static AnimationClock& main();
    /// The same for timers and services, which purging or pausing the main clock must not stop.
    static AnimationClock& system();
    /// Ends both; the next use makes new ones.
    static void releaseShared();

    /// Holds the animation until that is disposed or removed. Adding it again changes nothing.
    void add(Animation* animation);
    void remove(Animation* animation);
    /// Ends every tween of a target and every delayed call of an owner.
    void removeAllOf(const Owner* subject);
    bool hasAnyOf(const Owner* subject) const;
    void purge();

    Tween& tween(Owner* target, double seconds);
    /// Calls once, unless the owner or the returned animation is disposed first.
    Animation* after(const Owner* owner, double seconds, std::function<void()> callback);
    /// Calls `count` times, or for ever when that is 0.
    Animation* every(const Owner* owner, double seconds, std::function<void()> callback, int count = 0);

    bool paused() const { return mPaused; }
    void setPaused(bool paused) { mPaused = paused; }
    double timeScale() const { return mTimeScale; }
    void setTimeScale(double scale) { mTimeScale = scale; }

    void advance(double seconds) override;

protected:
    void onDispose() override;

private:
    /// Null where one was removed, until the next advance closes the gaps.
    std::vector<Ref<Animation>> mAnimations;
    int mAdvanceDepth = 0;
    double mTimeScale = 1;
    bool mPaused = false;
};

/// A member that lets an object which is no `Animation` be advanced by one clock at a time, for as long as it lives.
class ClockLink {
public:
    ClockLink(const Owner* owner, std::function<void(double seconds)> advance);

    /// Null leaves the present clock.
    void join(AnimationClock* clock);

private:
    const Owner* mOwner;
    std::function<void(double)> mAdvance;
    Weak<Animation> mEntry;
};

/// The same on the main clock.
Tween& tween(Owner* target, double seconds);
Animation* after(const Owner* owner, double seconds, std::function<void()> callback);
Animation* every(const Owner* owner, double seconds, std::function<void()> callback, int count = 0);
void stopAnimationsOf(const Owner* subject);
