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

/// A leader of VIP 1, who may hold one skill, of a guild of his own that six days of worships have raised to level 4,
/// where the research opens and two skills may be open.
inline void foundAndOpen(Journey& game) {
    game.server().call("user.add_association", Json::parse(R"({"name": "Ledger", "icon": 1, "flag": 0})"));
    for (int day = 0; day < 6; ++day) {
        for (int i = 0; i < 2; ++i) game.server().call("user.guild_worship", Json::parse(R"({"type": 2})"));
        game.server().advanceClock(kDayMs);
    }
    game.server().editPlayer(Json::parse(R"({"vip_lv": 1, "vip_exp": 0})"));
    game.restartClient();
    game.finishLoading();
    game.logInAgain();
    game.tap("center_guild");
    game.tap("tabBar/tab4");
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
