#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/ref.h"
#include "platform/scene/geometry.h"

class DisplayObject;

/// Sixty steps of a sixtieth do not add up to exactly one second; a moment this close counts as reached.
inline constexpr double kTimeTolerance = 1e-7;

/// Something that an `AnimationClock` advances until it is disposed.
class Animation : public RefCounted {
public:
    virtual void advance(double seconds) = 0;
    /// What `AnimationClock::removeAllOf` knows it by.
    virtual const Owner* subject() const { return nullptr; }
};

enum class Ease { linear, in, out, inOut, inBack, outBack, inOutBack, inElastic, outElastic };

/// Maps progress from 0 to 1 onto the eased progress.
double eased(Ease ease, double progress);
/// For the names in data: "easeIn", "easeOutBack" and so on. Any other is linear.
Ease easeNamed(std::string_view name);

/// Moves properties from the values they have when its delay ends to the ones given. It ends silently with its target.
///
///     tween(card, 0.3).moveTo({20, 40}).fadeTo(0).ease(Ease::out).onComplete(this, [this] { deal(); });
class Tween : public Animation {
public:
    using Callback = std::function<void()>;

    Tween(Owner* target, double seconds);

    /// For a target that is a display object.
    Tween& moveTo(Point position);
    Tween& xTo(double x);
    Tween& yTo(double y);
    Tween& scaleTo(double scale);
    Tween& scaleXTo(double scale);
    Tween& scaleYTo(double scale);
    Tween& fadeTo(double alpha);
    Tween& rotateTo(double radians);
    /// Moves the tint of its blend, which colours everything in it.
    Tween& tintTo(Tint tint);
    /// Any other property.
    Tween& animate(std::function<double()> get, std::function<void(double)> set, double to);
    Tween& animate(double from, double to, std::function<void(double)> set);

    Tween& ease(Ease ease);
    Tween& delay(double seconds);
    /// How many times it runs in all; 0 is for ever.
    Tween& repeat(int count, double pauseSeconds = 0);
    /// Every second run goes backward.
    Tween& reverse();

    /// A callback is skipped once its owner is disposed.
    Tween& onStart(const Owner* owner, Callback callback);
    Tween& onUpdate(const Owner* owner, Callback callback);
    Tween& onRepeat(const Owner* owner, Callback callback);
    Tween& onComplete(const Owner* owner, Callback callback);
    /// Disposes the target when the tween completes.
    Tween& thenDispose();

    void advance(double seconds) override;
    const Owner* subject() const override { return mTarget.get(); }

private:
    struct Property {
        std::function<double()> get;
        std::function<void(double)> set;
        double from = 0;
        double to = 0;
    };

    Tween& animateDisplay(double (DisplayObject::*get)() const, void (DisplayObject::*set)(double), double to);
    /// Null, and a logged fault, for any other living target.
    DisplayObject* displayTarget() const;
    void begin();
    void apply(double progress);
    void complete();
    bool ended() const { return isDisposed() || !mTarget; }

    Weak<Owner> mTarget;
    std::vector<Property> mProperties;
    Callback mOnStart, mOnUpdate, mOnRepeat, mOnComplete;
    double mSeconds;
    /// Below 0 during a delay or a pause between runs.
    double mTime = 0;
    double mRepeatPause = 0;
    int mRuns = 1;
    int mRun = 0;
    Ease mEase = Ease::linear;
    bool mBegun = false;
    bool mReverses = false;
    bool mDisposesTarget = false;
};
