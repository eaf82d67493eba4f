// What a frame of the hub costs before the graphics card takes over.

#include <benchmark/benchmark.h>

#include "drive/driver.h"
#include "platform/render/draw_list.h"
#include "platform/render/painter.h"
#include "platform/scene/stage.h"

namespace {

void hub_frame(benchmark::State& state) {
    Driver game(Player::veteran);
    Stage& stage = *game.host().stage();
    DrawList list;
    std::size_t mostDrawCalls = 0;
    for (auto _ : state) {
        game.host().step();
        list.reset(static_cast<int>(stage.size().width), static_cast<int>(stage.size().height));
        Painter(list, Matrix()).drawContent(stage);
        mostDrawCalls = std::max(mostDrawCalls, list.batches().size());
    }
    state.counters["draw_calls"] = static_cast<double>(mostDrawCalls);
}
BENCHMARK(hub_frame)->Unit(benchmark::kMillisecond);

}  // namespace
