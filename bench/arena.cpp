// The ranked arena's tab must show a ladder of a thousand rows within a frame.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "core/json.h"
#include "core/strings.h"
#include "drive/driver.h"
#include "game/ui/router.h"
#include "screens/arenas/panel_center_pvp.h"

namespace {

/// Rivals at ranks 1 to 1,000, every third a robot, each player with three heroes.
Value ladderReply() {
    const Value rivals = Value::array();
    for (int rank = 1; rank <= 1000; ++rank) {
        if (rank % 3 == 0) {
            // Robots have three fields where players have five. Rank 498 is the last to give
            // "r_5_0", and 501 the first to give "r_6_0".
            rivals.push(Value::array({rank, concat("r_", rank < 500 ? 5 : 6, "_0"), "Robot"}));
            continue;
        }
        const Value heroes = Value::array();
        for (const char* hero : {"A_1035_3", "A_1029_4", "A_1095_5"})
            heroes.push(Value::array({hero, 30, 3, 0, 0, 0, 0, 0, 0, 0, Value::array(), 0}));
        rivals.push(Value::array({rank, concat(100000 + rank), concat("Rival ", rank), heroes, 40}));
    }
    return Value::object({{"data", Value::array({1001, rivals, Value::array(), Value::array(), Value::array(), 500})}});
}

void open_arena(benchmark::State& state) {
    Driver game(Player::veteran, {.record = Json::parse(R"({"attrs": {"pvp_count": 1}})")});
    // The index is static, so it can be chosen before the panel exists.
    PanelCenterPVP::$tabBarSelectedIndex = PanelCenterPVP::kRanked;
    game.open("center_pvp");
    auto* hub = router()->panel<PanelCenterPVP>("center_pvp");
    const Value reply = ladderReply();
    // One whole round goes untimed, so that what only the first fill and picture cost stays out of
    // the figure.
    hub->reRankList(reply);
    game.host().step();
    game.host().render();
    for (auto _ : state) {
        hub->reRankList(reply);
        game.host().step();
        game.host().render();
        // GL may queue the drawing and return early; waiting here counts its completion in this
        // iteration.
        glFinish();
    }
}

}  // namespace

// Wall time, because a thread blocked in `glFinish` may use little processor time.
BENCHMARK(open_arena)->Unit(benchmark::kMillisecond)->UseRealTime();
