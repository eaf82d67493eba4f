// One frame of a five-against-five fight: its logic step and the building of its draw calls, without rasterising.

#include <benchmark/benchmark.h>

#include "battle/scene/game_map.h"
#include "battle/scene/game_map_layer.h"
#include "drive/driver.h"
#include "drive/line_up.h"
#include "game/global/global_data.h"
#include "platform/host/host.h"
#include "platform/render/draw_list.h"
#include "platform/render/painter.h"
#include "platform/scene/stage.h"

namespace {

/// The fastest level that still shows every effect, so that most of them overlap.
constexpr int kBusiestSpeedLevel = 2;

void battle_frame(benchmark::State& state) {
    Driver game(Player::veteran);
    GlobalData::$pvp_rival = Value::object({{"id", "r_8_0"}, {"indexID_s", 4321}});
    GameMap& map = startFightWithFirstTeam(GameMap::PVP_ID);
    GameMapLayer::fpsLv = kBusiestSpeedLevel;
    const auto awaitFirstRound = [&] { game.waitUntil([] { return GameMapLayer::isReady; }); };
    awaitFirstRound();
    if (map.getTeamList(1).size() != 5 || map.getTeamList(2).size() != 5) return state.SkipWithError("not 5 against 5");

    Stage& stage = *game.host().stage();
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
        list.reset(static_cast<int>(stage.size().width), static_cast<int>(stage.size().height));
        Painter(list, {}).drawChild(stage);
        allCalls += list.batches().size();
        mostCalls = std::max(mostCalls, list.batches().size());
    }
    state.counters["draw_calls"] = static_cast<double>(mostCalls);
    state.counters["mean_draw_calls"] =
        benchmark::Counter(static_cast<double>(allCalls), benchmark::Counter::kAvgIterations);
}

BENCHMARK(battle_frame)->Unit(benchmark::kMillisecond)->Iterations(5000);

}  // namespace
