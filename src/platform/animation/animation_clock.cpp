/*
 * Moves a list of animations forward by the seconds it is handed, and builds delayed and repeated
 * calls on top of it. New entries go at the end, while a removal only empties a slot, so the
 * indexes hold when a callback changes the list in the middle of `advance`. The outermost
 * `advance` then closes the gaps. The clocks `main` and `system` are made on first use, and the
 * free functions at the end work on the main one.
 */
#include "platform/animation/animation_clock.h"

#include <algorithm>

#include "core/log.h"

namespace {

// Makes one call for each whole interval that has passed. It holds its owner weakly and ends
// itself on the first advance after the owner is gone.
class RepeatedCall : public Animation {
public:
    RepeatedCall(const Owner* owner, double seconds, std::function<void()> callback, int count)
        : mOwner(owner), mInterval(seconds), mCallback(std::move(callback)), mCallsLeft(count) {}

    void advance(double seconds) override {
        mTime += seconds;
        // One long step can owe several calls: an interval of 1 and a step of 2.5 give two, and
        // 0.5 is carried over. The owner and the disposal are checked before each call, because
        // the last one may have ended either.
        while (mOwner && !isDisposed() && !(mTime + kTimeTolerance < mInterval)) {
            mTime -= mInterval;
            // Ended first, so that the last call finds its timer stopped and may start it again.
            if (mCallsLeft > 0 && --mCallsLeft == 0) dispose();
            if (mCallback) mCallback();
            // An interval of zero would never leave the loop, so it gets one call for each
            // advance.
            if (!(mInterval > kTimeTolerance)) break;
        }
        if (!mOwner) dispose();
    }

    const Owner* subject() const override { return mOwner.get(); }

private:
    Weak<const Owner> mOwner;
    double mInterval;
    std::function<void()> mCallback;
    int mCallsLeft;
    double mTime = 0;
};

/// It has no subject, so that ending an object's tweens leaves the object playing.
class LinkedAnimation : public Animation {
public:
    LinkedAnimation(const Owner* owner, std::function<void(double)> advance)
        : mOwner(owner->lifetime()), mAdvance(std::move(advance)) {}

    void advance(double seconds) override { mOwner.alive() ? mAdvance(seconds) : dispose(); }

private:
    Lifetime mOwner;
    std::function<void(double)> mAdvance;
};

Ref<AnimationClock> mainClock;
Ref<AnimationClock> systemClock;

AnimationClock& madeOnDemand(Ref<AnimationClock>& clock) {
    if (!clock) clock = make<AnimationClock>();
    return *clock;
}

}  // namespace

AnimationClock& AnimationClock::main() {
    return madeOnDemand(mainClock);
}

AnimationClock& AnimationClock::system() {
    return madeOnDemand(systemClock);
}

void AnimationClock::releaseShared() {
    discard(mainClock);
    discard(systemClock);
}

void AnimationClock::add(Animation* animation) {
    if (!animation || isDisposed()) return;
    if (std::ranges::find(mAnimations, animation, &Ref<Animation>::get) == mAnimations.end()) {
        mAnimations.emplace_back(animation);
    }
}

void AnimationClock::remove(Animation* animation) {
    const auto found = std::ranges::find(mAnimations, animation, &Ref<Animation>::get);
    if (found != mAnimations.end()) *found = nullptr;
}

void AnimationClock::removeAllOf(const Owner* subject) {
    if (!subject) return;
    for (Ref<Animation>& animation : mAnimations) {
        if (animation && animation->subject() == subject) discard(animation);
    }
}

bool AnimationClock::hasAnyOf(const Owner* subject) const {
    // Disposed entries stay in the list until the next advance, so they are left out here.
    return subject && std::ranges::any_of(mAnimations, [subject](const Animation* animation) {
               return animation && !animation->isDisposed() && animation->subject() == subject;
           });
}

void AnimationClock::purge() {
    for (Ref<Animation>& animation : mAnimations) {
        // Tweens and calls end at once. A clock that ran on this one is only let go, and may be added again.
        if (animation && animation->subject()) animation->dispose();
        animation = nullptr;
    }
}

Tween& AnimationClock::tween(Owner* target, double seconds) {
    const Ref<Tween> made = make<Tween>(target, seconds);
    mAnimations.emplace_back(made);
    return *made;
}

Animation* AnimationClock::after(const Owner* owner, double seconds, std::function<void()> callback) {
    return every(owner, seconds, std::move(callback), 1);
}

Animation* AnimationClock::every(const Owner* owner, double seconds, std::function<void()> callback, int count) {
    return mAnimations.emplace_back(make<RepeatedCall>(owner, seconds, std::move(callback), count));
}

void AnimationClock::advance(double seconds) {
    // A callback may advance this same clock again. Only the outermost run may erase, since the
    // outer loop is still going by index.
    ++mAdvanceDepth;
    // What a callback adds waits for the next advance.
    const std::size_t count = mPaused ? 0 : mAnimations.size();
    seconds *= mTimeScale;
    for (std::size_t i = 0; i < count; ++i) {
        // Read by index each time, because a callback that adds may reallocate the list.
        Animation* animation = mAnimations[i];
        if (animation && !animation->isDisposed()) Log::guarded("animation", [&] { animation->advance(seconds); });
    }
    if (--mAdvanceDepth > 0) return;
    std::erase_if(mAnimations, [](const Animation* animation) { return !animation || animation->isDisposed(); });
}

void AnimationClock::onDispose() {
    purge();
    Animation::onDispose();
}

ClockLink::ClockLink(const Owner* owner, std::function<void(double)> advance)
    : mOwner(owner), mAdvance(std::move(advance)) {}

void ClockLink::join(AnimationClock* clock) {
    // Disposing the old entry stops it at once, without knowing which clock holds it; that clock
    // drops it on its next advance.
    if (mEntry) mEntry->dispose();
    if (!clock) return;
    const Ref<Animation> entry = make<LinkedAnimation>(mOwner, mAdvance);
    clock->add(entry);
    // The clock is what keeps the entry alive; this weak link does not.
    mEntry = entry.get();
}

Tween& tween(Owner* target, double seconds) {
    return AnimationClock::main().tween(target, seconds);
}

Animation* after(const Owner* owner, double seconds, std::function<void()> callback) {
    return AnimationClock::main().after(owner, seconds, std::move(callback));
}

Animation* every(const Owner* owner, double seconds, std::function<void()> callback, int count) {
    return AnimationClock::main().every(owner, seconds, std::move(callback), count);
}

void stopAnimationsOf(const Owner* subject) {
    // Timers on the system clock go on.
    AnimationClock::main().removeAllOf(subject);
}
