#pragma once

#include "platform/animation/animation_clock.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/display_object.h"

/// Shows a skeleton: its rest pose until an animation is played. It runs on the main clock unless given another, and
/// dispatches `Events::kComplete` when an animation that does not loop has ended.
class Armature : public DisplayObject {
public:
    explicit Armature(std::shared_ptr<const Skeleton> skeleton);

    /// Plays the named animation, or else the first, from its start. False when there is none.
    bool play(std::string_view animation = {});
    void pause() { mPlaying = false; }
    void resume();
    bool isPlaying() const { return mPlaying; }
    void setTimeScale(double scale) { mTimeScale = scale; }

    /// Null takes it off any clock; `advance` still moves it.
    void setClock(AnimationClock* clock) { mClock.join(clock); }
    void advance(double seconds);

    Rect localBounds() const override;
    void draw(Painter& painter) override;

private:
    /// A bone as it stands now, with what its parents do to it.
    struct Placed {
        Matrix joint;
        Matrix imagePlacement;
        Skeleton::Pose pose;
    };

    std::vector<Placed> placeBones() const;

    std::shared_ptr<const Skeleton> mSkeleton;
    const Skeleton::Motion* mMotion = nullptr;
    double mTime = 0;
    double mTimeScale = 1;
    bool mPlaying = false;
    ClockLink mClock;
};
