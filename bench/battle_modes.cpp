// Whole fights of the game's own modes, built as the game builds them, beside the arena fights of `battle_headless`.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "fight_training/game_fights.h"

namespace {

/// The same seeds as the arena's whole-fight lines go round.
constexpr int kRoundOfSeeds = 400;

[[gnu::noinline]] int playWholeFight(const GameFights& fights, GameFightKind kind, int seed) {
    const GameFight fight = fights.make(kind, seed);
    fight.battle->start(seed, fight.firstTeam);
    benchmark::DoNotOptimize(fight.battle->run());
    return fight.battle->actionCount();
}

void timeWholeFights(benchmark::State& state, GameFightKind (*kindOf)(int seed)) {
    const GameFights fights;
    int seed = 0;
    long actions = 0;
    for (auto _ : state) {
        seed = seed % kRoundOfSeeds + 1;
        actions += playWholeFight(fights, kindOf(seed), seed);
    }
    state.counters["actions"] = benchmark::Counter(static_cast<double>(actions), benchmark::Counter::kAvgIterations);
}

/// Whole stages of the campaign, bosses among them, on either difficulty in turn, with the player's team of one to five
/// heroes of any level and equipment, building the teams included.
void battle_stage_headless(benchmark::State& state) {
    timeWholeFights(state, [](int seed) { return seed % 2 ? GameFightKind::campaign : GameFightKind::hardCampaign; });
}
BENCHMARK(battle_stage_headless)->Unit(benchmark::kMicrosecond);
/// The stage fights of seeds 1 to 400 in every run, so that two builds' instruction counts compare (callgrind
/// collecting `playWholeFight`).
BENCHMARK(battle_stage_headless)
    ->Name("battle_stage_same_fights")
    ->Iterations(kRoundOfSeeds)
    ->Unit(benchmark::kMicrosecond);

/// Whole fights of every mode, in the shares that the game's players meet them.
void battle_game_headless(benchmark::State& state) {
    timeWholeFights(state, &GameFights::kindOf);
}
BENCHMARK(battle_game_headless)->Unit(benchmark::kMicrosecond);

/// How the 400 fights of that mix end, folded into `ends`, as `battle_same_ends` folds the arena's.
void battle_game_ends(benchmark::State& state) {
    const GameFights fights;
    std::uint64_t ends = 0;
    for (auto _ : state) {
        for (int seed = 1; seed <= kRoundOfSeeds; ++seed) {
            const GameFight fight = fights.make(seed);
            fight.battle->start(seed, fight.firstTeam);
            fight.battle->run();
            std::uint64_t end = 14695981039346656037u;
            const auto note = [&](std::int64_t number) {
                end = (end ^ static_cast<std::uint64_t>(number)) * 1099511628211u;
            };
            note(fight.battle->winner());
            note(fight.battle->combat().random().draws());
            for (const int team : {1, 2}) {
                for (const Fighter* fighter : fight.battle->field().getTeamList(team)) {
                    for (const int number : {fighter->hp(), fighter->line(), fighter->pos()}) note(number);
                }
            }
            ends = ends * 31 + end;
        }
    }
    state.counters["ends"] = static_cast<double>(ends >> 12);
}
BENCHMARK(battle_game_ends)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
