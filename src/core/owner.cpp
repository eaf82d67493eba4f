#include "core/owner.h"

void Lifetime::letGo(Flag* flag) noexcept {
    if (flag->shares.fetch_sub(1, std::memory_order_acq_rel) == 1) delete flag;
}

Owner::~Owner() {
    endBindings();
}

void Owner::dispose() {
    if (mState != State::alive) return;
    mState = State::disposing;
    onDispose();
    mState = State::disposed;
    endBindings();
}

Lifetime Owner::lifetime() const {
    // Most display objects never own a binding, so the flag is made on demand.
    if (!mLifetime.mFlag && !isDisposed()) mLifetime.mFlag = new Lifetime::Flag;
    return mLifetime;
}

Owner* Owner::forever() {
    static Owner program;
    return &program;
}

void Owner::endLifetime() {
    mLifetime.mFlag->alive = false;
    mLifetime = {};
}
