#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "core/owner.h"

/// The base of shared-owned objects, which are made with `make` and held by `Ref`.
///
/// When the last `Ref` goes, the object waits for `releasePending` at the end of the frame, which disposes and
/// destroys it. So a plain pointer that is good at the start of a handler is good until the handler returns.
class RefCounted : public Owner {
public:
    /// Disposes and destroys every object that nothing holds. Never call it inside a dispatch.
    static void releasePending();
    /// How many such objects exist; tests use it to find leaks.
    static int liveCount() { return sLiveObjects; }

protected:
    RefCounted() { ++sLiveObjects; }
    ~RefCounted() override { --sLiveObjects; }

private:
    friend class RefBase;
    static inline int sLiveObjects = 0;

    template <class T, class... Arguments>
    friend auto make(Arguments&&... arguments);

    // The flag first, in the bytes left after the owner's state, so that the count fits beside them.
    bool mPending = false;
    /// Starts at 1 on behalf of `make`, so that a constructor may hand out references to its own object.
    int mReferences = 1;
};

/// The part of `Ref` that needs no knowledge of the type, which lets a member's type be merely declared.
class RefBase {
protected:
    RefBase() = default;
    explicit RefBase(const RefCounted* counted) noexcept : mCounted(const_cast<RefCounted*>(counted)) {
        if (mCounted) ++mCounted->mReferences;
    }
    RefBase(const RefBase& other) noexcept : RefBase(other.mCounted) {}
    RefBase(RefBase&& other) noexcept : mCounted(std::exchange(other.mCounted, nullptr)) {}
    // In the header, since a share is let go wherever one ends; only the last share goes further.
    ~RefBase() {
        if (mCounted && --mCounted->mReferences <= 0 && !mCounted->mPending) awaitRelease(mCounted);
    }

    RefCounted* mCounted = nullptr;

private:
    /// Puts an object that nothing holds any more on the list that `releasePending` goes through.
    static void awaitRelease(RefCounted* counted);
    [[gnu::noinline]] static void awaitReleaseGrowing(RefCounted* counted);
};

/// A share in an object. It converts to and from a plain pointer, so functions simply take pointers.
template <class T>
class Ref : RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(object), mObject(object) {}
    Ref(const Ref&) = default;
    Ref(Ref&& other) noexcept : RefBase(std::move(other)), mObject(std::exchange(other.mObject, nullptr)) {}
    template <class Derived>
    requires(!std::is_same_v<Derived, T> && std::is_convertible_v<Derived*, T*>) Ref(const Ref<Derived>& other)
        : Ref(other.get()) {}

    Ref& operator=(Ref other) noexcept {
        std::swap(mCounted, other.mCounted);
        std::swap(mObject, other.mObject);
        return *this;
    }

    T* get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    operator T*() const { return mObject; }

private:
    T* mObject = nullptr;
};

template <class T, class... Arguments>
auto make(Arguments&&... arguments) {
    Ref<T> made(new T(std::forward<Arguments>(arguments)...));
    --static_cast<RefCounted*>(made.get())->mReferences;
    return made;
}

template <class T>
Weak<T> weak(const Ref<T>& target) {
    return Weak<T>(target.get());
}

/// Disposes what a member holds, if anything, and empties the member. A display object also leaves its parent.
template <class T>
void discard(Ref<T>& held) {
    if (const Ref<T> object = std::exchange(held, nullptr)) object->dispose();
}
