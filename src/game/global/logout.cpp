#include "game/global/logout.h"

#include "core/log.h"

namespace Logout {

namespace {

std::multimap<Step, std::function<void()>>& resets() {
    static std::multimap<Step, std::function<void()>> registered;
    return registered;
}

}  // namespace

Reset::Reset(Step step, std::function<void()> action) {
    resets().emplace(step, std::move(action));
}

void run(Step first, Step last) {
    // One feature's failure must not leave the rest of the player's data behind.
    for (const auto& [step, action] : resets()) {
        if (step >= first && step <= last) Log::guarded("logout", action);
    }
}

}  // namespace Logout
