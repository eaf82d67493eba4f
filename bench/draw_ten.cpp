// A ten-draw for gems, from the tap to the last card of the reveal on the virtual clock: the main thread's CPU time for
// each frame's logic step and the building of its draw calls, without rasterising, and apart the whole process's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

#include "cpu_clock.h"
#include "drive/driver.h"
#include "game/global/global_data.h"
#include "platform/host/host.h"
#include "platform/render/draw_list.h"
#include "platform/scene/stage.h"

namespace {

/// The main thread's CPU time, which is the client's own frame: the pictures decoded ahead on the worker threads are
/// not part of it.
double threadMs() {
    return cpuMs(CLOCK_THREAD_CPUTIME_ID);
}

/// The whole process's CPU time, the worker threads included.
double processMs() {
    return cpuMs(CLOCK_PROCESS_CPUTIME_ID);
}

/// Paints a frame without timing it.
void paint(Driver& game, DrawList& list) {
    game.host().recordPicture(list);
}

/// Opens the gem draw with gems and room in the bag enough for ever, and taps for ten once the player has seen the
/// pop-up; the frames that follow carry the reply.
void startTenDraw(Driver& game, DrawList& list) {
    constexpr int kRoom = 100000;
    const Value roomy = Value::object({{"coin", 1000000}, {"attrs", Value::object({{"avatar_len", kRoom}})}});
    game.server().editPlayer(roomy);
    GlobalData::$userData().set("coin", 1000000);
    GlobalData::$userData()["attrs"].set("avatar_len", kRoom);
    game.open("center_casino_B");
    paint(game, list);
    game.quickTap("btn_name_casino_ten/tap");
    // The server's clock is brought up to the client's now rather than by the next frame's wait, just before the
    // request goes: the server handles the draw at the same time, and the frame counts only the client's own work.
    game.server();
}

/// Closes the reveal, and first the card that a new VIP level brings over it, so that the next draw starts clean.
void endReveal(Driver& game) {
    constexpr int kCardsAtMost = 5;
    for (int tries = 0; tries < kCardsAtMost; ++tries) {
        try {
            game.tap("revealOk");
            break;
        } catch (const std::runtime_error&) {
            game.tapAt({5, 5});
            game.wait(0.5);
        }
    }
    // The shop's hub, where the reveal leads, may answer that it is not open yet.
    game.wait(1);
    if (game.shows("@90046")) game.tapAt({5, 5});
    game.closeTopScreen();
}

void draw_ten(benchmark::State& state) {
    Driver game(Player::veteran);
    DrawList list;
    double slowestMs = 0;
    double slowestAfterFirstMs = 0;
    double slowestStepMs = 0;
    double slowestPaintMs = 0;
    double slowestProcessMs = 0;
    int frames = 0;
    int draws = 1;
    int frameOfDraw = 0;
    int slowestAt = 0;
    int slowestDraw = 0;
    // The game draws its first picture long before any draw, and reads the effects' skeletons after it; frames
    // recorded without drawing would leave them to the first reveal.
    game.host().render();
    startTenDraw(game, list);
    for (auto _ : state) {
        if (game.shows("revealOk")) {
            state.PauseTiming();
            endReveal(game);
            startTenDraw(game, list);
            ++draws;
            frameOfDraw = 0;
            state.ResumeTiming();
        }
        // The client's own time: the server, which answers meanwhile, is another process; the worker threads are
        // counted apart.
        const double processBegan = processMs();
        const double began = threadMs();
        game.wait(Host::kStepSeconds);
        const double stepped = threadMs();
        paint(game, list);
        const double took = threadMs() - began;
        slowestProcessMs = std::max(slowestProcessMs, processMs() - processBegan);
        slowestStepMs = std::max(slowestStepMs, stepped - began);
        slowestPaintMs = std::max(slowestPaintMs, took - (stepped - began));
        if (draws > 1) slowestAfterFirstMs = std::max(slowestAfterFirstMs, took);
        if (took > slowestMs) {
            slowestMs = took;
            slowestAt = frameOfDraw;
            slowestDraw = draws;
        }
        ++frameOfDraw;
        ++frames;
    }
    state.counters["slowest_frame_ms"] = slowestMs;
    state.counters["slowest_at_frame"] = slowestAt;
    // Which draw of the run, from 1.
    state.counters["slowest_at_draw"] = slowestDraw;
    state.counters["slowest_after_first_draw_ms"] = slowestAfterFirstMs;
    // Of the logic step alone, and of the building of the draw calls alone.
    state.counters["slowest_step_ms"] = slowestStepMs;
    state.counters["slowest_paint_ms"] = slowestPaintMs;
    // The slowest frame of the whole process, the worker threads included.
    state.counters["slowest_process_ms"] = slowestProcessMs;
    state.counters["frames_a_draw"] = static_cast<double>(frames) / draws;
}

BENCHMARK(draw_ten)->Unit(benchmark::kMillisecond)->Iterations(3000)->MeasureProcessCPUTime();

}  // namespace
