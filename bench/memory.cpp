// The client's resident memory over a long evening of fights. The server is another process and does not count.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>

#include "battle/scene/game_map_layer.h"
#include "core/json.h"
#include "core/strings.h"
#include "drive/driver.h"
#include "drive/line_up.h"
#include "game/global/global_config.h"
#include "game/global/selections.h"

namespace {

constexpr int kFights = 50;
/// Each stage is fought once in a round, so that the first round loads all that the others need.
constexpr int kStagesARound = 10;

double residentMegabytes() {
    double allPages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> allPages >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void playAndDraw(Driver& game, const std::function<bool()>& done) {
    game.waitUntil(
        [&] {
            game.host().render();
            return done();
        },
        600);
}

void fight(Driver& game, int number) {
    constexpr int kStagesAChapter = 5;
    const int stage = number % kStagesARound;
    GlobalData::$tempPVE_type = GlobalConfig::STATUS_PVE_NORMAL;
    GlobalData::$tempPVE_battleID = concat("M_00", 2 + stage / kStagesAChapter);
    GlobalData::$tempPVE_combatID = concat(GlobalData::$tempPVE_battleID, '_', 1 + stage % kStagesAChapter);
    GameMapLayer::fpsLv = GameMapLayer::kTopSpeedLevel - 1;
    startFightWithFirstTeam(GlobalData::$tempPVE_combatID);
    playAndDraw(game, [&] { return game.shows("endVeil"); });
    playAndDraw(game, [&] {
        game.tapAt({30, 500});
        return game.screen() == "center_pve" && game.shows("center_pve");
    });
}

void fights_memory(benchmark::State& state) {
    Driver game(Player::veteran, {.record = Json::parse(R"({"attrs": {"energy_extra": 900, "avatar_len": 500}})")});
    for (auto _ : state) {
        for (int fought = 1; fought <= kFights; ++fought) {
            fight(game, fought);
            if (fought % kStagesARound == 0) state.counters[concat("MB_after_", fought)] = residentMegabytes();
        }
    }
}
BENCHMARK(fights_memory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
