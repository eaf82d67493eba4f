// What a frame of the hub costs: before the graphics card takes over, drawn whole, and the floor of the same quads in
// the same draw calls made by hand.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "drive/driver.h"
#include "hand_made_frames.h"
#include "platform/render/draw_list.h"
#include "platform/render/painter.h"
#include "platform/scene/stage.h"

namespace {

/// A second of the hub's animation, drawn again and again by the floor.
constexpr int kRecordedFrames = 60;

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

/// The logic step, the picture's recording and its drawing, to the last pixel.
void hub_frame_drawn(benchmark::State& state) {
    Driver game(Player::veteran);
    game.host().render();
    glFinish();
    for (auto _ : state) {
        game.host().step();
        game.host().render();
        glFinish();
    }
}
BENCHMARK(hub_frame_drawn)->Apply(fastestOfFive);

void hub_floor(benchmark::State& state) {
    Driver game(Player::veteran);
    game.host().render();
    HandMadeFrames frames;
    for (int frame = 0; frame < kRecordedFrames; ++frame) {
        game.host().step();
        frames.record(*game.host().stage());
    }
    frames.prepare();
    frames.drawNext();
    for (auto _ : state) frames.drawNext();
    state.counters["draw_calls"] = static_cast<double>(frames.drawCalls());
    state.counters["quads"] = static_cast<double>(frames.quads());
}
BENCHMARK(hub_floor)->Apply(fastestOfFive);

}  // namespace
