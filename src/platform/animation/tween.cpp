/*
 * Runs tweens: a chain of setters records properties, timing and callbacks, and `advance` then
 * plays them. The time starts at 0, or below it for a delay, and the first advance past 0 calls
 * `begin`, which reads the starting values. After that `apply` sets every property from the eased
 * progress, until `complete` or the loss of the target ends the tween. Setters and callbacks may
 * run code that disposes the tween or its target, so `ended` is asked again between them.
 */
#include "platform/animation/tween.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "platform/scene/display_object.h"

namespace {

double cubic(double t) {
    return t * t * t;
}

// Dips below 0 before it rises: 0.5 gives about -0.088, and 1 gives 1.
double back(double t) {
    constexpr double kOvershoot = 1.70158;
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

// Swings that grow towards 1. The formula leaves a small remainder at 0, hence the test.
double elastic(double t) {
    constexpr double kPeriod = 0.3;
    if (t <= 0) return 0;
    return std::pow(2, 10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / kPeriod);
}

// Turns a curve that starts slowly into one that ends slowly: `cubic` gives 0.125 at 0.5, its
// mirror 0.875.
double mirrored(double (*curve)(double), double t) {
    return 1 - curve(1 - t);
}

double bothEnds(double (*curve)(double), double t) {
    return t < 0.5 ? curve(2 * t) / 2 : 0.5 + mirrored(curve, 2 * t - 1) / 2;
}

// An empty callback is passed on unwrapped, so that the tests before the calls still find it
// empty.
Tween::Callback bound(const Owner* owner, Tween::Callback callback) {
    return callback ? whileAlive(owner, std::move(callback)) : callback;
}

}  // namespace

double eased(Ease ease, double progress) {
    // Exact ends, whatever the curve; `apply` compares the share with 1 to land on the target
    // value.
    if (progress <= 0 || progress >= 1) return progress <= 0 ? 0 : 1;
    switch (ease) {
        case Ease::linear: return progress;
        case Ease::in: return cubic(progress);
        case Ease::out: return mirrored(cubic, progress);
        case Ease::inOut: return bothEnds(cubic, progress);
        case Ease::inBack: return back(progress);
        case Ease::outBack: return mirrored(back, progress);
        case Ease::inOutBack: return bothEnds(back, progress);
        case Ease::inElastic: return elastic(progress);
        case Ease::outElastic: return mirrored(elastic, progress);
    }
    return progress;
}

Ease easeNamed(std::string_view name) {
    constexpr std::pair<std::string_view, Ease> kNames[] = {
        {"easeIn", Ease::in},
        {"easeOut", Ease::out},
        {"easeInOut", Ease::inOut},
        {"easeInBack", Ease::inBack},
        {"easeOutBack", Ease::outBack},
        {"easeInOutBack", Ease::inOutBack},
        {"easeInElastic", Ease::inElastic},
        {"easeOutElastic", Ease::outElastic},
    };
    for (const auto& [known, ease] : kNames) {
        if (known == name) return ease;
    }
    return Ease::linear;
}

// A negative length counts as 0, which `advance` treats as a run that is over as soon as it
// starts.
Tween::Tween(Owner* target, double seconds) : mTarget(target), mSeconds(seconds > 0 ? seconds : 0) {}

Tween& Tween::moveTo(Point position) {
    return xTo(position.x).yTo(position.y);
}

Tween& Tween::xTo(double x) {
    return animateDisplay(&DisplayObject::x, &DisplayObject::setX, x);
}

Tween& Tween::yTo(double y) {
    return animateDisplay(&DisplayObject::y, &DisplayObject::setY, y);
}

Tween& Tween::scaleTo(double scale) {
    return scaleXTo(scale).scaleYTo(scale);
}

Tween& Tween::scaleXTo(double scale) {
    return animateDisplay(&DisplayObject::scaleX, &DisplayObject::setScaleX, scale);
}

Tween& Tween::scaleYTo(double scale) {
    return animateDisplay(&DisplayObject::scaleY, &DisplayObject::setScaleY, scale);
}

Tween& Tween::fadeTo(double alpha) {
    return animateDisplay(&DisplayObject::alpha, &DisplayObject::setAlpha, alpha);
}

Tween& Tween::rotateTo(double radians) {
    return animateDisplay(&DisplayObject::rotation, &DisplayObject::setRotation, radians);
}

Tween& Tween::tintTo(Tint tint) {
    DisplayObject* object = displayTarget();
    if (!object) return *this;
    for (const auto channel : {&Tint::red, &Tint::green, &Tint::blue}) {
        // Reads the blend anew each time and changes one channel, so the three properties do not
        // undo one another or other changes to the blend.
        const auto set = [=](double value) {
            Blend blend = object->blend();
            blend.tint.*channel = static_cast<float>(value);
            object->setBlend(blend);
        };
        animate([=] { return object->blend().tint.*channel; }, set, tint.*channel);
    }
    return *this;
}

// A target that is already gone gives null without a fault.
DisplayObject* Tween::displayTarget() const {
    auto* object = dynamic_cast<DisplayObject*>(mTarget.get());
    if (mTarget && !object) Log::fault("This tween needs a display object as its target");
    return object;
}

Tween& Tween::animateDisplay(double (DisplayObject::*get)() const, void (DisplayObject::*set)(double), double to) {
    DisplayObject* object = displayTarget();
    if (!object) return *this;
    // The bare pointer is used only after `ended` has found the target still there.
    return animate([=] { return (object->*get)(); }, [=](double value) { (object->*set)(value); }, to);
}

Tween& Tween::animate(std::function<double()> get, std::function<void(double)> set, double to) {
    // The 0 is a placeholder until `begin` reads the real start through `get`.
    mProperties.push_back({std::move(get), std::move(set), 0, to});
    return *this;
}

Tween& Tween::animate(double from, double to, std::function<void(double)> set) {
    // Without a getter, `begin` leaves the given start alone.
    mProperties.push_back({nullptr, std::move(set), from, to});
    return *this;
}

Tween& Tween::ease(Ease ease) {
    mEase = ease;
    return *this;
}

Tween& Tween::delay(double seconds) {
    // The delay is time still to pass before 0, so this replaces any time already counted.
    mTime = seconds > 0 ? -seconds : 0;
    return *this;
}

Tween& Tween::repeat(int count, double pauseSeconds) {
    mRuns = count;
    mRepeatPause = pauseSeconds;
    return *this;
}

Tween& Tween::reverse() {
    mReverses = true;
    return *this;
}

Tween& Tween::onStart(const Owner* owner, Callback callback) {
    mOnStart = bound(owner, std::move(callback));
    return *this;
}

Tween& Tween::onUpdate(const Owner* owner, Callback callback) {
    mOnUpdate = bound(owner, std::move(callback));
    return *this;
}

Tween& Tween::onRepeat(const Owner* owner, Callback callback) {
    mOnRepeat = bound(owner, std::move(callback));
    return *this;
}

Tween& Tween::onComplete(const Owner* owner, Callback callback) {
    mOnComplete = bound(owner, std::move(callback));
    return *this;
}

Tween& Tween::thenDispose() {
    mDisposesTarget = true;
    return *this;
}

// One call may finish several runs. With runs of 0.3 seconds, a pause of 0.1 and a step of 0.35,
// the first run ends at its full value and the time becomes -0.05, which is what remains of the
// pause.
void Tween::advance(double seconds) {
    mTime += seconds;
    while (!ended() && mTime > kTimeTolerance) {
        if (!mBegun) begin();
        // Holds for every run of zero length, so the division below never has a zero divisor.
        const bool runOver = mTime + kTimeTolerance >= mSeconds;
        apply(runOver ? 1 : mTime / mSeconds);
        if (!runOver || ended()) break;
        // The count is already 1 at the first comparison, so `mRuns` of 0 is not met and the runs
        // go on.
        if (++mRun == mRuns) return complete();

        // Subtracting, instead of starting again at 0, carries the surplus into the next run and
        // keeps the rhythm.
        mTime -= mSeconds + mRepeatPause;
        if (mOnRepeat) mOnRepeat();
        // With neither length nor pause the time would not shrink and the loop would not end, so
        // such a tween does one run per call.
        if (mSeconds + mRepeatPause <= 0) break;
    }
    if (!mTarget) dispose();
}

// The callback comes before the starting values are read, so changes that it makes to the target
// count. This happens once; later runs start from the same values.
void Tween::begin() {
    mBegun = true;
    if (mOnStart) mOnStart();
    for (Property& property : mProperties) {
        if (property.get && !ended()) property.from = property.get();
    }
}

void Tween::apply(double progress) {
    // Runs count from 0, so the odd ones go backward. Turning the progress round before easing
    // makes them retrace the same values.
    const double share = eased(mEase, mReverses && mRun % 2 == 1 ? 1 - progress : progress);
    for (const Property& property : mProperties) {
        // Uses `to` itself at the end, since the sum could miss it by a rounding error.
        if (!ended()) property.set(share == 1 ? property.to : property.from + (property.to - property.from) * share);
    }
    if (mOnUpdate && !ended()) mOnUpdate();
}

void Tween::complete() {
    // Comes first, so the tween already counts as ended while the callback runs. The callback may
    // dispose the target, which is why `mTarget` is tested after it.
    dispose();
    if (mOnComplete) mOnComplete();
    if (mDisposesTarget && mTarget) mTarget->dispose();
}
