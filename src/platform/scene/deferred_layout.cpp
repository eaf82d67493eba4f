#include "platform/scene/deferred_layout.h"

#include "core/log.h"

namespace {

/// Work that keeps deferring more work goes on at the next step instead of freezing this one.
constexpr int kMostRounds = 16;

std::vector<std::function<void()>> waiting;

}  // namespace

void deferLayout(const Owner* owner, std::function<void()> work) {
    waiting.emplace_back(whileAlive(owner, std::move(work)));
}

void runDeferredLayouts() {
    for (int round = 0; round < kMostRounds && !waiting.empty(); ++round) {
        for (const auto& work : std::exchange(waiting, {})) Log::guarded("layout", work);
    }
}
