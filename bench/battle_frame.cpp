// One frame of a five-against-five fight: its logic step and the building of its draw calls, without rasterising.

#include <benchmark/benchmark.h>

#include "battle/scene/game_map.h"
#include "battle/scene/game_map_layer.h"
#include "drive/driver.h"
#include "drive/line_up.h"
#include "game/global/global_data.h"
#include "game/global/main_event.h"
#include "platform/host/host.h"
#include "platform/render/draw_list.h"
#include "platform/scene/stage.h"

namespace {

/// The fastest level that still shows every effect, so that most of them overlap.
constexpr int kBusiestSpeedLevel = 2;

/// A record of the veteran's five heroes against their mirror images, all sturdy enough to use their skills often.
Value mirrorMatch(Driver& game) {
    constexpr int kSturdiness = 3;
    const GameMap& map = startFightWithFirstTeam("M_003_5");
    game.waitUntil([&] { return map.re().exists(); });
    const Value own = map.re()["data"]["orgin_team_a"];
    for (const Value& hero : own.elements()) {
        for (const char* key : {"hp", "hp_max"}) hero.set(key, hero[key].number() * kSturdiness);
    }
    const Value rivals = own.clone();
    for (const Value& hero : rivals.elements())
        hero.set("pos", map.field().constants().LINE_POS - hero["pos"].integer());
    return Value::object({{"data", Value::object({{"seed", 1}, {"orgin_team_a", own}, {"orgin_team_b", rivals}})}});
}

void battle_frame(benchmark::State& state) {
    Driver game(Player::veteran);
    const Value record = Value::object({{"fun", MainEvent::FIGHT_LOAD_PVP}, {"re", mirrorMatch(game)}});
    GlobalData::$mEventDispatcher->dispatch(MainEvent::STAGE_GAME, record);
    GameMap& map = *GameMap::currentMap;
    GameMapLayer::fpsLv = kBusiestSpeedLevel;
    const auto awaitFirstRound = [&] { game.waitUntil([] { return GameMapLayer::isReady; }); };
    awaitFirstRound();
    if (map.getTeamList(1).size() != 5 || map.getTeamList(2).size() != 5) return state.SkipWithError("not 5 against 5");

    DrawList list;
    std::size_t allCalls = 0;
    std::size_t mostCalls = 0;
    for (auto _ : state) {
        if (!map.isFight()) {
            state.PauseTiming();
            map.replay();
            awaitFirstRound();
            state.ResumeTiming();
        }
        game.host().step();
        game.host().recordPicture(list);
        allCalls += list.batches().size();
        mostCalls = std::max(mostCalls, list.batches().size());
    }
    state.counters["draw_calls"] = static_cast<double>(mostCalls);
    state.counters["mean_draw_calls"] =
        benchmark::Counter(static_cast<double>(allCalls), benchmark::Counter::kAvgIterations);
}

BENCHMARK(battle_frame)->Unit(benchmark::kMillisecond)->Iterations(5000);

}  // namespace
