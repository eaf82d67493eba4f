#pragma once

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/clock.h"
#include "core/json.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "support/journey.h"

/// The stand-in's boss comes at 12:00 and at 20:00 UTC; journeys start on the day of the server's clock.
namespace BossJourney {

inline double dayStartMs(double ms) {
    return std::floor(ms / Clock::kDayMs) * Clock::kDayMs;
}

/// The evening window's start on the day that the server's clock begins, and `days` later.
inline double eveningWindowMs(int days = 0) {
    return dayStartMs(1'700'000'000'000) + days * Clock::kDayMs + 20 * Clock::kHourMs;
}

/// TRILANE_ENGLISH plays the journeys in English, for the pictures.
inline Driver::Options looked(Driver::Options options = {}) {
    if (std::getenv("TRILANE_ENGLISH")) options.english = true;
    return options;
}

/// Starts the journey this many seconds after the evening window's start; negative before it.
inline Driver::Options atWindow(double seconds, Driver::Options options = {}) {
    options = looked(options);
    options.prepare = [seconds](ServerProcess& server) { server.setClock(eveningWindowMs() + seconds * 1000); };
    return options;
}

/// One act of the crowd at the boss: its reply's entry, with "code" 0 when it hit.
inline Value crowdHit(Journey& game) {
    const Value act = Value::object({{"act", "attack_zone_boss"}, {"zone", game.player()["zone"]}});
    return Json::parse(game.server().post("/control/act", Json::stringify(act)).body);
}

/// Hits by the crowd until this many have landed.
inline void crowdHits(Journey& game, int count) {
    for (int landed = 0, tries = 0; landed < count && tries < 200; ++tries) landed += crowdHit(game)["code"] == 0;
}

inline Value serverBoss(Journey& game) {
    return game.server().call("user.get_zoneboss")["data"];
}

/// Pictures for a person to look at, when TRILANE_SHOTS names a folder.
inline void shot(Journey& game, const std::string& name) {
    if (const char* folder = std::getenv("TRILANE_SHOTS")) game.shot(std::string(folder) + "/" + name + ".png");
}

inline void openBossTab(Journey& game) {
    GlobalData::$tempMazeSelect = "zone_boss";
    game.open("panel_maze");
    game.waitFor("content_zone_boss");
    game.settle();
}

}  // namespace BossJourney
