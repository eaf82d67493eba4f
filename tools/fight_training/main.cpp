// Plays a fixed set of the game's fights, so that the instrumented fight libraries it is linked with leave a profile of
// where a fight's time goes. The release build runs it and compiles the real libraries by that profile. The fights are
// drawn from their numbers alone, so the profile is the same on any machine.

#include <cstdio>

#include "fight_training/game_fights.h"

namespace {

/// Seeds of their own, so that the fights measured by the benchmarks are not the very ones trained on.
constexpr int kFirstSeed = 100001;
constexpr int kFights = 2400;

}  // namespace

int main() {
    const GameFights fights;
    long actions = 0;
    for (int seed = kFirstSeed; seed < kFirstSeed + kFights; ++seed) {
        const GameFight fight = fights.make(seed);
        fight.battle->start(seed, fight.firstTeam);
        fight.battle->run();
        actions += fight.battle->actionCount();
    }
    std::printf("%d fights, %ld actions\n", kFights, actions);
    return actions > 0 ? 0 : 1;
}
