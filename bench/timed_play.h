#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "fight_training/arena_fights.h"

/// A fight's play, timed: its start and its actions together, and its actions alone.
struct TimedPlay {
    double seconds = 0;
    double runSeconds = 0;
    int actions = 0;
};

/// Plays the fight of teams `teams`, `size` a side, with the draws of `draws`, timing its play and not the building of
/// its teams.
inline TimedPlay timePlay(const ArenaFights& fights, int teams, int draws, int size) {
    const auto battle = fights.make(teams, size);
    const auto begun = std::chrono::steady_clock::now();
    battle->start(draws, 1);
    const auto started = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(battle->run());
    const auto ended = std::chrono::steady_clock::now();
    return {.seconds = std::chrono::duration<double>(ended - begun).count(),
            .runSeconds = std::chrono::duration<double>(ended - started).count(),
            .actions = battle->actionCount()};
}
