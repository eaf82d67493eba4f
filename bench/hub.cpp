// What a frame of the hub costs: before the graphics card takes over, drawn whole, and the floor of the same quads in
// the same draw calls made by hand; and what the hub costs while nobody touches it, in a window.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "drawn_in_turns.h"
#include "drive/driver.h"
#include "platform/render/draw_list.h"
#include "platform/scene/stage.h"

namespace {

/// The pictures of each side's run in a turn: two seconds of the hub's animation.
constexpr int kTimedFrames = 120;

void hub_frame(benchmark::State& state) {
    Driver game(Player::veteran);
    DrawList list;
    std::size_t mostDrawCalls = 0;
    for (auto _ : state) {
        game.host().step();
        game.host().recordPicture(list);
        mostDrawCalls = std::max(mostDrawCalls, list.batches().size());
    }
    state.counters["draw_calls"] = static_cast<double>(mostDrawCalls);
}
BENCHMARK(hub_frame)->Unit(benchmark::kMillisecond);

/// The logic step, the picture's recording and its drawing, to the last pixel, of the steps that drew a picture. One
/// step in 37 draws none: the crystal's bob comes back to its rest at 360 degrees and stays there on its way round to
/// 0, while the frame clips and the pool happen to hold still on that step, so nothing on the stage changes.
FreshStage freshHub() {
    auto game = std::make_shared<Driver>(Player::veteran);
    Host& host = game->host();
    host.render();
    glFinish();
    return {game, &host, [&host] { host.step(); }};
}
const bool kHubInTurns = (registerInTurns("hub", freshHub, kTimedFrames), true);

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// A second of the idle hub, with the guide's hand, the crystal and the pool moving, in a window of SDL's off-screen
/// driver, drawn and presented as the desktop game does. `cores` is the share of a core that the whole process took,
/// the software renderer's threads included: the CPU time of the second's 60 steps and pictures.
void hub_idle(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Driver game(Player::veteran, {.guided = true, .windowed = true});
    Host& host = game.host();
    host.render();
    glFinish();
    const int picturesBefore = host.picturesDrawn();
    const double before = processSeconds();
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            host.step();
            host.render();
            glFinish();
        }
    }
    const double seconds = static_cast<double>(state.iterations());
    state.counters["cores"] = (processSeconds() - before) / seconds;
    state.counters["pictures_a_second"] = (host.picturesDrawn() - picturesBefore) / seconds;
}
BENCHMARK(hub_idle)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(3);

}  // namespace
