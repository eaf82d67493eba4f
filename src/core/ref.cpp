#include "core/ref.h"

#include <vector>

#include "core/log.h"
#include "core/prefetch.h"

namespace {

int liveObjects = 0;

/// How far ahead destroying asks for an object, and how many of its lines: enough for a container and a picture,
/// whatever their place in a line, which is all that destroying one reads of it.
constexpr std::size_t kFetchAhead = 8;
constexpr int kFetchedLines = 3;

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
    std::vector<RefCounted*>& objects = pending();
    while (!objects.empty()) {
        // A large tree let go at once waits here for each object's lines otherwise, at any size of tree.
        if (objects.size() > kFetchAhead) prefetchObject(objects[objects.size() - 1 - kFetchAhead], kFetchedLines);
        RefCounted* object = objects.back();
        objects.pop_back();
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
