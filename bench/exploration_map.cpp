// The exploration's map must open at once on a run at its last stage, where every map picture and node is laid out.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "core/json.h"
#include "drive/driver.h"
#include "game/global/config_tables.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/ui/router.h"

namespace {

void drawFrame(Host& host) {
    host.step();
    host.render();
    glFinish();
}

void openMap() {
    router()->showPanel(GlobalConstUIName::EXPLORATION_SELECT_GAME, false, true);
}

void open_exploration_map(benchmark::State& state) {
    using namespace GlobalData;
    Driver game(Player::veteran);
    const int last = $mConfig_simple["explore"]["map_max"].integer();
    $userData().set("exploration", Json::parse(R"({"current_stage_finish": 1, "stage_mode": ["ap", "all", 1.2, 1]})"));
    $userData()["exploration"].set("stage", last);
    $exploration_data = Json::parse(R"({"refresh_count": 3})");
    openMap();
    drawFrame(game.host());
    for (auto _ : state) {
        state.PauseTiming();
        game.closeTopScreen();
        drawFrame(game.host());
        state.ResumeTiming();
        openMap();
        drawFrame(game.host());
    }
}

BENCHMARK(open_exploration_map)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
