#pragma once

#include "platform/scene/stage.h"

/// The one `T` of the running game. It is made on first use, and again after it has been disposed. The stage holds it,
/// shown or not, and disposes it at its own end, so that nothing is left over from one run to the next.
template <class T>
T& onePerStage() {
    static Weak<T> instance;
    if (!instance) {
        const Ref<T> made = make<T>();
        instance = made.get();
        if (Stage* stage = Stage::current()) stage->on(Events::kRemovedFromStage, made, [made] { made->dispose(); });
    }
    return *instance.get();
}
