/*
 * Shared steps for tests that change teams: finding a hero's key, picking it in the hero list,
 * closing a tip, and comparing the client's record with the server's.
 */
#pragma once

#include <string>

#include "support/journey.h"

/// The key of the player's first hero of a template.
inline std::string keyOf(const Driver& game, const std::string& templateId) {
    for (const std::string& key : game.player()["avatars"].keys()) {
        // The bar ends the template's name, so that "A_1060_6" cannot match a longer one such as
        // "A_1060_60|3".
        if (key.starts_with(templateId + '|')) return key;
    }
    throw std::runtime_error("The player has no " + templateId);
}

inline void dismissTip(Journey& game, std::string_view words) {
    EXPECT_TRUE(game.shows(words)) << words << '\n' << game.tree();
    game.tapAt({5, 5});
}

inline void pick(Journey& game, const std::string& row) {
    // The row may lie outside the visible part of the list, so it is scrolled to before the tap.
    game.scrollTo("panel_team_avatar/" + row);
    game.tap("panel_team_avatar/" + row);
}

inline void expectServerAgrees(Journey& game) {
    // Fetched once, so that all four comparisons are made against the same state.
    const Value kept = game.server().player();
    EXPECT_EQ(game.player()["team"], kept["team"]);
    EXPECT_EQ(game.player()["as_equips"], kept["as_equips"]);
    EXPECT_EQ(game.player()["attrs"]["dn"], kept["attrs"]["dn"]);
    EXPECT_EQ(game.player()["attrs"]["dn_stone"], kept["attrs"]["dn_stone"]);
}
