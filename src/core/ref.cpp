#include "core/ref.h"

#include <vector>

#include "core/log.h"
#include "core/prefetch.h"

namespace {

/// How far ahead destroying asks for an object, and how many of its lines: enough for a container and a picture,
/// whatever their place in a line, which is all that destroying one reads of it.
constexpr std::size_t kFetchAhead = 8;
constexpr int kFetchedLines = 3;

/// Constant-initialised, so that reaching it takes no check, and never destroyed, because static references are
/// still being dropped while the program exits.
union Pending {
    constexpr Pending() : objects() {}
    ~Pending() {}
    std::vector<RefCounted*> objects;
};
constinit Pending waiting;

std::vector<RefCounted*>& pending() {
    return waiting.objects;
}

}  // namespace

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

void RefBase::awaitRelease(RefCounted* counted) {
    counted->mPending = true;
    std::vector<RefCounted*>& objects = pending();
    // The list keeps its room from frame to frame, so that a tree let go at once only seldom grows it.
    if (objects.size() == objects.capacity()) return awaitReleaseGrowing(counted);
    objects.push_back(counted);
}

void RefBase::awaitReleaseGrowing(RefCounted* counted) {
    pending().push_back(counted);
}
