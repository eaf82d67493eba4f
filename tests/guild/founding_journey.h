#pragma once

#include <string>
#include <string_view>

#include "core/json.h"
#include "support/journey.h"

/// Founding a guild from the hub, as a player without one does it, and the people who ask to join it.
namespace FoundingJourney {

inline void openCreation(Journey& game) {
    game.tap("center_guild");
    game.tap("radioBar/tab1");
}

inline void typeName(Journey& game, std::string_view name) {
    game.tap("radioBar/tab0");
    game.tap("radioBar/tab1");
    game.tap("guild_name");
    game.type(name);
}

/// Founds a guild for gold with icon 12, as the player would.
inline void found(Journey& game, std::string_view name) {
    openCreation(game);
    typeName(game, name);
    game.tap("guild_choose_icon");
    game.tap("icon_12");
    game.tap("found_guild_l_btn");
    game.tap("@20021");
}

/// Someone of the zone applies, as people do, to the guild if one is named; gives the applicant's uid. Not everyone who
/// is picked can.
inline std::string someoneApplies(Journey& game, const Value& guild = {}) {
    const std::string request =
        Json::stringify(Value::object({{"act", "apply_to_a_guild"}, {"zone", game.player()["zone"]}}));
    for (int attempt = 0; attempt < 50; ++attempt) {
        const Value act = Json::parse(game.server().post("/control/act", request).body);
        if (act["code"] == 0 && (!guild || act["data"]["id"].text() == guild.text())) return act["uid"].text();
    }
    ADD_FAILURE() << "nobody applied";
    return {};
}

}  // namespace FoundingJourney
