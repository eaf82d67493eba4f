// A frame of the zone boss fight while beams rise, the ticker scrolls and both bars move, without rasterising.

#include <benchmark/benchmark.h>

#include <cmath>

#include "core/clock.h"
#include "core/json.h"
#include "drive/driver.h"
#include "platform/host/host.h"
#include "platform/render/draw_list.h"
#include "platform/scene/stage.h"

namespace {

/// Half a minute into the evening window of the server's first day.
constexpr double kInTheWindow = 1'699'920'000'000 + 20 * Clock::kHourMs + 30000;
constexpr int kFramesBetweenCrowds = 240;

void crowdHits(Driver& game, int count) {
    const std::string act =
        Json::stringify(Value::object({{"act", "attack_zone_boss"}, {"zone", game.player()["zone"]}}));
    for (int i = 0; i < count; ++i) game.server().post("/control/act", act);
}

void boss_frame(benchmark::State& state) {
    Driver game(Player::veteran, {.prepare = [](ServerProcess& server) { server.setClock(kInTheWindow); }});
    game.open("center_boss_battle");
    game.settle();
    crowdHits(game, 8);
    game.tap("bossAttack");
    game.settle();

    DrawList list;
    std::size_t mostCalls = 0;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % kFramesBetweenCrowds == 0) {
            state.PauseTiming();
            crowdHits(game, 4);
            state.ResumeTiming();
        }
        game.wait(Host::kStepSeconds);
        game.host().recordPicture(list);
        mostCalls = std::max(mostCalls, list.batches().size());
    }
    state.counters["draw_calls"] = static_cast<double>(mostCalls);
}

BENCHMARK(boss_frame)->Unit(benchmark::kMillisecond)->Iterations(2400);

}  // namespace
