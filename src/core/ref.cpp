#include "core/ref.h"

#include <vector>

#include "core/log.h"

namespace {

int liveObjects = 0;

std::vector<RefCounted*>& pending() {
    // Never destroyed, because static references are still being dropped while the program exits.
    static auto& objects = *new std::vector<RefCounted*>;
    return objects;
}

}  // namespace

RefCounted::RefCounted() {
    ++liveObjects;
}

RefCounted::~RefCounted() {
    --liveObjects;
}

void RefCounted::releasePending() {
    while (!pending().empty()) {
        RefCounted* object = pending().back();
        pending().pop_back();
        // Most were disposed already, as their parent was.
        if (object->mReferences == 0 && !object->isDisposed()) {
            Log::guarded("dispose", [object] { object->dispose(); });
        }
        // Something may have taken hold of it again, before or during its disposal.
        object->mPending = false;
        if (object->mReferences == 0) delete object;
    }
}

int RefCounted::liveCount() {
    return liveObjects;
}

RefBase::RefBase(const RefCounted* counted) noexcept : mCounted(const_cast<RefCounted*>(counted)) {
    if (mCounted) ++mCounted->mReferences;
}

RefBase::~RefBase() {
    if (!mCounted || --mCounted->mReferences > 0 || mCounted->mPending) return;
    mCounted->mPending = true;
    pending().push_back(mCounted);
}
