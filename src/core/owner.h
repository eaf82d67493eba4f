#pragma once

#include <atomic>
#include <utility>

/// Tells whether an `Owner` is still there. It may outlive the owner.
///
/// One pointer to a flag that its copies share, so that every owner stays small: most owners never make the flag.
class Lifetime {
public:
    /// A lifetime that has already ended.
    Lifetime() = default;
    Lifetime(const Lifetime& other) noexcept : mFlag(other.mFlag) {
        if (mFlag) mFlag->shares.fetch_add(1, std::memory_order_relaxed);
    }
    Lifetime(Lifetime&& other) noexcept : mFlag(std::exchange(other.mFlag, nullptr)) {}
    Lifetime& operator=(Lifetime other) noexcept {
        std::swap(mFlag, other.mFlag);
        return *this;
    }
    ~Lifetime() {
        if (mFlag) letGo(mFlag);
    }

    bool alive() const { return mFlag && mFlag->alive; }
    /// True when both watch the same owner.
    bool operator==(const Lifetime& other) const { return mFlag == other.mFlag; }

private:
    friend class Owner;
    struct Flag {
        std::atomic<int> shares{1};
        bool alive = true;
    };
    static void letGo(Flag* flag) noexcept;

    Flag* mFlag = nullptr;
};

/// Something that listeners, timers and tweens are bound to. They all end when it is disposed or destroyed, so their
/// callbacks may capture `this` without further thought.
class Owner {
public:
    Owner() = default;
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    virtual ~Owner();

    /// Ends the owner's working life. It is not destruction: members stay valid, and a second call does nothing.
    void dispose();
    bool isDisposed() const { return mState == State::disposed; }
    Lifetime lifetime() const;

    /// The owner of what lasts as long as the program.
    static Owner* forever();

protected:
    /// Runs once, while the owner's listeners still work. An override ends by calling its base's.
    virtual void onDispose() {}
    /// Ends everything bound so far, while the owner itself lives on.
    void endBindings() {
        // Most owners never made a flag, and every owner comes here twice: as it is disposed and as it is destroyed.
        if (mLifetime.mFlag) endLifetime();
    }

private:
    void endLifetime();

    enum class State : unsigned char { alive, disposing, disposed };
    // The state last, so that a derived class's small fields fill the bytes after it.
    mutable Lifetime mLifetime;
    State mState = State::alive;
};

/// An owner for a group of listeners, timers and tweens that end together, and that can be used again afterwards.
class Scope : public Owner {
public:
    void reset() { endBindings(); }
};

/// A link that does not keep its target, and reads as null once the target is disposed or destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) : mTarget(target), mLifetime(target ? target->lifetime() : Lifetime()) {}

    T* get() const { return mLifetime.alive() ? mTarget : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

    /// For display objects: the target while it is being shown, else null.
    T* ifOnStage() const {
        T* target = get();
        return target && target->isOnStage() ? target : nullptr;
    }

private:
    T* mTarget = nullptr;
    Lifetime mLifetime;
};

template <class T>
Weak<T> weak(T* target) {
    return Weak<T>(target);
}

/// A callback that does nothing once its owner is gone: `popAlert(text, whileAlive(this, [this] { sell(); }))`.
template <class Callback>
auto whileAlive(const Owner* owner, Callback callback) {
    return [lifetime = owner->lifetime(), callback = std::move(callback)]<class... Arguments>(Arguments&&... arguments)
               -> decltype(void(std::declval<const Callback&>()(std::forward<Arguments>(arguments)...))) {
        if (lifetime.alive()) callback(std::forward<Arguments>(arguments)...);
    };
}
