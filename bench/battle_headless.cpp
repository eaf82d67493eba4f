#include <benchmark/benchmark.h>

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

/// Whole arena fights of five against five, with skills and talents, building the teams included.
void battle_headless(benchmark::State& state) {
    const auto tables = worldTables();
    std::vector<std::string> heroes = tables->table("avatar").keys();
    std::erase_if(heroes, [](const std::string& id) { return !id.starts_with("A_1") || !id.ends_with("_5"); });
    const std::vector<std::string> talents = tables->table("talent").keys();

    int seed = 0;
    int rounds = 0;
    for (auto _ : state) {
        BattleRandom picks(++seed);
        Battle battle(tables, 3, WinRule::suddenDeath);
        for (int i = 0; i < 10; ++i) {
            const Value record =
                Value::object({{"lv", 50}, {"slv", 5}, {"talent", talents[picks.getRandom(talents.size())]}});
            auto fighter = std::make_shared<Fighter>(Hero(tables, heroes[picks.getRandom(heroes.size())], record));
            fighter->goFight(1 + i % 2, i / 2 % 3, picks.getRandom(36) / 100.0, i < 2);
            battle.field().add(1 + i % 2, fighter);
        }
        battle.start(seed, 1);
        benchmark::DoNotOptimize(battle.run());
        rounds += battle.roundNum() + 1;
    }
    state.counters["rounds"] = benchmark::Counter(rounds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(battle_headless)->Unit(benchmark::kMicrosecond);

}  // namespace
