#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "battle/sim/battle.h"
#include "core/files.h"
#include "core/json.h"

namespace {

std::shared_ptr<const HeroTables> worldTables() {
    const Value config = Value::object();
    for (const char* file : {"battle", "heroes", "skills", "talents"}) {
        const Value tables = Json::parse(Files::read(Files::shareFolder() + "/world/tables/" + file + ".json").value());
        for (const auto& [name, table] : tables.members()) {
            for (const auto& [key, entry] : table.members()) config.ensureObject(name).set(key, entry);
        }
    }
    return std::make_shared<HeroTables>(config);
}

/// Arena fights with skills and talents: the heroes, talents, places and seed of each are drawn from the fight's
/// number.
class Fights {
public:
    Fights() : mTables(worldTables()), mTalents(mTables->table("talent").keys()) {
        mHeroes = mTables->table("avatar").keys();
        std::erase_if(mHeroes, [](const std::string& id) { return !id.starts_with("A_1") || !id.ends_with("_5"); });
    }

    /// Fight `seed` of `size` against `size` over at most three lanes, ready to run.
    std::unique_ptr<Battle> make(int seed, int size) const {
        BattleRandom picks(seed);
        auto battle = std::make_unique<Battle>(mTables, std::min(size, 3), WinRule::suddenDeath);
        for (int i = 0; i < 2 * size; ++i) {
            const Value record =
                Value::object({{"lv", 50}, {"slv", 5}, {"talent", mTalents[picks.getRandom(mTalents.size())]}});
            auto fighter = std::make_shared<Fighter>(Hero(mTables, mHeroes[picks.getRandom(mHeroes.size())], record));
            fighter->goFight(1 + i % 2, i / 2 % battle->field().lanes(), picks.getRandom(36) / 100.0, i < 2);
            battle->field().add(1 + i % 2, fighter);
        }
        return battle;
    }

private:
    std::shared_ptr<const HeroTables> mTables;
    std::vector<std::string> mHeroes;
    std::vector<std::string> mTalents;
};

struct Played {
    int rounds;
    int actions;
};

/// One whole fight, from building the teams to freeing them: the function that a profile of `battle_headless` should
/// count (callgrind's `--toggle-collect`).
[[gnu::noinline]] Played playWholeFight(const Fights& fights, int seed, int size = 5) {
    const auto battle = fights.make(seed, size);
    battle->start(seed, 1);
    benchmark::DoNotOptimize(battle->run());
    return {battle->roundNum() + 1, battle->actionCount()};
}

/// Whole arena fights of five against five, with skills and talents, building the teams included.
void battle_headless(benchmark::State& state) {
    const Fights fights;
    int seed = 0;
    int rounds = 0;
    int actions = 0;
    for (auto _ : state) {
        const Played played = playWholeFight(fights, ++seed);
        rounds += played.rounds;
        actions += played.actions;
    }
    state.counters["rounds"] = benchmark::Counter(rounds, benchmark::Counter::kAvgIterations);
    state.counters["actions"] = benchmark::Counter(actions, benchmark::Counter::kAvgIterations);
}
BENCHMARK(battle_headless)->Unit(benchmark::kMicrosecond);

/// The fights of seeds 1 to 400 of `range(0)` against as many, whole, in every run: the same fights whatever the
/// build, so that two builds' instruction counts compare (callgrind collecting `playWholeFight`, or only
/// `Battle::start` and `Battle::run` for their play).
void battle_same_fights(benchmark::State& state) {
    const Fights fights;
    const int size = static_cast<int>(state.range(0));
    int seed = 0;
    int actions = 0;
    for (auto _ : state) actions += playWholeFight(fights, ++seed, size).actions;
    state.counters["actions"] = benchmark::Counter(actions, benchmark::Counter::kAvgIterations);
}
BENCHMARK(battle_same_fights)->DenseRange(1, 6)->Iterations(400)->Unit(benchmark::kMicrosecond);

/// The same kind of fights with `range(0)` against as many, timing only their play, not the building of the teams.
/// `ns_per_action` should not grow with the teams.
void battle_team_size(benchmark::State& state) {
    const Fights fights;
    const int size = static_cast<int>(state.range(0));
    int seed = 0;
    long actions = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto battle = fights.make(++seed, size);
        const auto begun = std::chrono::steady_clock::now();
        battle->start(seed, 1);
        benchmark::DoNotOptimize(battle->run());
        const std::chrono::duration<double> played = std::chrono::steady_clock::now() - begun;
        state.SetIterationTime(played.count());
        seconds += played.count();
        actions += battle->actionCount();
    }
    state.counters["actions"] = benchmark::Counter(static_cast<double>(actions), benchmark::Counter::kAvgIterations);
    state.counters["ns_per_action"] = actions > 0 ? seconds * 1e9 / static_cast<double>(actions) : 0;
}
BENCHMARK(battle_team_size)->DenseRange(1, 6)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
