// Plays a fixed set of arena fights of every size, so that the instrumented fight libraries it is linked with leave a
// profile of where a fight's time goes. The release build runs it and compiles the real libraries by that profile.
// The fights are drawn from their numbers alone, so the profile is the same on any machine.

#include <cstdio>

#include "fight_training/arena_fights.h"

namespace {

/// Seeds of their own, so that the fights measured by the benchmarks are not the very ones trained on.
constexpr int kFirstSeed = 100001;
constexpr int kFightsOfEachSize = 300;
constexpr int kLargestTeam = 6;

}  // namespace

int main() {
    const ArenaFights fights;
    long actions = 0;
    for (int size = 1; size <= kLargestTeam; ++size) {
        for (int seed = kFirstSeed; seed < kFirstSeed + kFightsOfEachSize; ++seed) {
            const auto battle = fights.make(seed, size);
            battle->start(seed, 1 + seed % 2);
            battle->run();
            actions += battle->actionCount();
        }
    }
    std::printf("%d fights, %ld actions\n", kLargestTeam * kFightsOfEachSize, actions);
    return actions > 0 ? 0 : 1;
}
