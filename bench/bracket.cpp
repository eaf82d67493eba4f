// The tournament's bracket of 32, with its portraits, must open within a frame once its pictures are loaded.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/clock.h"
#include "drive/driver.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "net/operations.h"

namespace {

using Clock::kDayMs;
/// Round 0 of the world's first cycle, which starts a day before the server's first day.
constexpr double kRoundZero = 4.1;

void drawFrame(Host& host) {
    host.step();
    host.render();
    glFinish();
}

void open_bracket(benchmark::State& state) {
    Driver game(Player::veteran);
    const Value team = game.server().player()["team"][0];
    game.server().call(
        "user.extreme_signup",
        Value::object({{"team", Value::array({Value::array({team[0], 0, 0.3}), Value::array({team[1], 1, 0.1})})}}));
    const double start = std::floor(game.server().clockMs() / kDayMs) * kDayMs - kDayMs;
    game.server().setClock(start + kRoundZero * kDayMs);
    SendServiceAMFFun::send_user_get_my_extreme({},
                                                [](const Value& reply) { GlobalData::$useExtreme = reply["data"]; });
    game.wait(1);
    // The first opening loads the pictures.
    game.open(GlobalConstUIName::CENTER_PVP_ELITEGROUPSELECT);
    game.closeTopScreen();
    game.settle();
    for (auto _ : state) {
        showPopUp(GlobalConstUIName::CENTER_PVP_ELITEGROUPSELECT);
        drawFrame(game.host());
        state.PauseTiming();
        game.closeTopScreen();
        game.settle();
        state.ResumeTiming();
    }
}

BENCHMARK(open_bracket)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

}  // namespace
