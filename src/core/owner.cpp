#include "core/owner.h"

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
    if (!mLifetime.mAlive && !isDisposed()) mLifetime.mAlive = std::make_shared<bool>(true);
    return mLifetime;
}

Owner* Owner::forever() {
    static Owner program;
    return &program;
}

void Owner::endBindings() {
    // Most owners never made a flag, and every owner comes here twice: as it is disposed and as it is destroyed.
    if (!mLifetime.mAlive) return;
    *mLifetime.mAlive = false;
    mLifetime.mAlive.reset();
}
