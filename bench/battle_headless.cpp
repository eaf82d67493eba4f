#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "fight_training/arena_fights.h"
#include "timed_play.h"

namespace {

struct Played {
    int rounds;
    int actions;
};

/// The winner, the draws, and every fighter's hit points, lane and place at the end, folded together.
std::uint64_t foldEnd(Battle& battle) {
    std::uint64_t end = 14695981039346656037u;
    const auto note = [&](std::int64_t number) { end = (end ^ static_cast<std::uint64_t>(number)) * 1099511628211u; };
    note(battle.winner());
    note(battle.combat().random().draws());
    for (const int team : {1, 2}) {
        for (const Fighter* fighter : battle.field().getTeamList(team)) {
            for (const int number : {fighter->hp(), fighter->line(), fighter->pos()}) note(number);
        }
    }
    return end;
}

/// One whole fight, from building the teams to freeing them: the function that a profile of `battle_headless` should
/// count (callgrind's `--toggle-collect`).
[[gnu::noinline]] Played playWholeFight(const ArenaFights& fights, int seed, int size = 5) {
    const auto battle = fights.make(seed, size);
    battle->start(seed, 1);
    benchmark::DoNotOptimize(battle->run());
    return {battle->roundNum() + 1, battle->actionCount()};
}

/// The fights that the whole-fight lines go round: seeds 1 to 400, so that a run of any length plays the same fights
/// as `battle_same_fights` does, in the same proportions.
constexpr int kRoundOfSeeds = 400;

int nextSeed(int seed) {
    return seed % kRoundOfSeeds + 1;
}

/// Whole arena fights of five against five, with skills and talents, building the teams included.
void battle_headless(benchmark::State& state) {
    const ArenaFights fights;
    int seed = 0;
    int rounds = 0;
    int actions = 0;
    for (auto _ : state) {
        seed = nextSeed(seed);
        const Played played = playWholeFight(fights, seed);
        rounds += played.rounds;
        actions += played.actions;
    }
    state.counters["rounds"] = benchmark::Counter(rounds, benchmark::Counter::kAvgIterations);
    state.counters["actions"] = benchmark::Counter(actions, benchmark::Counter::kAvgIterations);
}
BENCHMARK(battle_headless)->Unit(benchmark::kMicrosecond);

/// Building the teams of those fights and freeing them, without playing: the part of `battle_headless` that is not
/// play.
void battle_teams_built(benchmark::State& state) {
    const ArenaFights fights;
    int seed = 0;
    for (auto _ : state) {
        seed = nextSeed(seed);
        benchmark::DoNotOptimize(fights.make(seed, 5));
    }
}
BENCHMARK(battle_teams_built)->Unit(benchmark::kMicrosecond);

/// Counts the fighters that attacks reach: each is one strike, dodged or not.
class StrikeCounter : public BattleObserver {
public:
    void targetReached(const Fighter&, Reach) override { ++strikes; }
    long strikes = 0;
};

/// What a fight's play cannot go below: its strikes, each the rules' own arithmetic in the server's order (the miss
/// and critical chances over four boosted statistics, the cuts through counters, defence, toughness and talents, and
/// the hit points taken), with nothing around them. The time is one fighter's own attack on one living enemy, again
/// and again with its hit points given back, so that both stay in the caches and nothing is searched, moved or
/// ended. `strikes_an_action` and `actions` are counted over the fights of seeds 1 to 400 of `range(0)` against as
/// many, which `battle_same_fights` plays; `action_floor_ns` is the time of an action's strikes, and
/// `play_floor_us` of a fight's.
void battle_strike_floor(benchmark::State& state) {
    const ArenaFights fights;
    const int size = static_cast<int>(state.range(0));
    constexpr int kCountedFights = 400;
    long actions = 0;
    StrikeCounter counter;
    for (int seed = 1; seed <= kCountedFights; ++seed) {
        const auto battle = fights.make(seed, size, &counter);
        battle->start(seed, 1);
        battle->run();
        actions += battle->actionCount();
    }
    const auto battle = fights.make(1, size);
    battle->start(1, 1);
    Fighter& attacker = *battle->field().getTeamList(1).front();
    Fighter& target = *battle->field().getTeamList(2).front();
    const Fighters targets{&target};
    const Attack own;
    const auto begun = std::chrono::steady_clock::now();
    for (auto _ : state) {
        target.setHp(target.hpMax);
        benchmark::DoNotOptimize(battle->combat().attackAimList(attacker, targets, own));
    }
    const std::chrono::duration<double, std::nano> struck = std::chrono::steady_clock::now() - begun;
    const double strikeNs = struck.count() / static_cast<double>(state.iterations());
    const double strikesAnAction = static_cast<double>(counter.strikes) / static_cast<double>(actions);
    state.counters["actions"] = static_cast<double>(actions) / kCountedFights;
    state.counters["strikes_an_action"] = strikesAnAction;
    state.counters["action_floor_ns"] = strikeNs * strikesAnAction;
    state.counters["play_floor_us"] = strikeNs * static_cast<double>(counter.strikes) / kCountedFights / 1e3;
}
BENCHMARK(battle_strike_floor)->Arg(1)->Arg(5)->Arg(6);

/// The fights of seeds 1 to 400 of `range(0)` against as many, whole, in every run: the same fights whatever the
/// build, so that two builds' instruction counts compare (callgrind collecting `playWholeFight`, or only
/// `Battle::start` and `Battle::run` for their play).
void battle_same_fights(benchmark::State& state) {
    const ArenaFights fights;
    const int size = static_cast<int>(state.range(0));
    int seed = 0;
    int actions = 0;
    for (auto _ : state) actions += playWholeFight(fights, ++seed, size).actions;
    state.counters["actions"] = benchmark::Counter(actions, benchmark::Counter::kAvgIterations);
}
BENCHMARK(battle_same_fights)->DenseRange(1, 6)->Iterations(400)->Unit(benchmark::kMicrosecond);

/// How those 400 fights end, folded into `ends`: two builds that play them alike give the same number, which doubles
/// hold exactly (read it in `--benchmark_format=json`). Kept apart, so that a profile of the fights counts no folding.
void battle_same_ends(benchmark::State& state) {
    const ArenaFights fights;
    const int size = static_cast<int>(state.range(0));
    std::uint64_t ends = 0;
    for (auto _ : state) {
        for (int seed = 1; seed <= 400; ++seed) {
            const auto battle = fights.make(seed, size);
            battle->start(seed, 1);
            battle->run();
            ends = ends * 31 + foldEnd(*battle);
        }
    }
    state.counters["ends"] = static_cast<double>(ends >> 12);
}
BENCHMARK(battle_same_ends)->DenseRange(1, 6)->Iterations(1)->Unit(benchmark::kMillisecond);

/// What each fight's timed play comes after.
enum class PlayedBefore {
    nothing,
    /// The same fight, untimed, from teams of its own.
    same,
    /// The same teams, untimed, with the draws of another fight.
    sameTeams,
};

/// Times the play of the fights of seeds 1 on with `range(0)` against as many, not the building of their teams, and
/// gives `ns_per_action` (the start and the actions) and `run_ns_per_action` (the actions alone).
void timeTeamSize(benchmark::State& state, PlayedBefore before) {
    // Far from the seeds that a run reaches, so that those draws are no fight's of the run.
    constexpr int kOtherDraws = 1'000'000;
    const ArenaFights fights;
    const int size = static_cast<int>(state.range(0));
    int seed = 0;
    long actions = 0;
    double seconds = 0;
    double runSeconds = 0;
    for (auto _ : state) {
        ++seed;
        if (before != PlayedBefore::nothing) {
            const auto first = fights.make(seed, size);
            first->start(before == PlayedBefore::same ? seed : seed + kOtherDraws, 1);
            first->run();
        }
        const TimedPlay played = timePlay(fights, seed, seed, size);
        state.SetIterationTime(played.seconds);
        seconds += played.seconds;
        runSeconds += played.runSeconds;
        actions += played.actions;
    }
    const double perAction = actions > 0 ? 1e9 / static_cast<double>(actions) : 0;
    state.counters["actions"] = benchmark::Counter(static_cast<double>(actions), benchmark::Counter::kAvgIterations);
    state.counters["ns_per_action"] = seconds * perAction;
    // The start's cost is a fight's, not an action's: spread over the few actions of one a side, it lifts that line,
    // so the actions alone are given apart.
    state.counters["run_ns_per_action"] = runSeconds * perAction;
}

/// `ns_per_action` should not grow with the teams.
void battle_team_size(benchmark::State& state) {
    timeTeamSize(state, PlayedBefore::nothing);
}
BENCHMARK(battle_team_size)->DenseRange(1, 6)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// The same fights, each timed after an untimed play of the same (`range(1)` 0) or of the same teams with other draws
/// (1): whatever the processor kept of the first play (which way its branches went, the rows that its skills read)
/// is then at hand, so that the differences from `battle_team_size` tell what a fight pays for new teams and what for
/// a new course.
void battle_team_size_known(benchmark::State& state) {
    timeTeamSize(state, state.range(1) == 0 ? PlayedBefore::same : PlayedBefore::sameTeams);
}
BENCHMARK(battle_team_size_known)->ArgsProduct({{1, 6}, {0, 1}})->UseManualTime()->Unit(benchmark::kMicrosecond);

/// Fights of one against one, `range(0)` at a time, each new, played an action of each in turn until all are over:
/// as many different fighters as `battle_team_size/N` has, each fight doing one a side's work. Where its
/// `ns_per_action` stays at `battle_team_size/1`'s, an action's growth with the teams is the work that larger teams
/// ask, not the processor's meeting more fighters, skills and talents between two actions of the same one.
void battle_fights_in_turn(benchmark::State& state) {
    const ArenaFights fights;
    const int count = static_cast<int>(state.range(0));
    int seed = 0;
    long actions = 0;
    double seconds = 0;
    std::vector<std::unique_ptr<Battle>> battles;
    for (auto _ : state) {
        battles.clear();
        for (int i = 0; i < count; ++i) battles.push_back(fights.make(seed + 1 + i, 1));
        const auto begun = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) battles[i]->start(seed + 1 + i, 1);
        for (bool anyLeft = true; anyLeft;) {
            anyLeft = false;
            for (const auto& battle : battles) {
                if (battle->winner() != 0) continue;
                const Battle::Turn turn = battle->nextAction();
                if (turn == Battle::Turn::acted) battle->endAction();
                anyLeft |= turn != Battle::Turn::over;
            }
        }
        const std::chrono::duration<double> played = std::chrono::steady_clock::now() - begun;
        state.SetIterationTime(played.count());
        seconds += played.count();
        for (const auto& battle : battles) actions += battle->actionCount();
        seed += count;
    }
    state.counters["ns_per_action"] = actions > 0 ? seconds * 1e9 / static_cast<double>(actions) : 0;
}
BENCHMARK(battle_fights_in_turn)->DenseRange(1, 6)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
