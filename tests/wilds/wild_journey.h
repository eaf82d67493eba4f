#pragma once

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "battle/scene/game_map_layer.h"
#include "core/clock.h"
#include "game/global/player.h"
#include "platform/controls/list.h"
#include "support/journey.h"

/// The server's clock starts on Tuesday 14 November 2023 at 22:13 UTC: a day of boxes, on which expeditions go.
namespace WildJourney {

inline constexpr double kStartMs = 1'700'000'000'000;

/// The veteran's heroes who may go on an expedition: kind 1, four stars or more, in no team and on no board.
inline constexpr const char* kFreeHeroes[] = {"A_1029_4|36", "A_1095_5|35", "A_1060_6|34"};

/// From an exploration's team screen with its heroes placed: the line-up, the whole fight, and back on the run's map.
inline void fightAndComeBack(Journey& game) {
    game.tap("go_btn_name");
    game.settle();
    GameMapLayer::fpsLv = GameMapLayer::kTopSpeedLevel;
    game.tap("btn_name_play");
    // The fight ends under a veil, whose touch leads back to the run's map.
    game.waitFor("endVeil", 600);
    game.wait(2.5);
    game.tapAt({320, 600});
    game.waitUntil([&game] { return game.popUp() == "exploration_select_game"; }, 30);
}

/// The ids of a list's first rows, at most `count`.
inline std::vector<std::string> firstRows(Journey& game, std::string_view list, int count) {
    std::vector<std::string> ids;
    for (const Value& row : static_cast<List*>(game.find(list))->items()) {
        if (std::ssize(ids) < count) ids.push_back(row["id"].text());
    }
    return ids;
}

/// On the exploration's tab: enters, picks the first heroes of the picker and confirms them twice; the run's map
/// opens. Gives the army.
inline std::vector<std::string> pickArmy(Journey& game, int count = 4) {
    game.tap("mbtn_in");
    game.settle();
    const std::vector<std::string> army = firstRows(game, "armyPicker", count);
    for (const std::string& id : army) game.tap("armyPicker/" + id);
    game.tap("exploration_select/_btn_ok");
    game.settle();
    game.tap("exploration_select_sure/_btn_ok");
    game.settle();
    game.wait(0.5);
    return army;
}

/// TRILANE_ENGLISH plays the journeys in English, for the pictures.
inline Driver::Options looked(Driver::Options options = {}) {
    if (std::getenv("TRILANE_ENGLISH")) options.english = true;
    return options;
}

/// Pictures for a person to look at, when TRILANE_SHOTS names a folder.
inline void shot(Journey& game, const std::string& name) {
    if (const char* folder = std::getenv("TRILANE_SHOTS")) game.shot(std::string(folder) + "/" + name + ".png");
}

/// The client's record and the server's agree on these members of the record and of its "attrs".
inline void expectSameRecord(Journey& game, std::initializer_list<const char*> fields,
                             std::initializer_list<const char*> attrs) {
    const Value server = game.server().player();
    for (const char* field : fields) EXPECT_EQ(game.player()[field], server[field]) << field;
    for (const char* field : attrs) EXPECT_EQ(game.player()["attrs"][field], server["attrs"][field]) << field;
    EXPECT_EQ(game.player()["avatars"].keys(), server["avatars"].keys());
}

inline bool showsAwardCard(Journey& game) {
    return game.tree().find("PanelAwardTips") != std::string::npos;
}

/// Closes the award cards that are queued.
inline void closeCards(Journey& game) {
    for (int i = 0; i < 8 && showsAwardCard(game); ++i) {
        game.wait(0.5);
        game.tapAt({5, 5});
        game.settle();
    }
}

/// Opens the wild area on a tab.
inline void openTab(Journey& game, const std::string& tab) {
    game.open("panel_maze");
    game.settle();
    game.scrollTo("tab_" + tab);
    game.tap("tab_" + tab);
    game.settle();
}

}  // namespace WildJourney
