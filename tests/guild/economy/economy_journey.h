#pragma once

// What the journeys of the guild economy share: a player in a guild, the cards and messages that close on a touch,
// and the record that the client and the server must agree on.

#include <cmath>
#include <initializer_list>

#include "core/json.h"
#include "support/journey.h"

namespace GuildEconomyJourney {

inline constexpr double kMinuteMs = 60'000;
inline constexpr double kDayMs = 24 * 60 * kMinuteMs;

inline void closeMessage(Journey& game) {
    game.tapAt({5, 5});
    game.settle();
}

/// An award card takes touches once it has come in.
inline void closeCard(Journey& game) {
    game.wait(1);
    closeMessage(game);
}

/// The player joins the open guild 3 and looks at it.
inline void joinAndOpen(Journey& game) {
    game.server().call("user.apply_member", Json::parse(R"({"id": 3})"));
    game.tap("center_guild");
    closeMessage(game);
}

inline void expectSameRecord(Journey& game, std::initializer_list<const char*> keys,
                             std::initializer_list<const char*> attrs = {}) {
    const Value client = game.player();
    const Value server = game.server().player();
    for (const char* key : keys) EXPECT_EQ(client[key], server[key]) << key;
    for (const char* key : attrs) EXPECT_EQ(client["attrs"][key], server["attrs"][key]) << key;
}

/// An energy that starts to fill only in years, so that any worship is welcome.
inline Value withoutEnergy() {
    return Value::object({{"energy", Value::date(4e12)}});
}

/// Ten minutes into the day's boss window, at 20:00 UTC.
inline Journey::Options inTheBossWindow() {
    return {.prepare = [](ServerProcess& server) {
        server.setClock(std::floor(server.clockMs() / kDayMs) * kDayMs + 20 * 60 * kMinuteMs + 10 * kMinuteMs);
    }};
}

}  // namespace GuildEconomyJourney
