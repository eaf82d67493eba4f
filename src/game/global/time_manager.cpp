/*
 * Runs named callbacks from one shared timer and drops those whose owner has ended, stopping the
 * timer when none is left.
 */
#include "game/global/time_manager.h"

#include "core/clock.h"
#include "core/log.h"
#include "platform/scene/one_per_stage.h"

TimeManager& TimeManager::instance() {
    return onePerStage<TimeManager>();
}

void TimeManager::regsiter(const std::string& name, const Owner* owner, Tick tick) {
    dropEnded();
    mEntries.try_emplace(name, std::make_shared<Entry>(owner->lifetime(), std::move(tick)));
    mTimer.start();
}

void TimeManager::unregister(const std::string& name) {
    // Clearing the owner also reaches the copy that tickAll walks through, so a callback
    // unregistered by an earlier one is not called in that round.
    if (const auto found = mEntries.find(name); found != mEntries.end()) found->second->owner = {};
    dropEnded();
}

void TimeManager::tickAll() {
    const int seconds = cutToInt(Clock::steadyMs() / Clock::kSecondMs);
    // A copy, because callbacks may register or unregister names while the loop runs.
    const auto due = mEntries;
    for (const auto& named : due) {
        const Entry& entry = *named.second;
        if (entry.owner.alive()) Log::guarded(named.first, [&] { entry.tick(seconds); });
    }
    dropEnded();
}

void TimeManager::dropEnded() {
    std::erase_if(mEntries, [](const auto& named) { return !named.second->owner.alive(); });
    if (mEntries.empty()) mTimer.stop();
}
