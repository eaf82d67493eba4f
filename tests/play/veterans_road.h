#pragma once

// The road of a player of middle level, played by taps in either language. After each stage the client's record must
// be the server's; where a day must pass, the player leaves the game and comes back when the server's clock shows it.
// What others do (the crowd at the boss, people who apply, ask or talk) they do as the stand-in's people.

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "arenas/arena_journey.h"
#include "battle/scene/game_map_layer.h"
#include "core/strings.h"
#include "drive/scene_search.h"
#include "drive/shake.h"
#include "game/global/fight_state.h"
#include "game/ui/game.h"

/// A veteran, with the steps that his road takes between the features' own.
class Road : public ArenaJourney {
public:
    explicit Road(bool english) : ArenaJourney(Player::veteran, {.english = english}) {}

    /// A picture of the screen, when TRILANE_SHOTS names a folder.
    void look(const std::string& name) {
        if (const char* folder = std::getenv("TRILANE_SHOTS")) shot(concat(folder, "/", name, ".png"));
    }

    /// The names on the screen that begin with the pattern (a regular expression), in the order they are drawn.
    std::vector<std::string> named(const std::string& prefix) const {
        std::vector<std::string> names;
        const std::regex line(concat(R"(^\s*\S+ ()", prefix, R"([^\s"]*) )"));
        for (const std::string& row : split(tree(), "\n")) {
            if (std::smatch found; std::regex_search(row, found, line)) names.push_back(found[1]);
        }
        return names;
    }

    /// After each stage the client's record is the server's.
    void expectRecordsAgree(std::string_view stage) { EXPECT_EQ(Shake::recordDrift(*this), "") << stage; }

    /// Waits out a fight that plays by itself, at its top speed, to its prize cards.
    void watchTheFight() {
        GlobalData::$gameEndAwardObj = Value();
        GameMapLayer::fpsLv = GameMapLayer::kTopSpeedLevel;
        waitUntil([] { return GlobalData::$gameEndAwardObj.exists(); }, 600);
    }

    /// Through the results' pages to their button. After a defeat the game offers ways to grow stronger; he declines
    /// and goes back.
    void leaveTheResults() {
        for (int taps = 0; taps < 8 && screen() == "center_GameEndAward"; ++taps) {
            if (shows("dialog/btn_name_close")) {
                tap("dialog/btn_name_close");
            } else if (shows("center_GameEndAward/close")) {
                tap("center_GameEndAward/close");
            } else {
                tapAt({320, 600});
            }
        }
    }

    /// Closes the cards and messages on top by a touch, then the pop-ups by their frames' close buttons, or else by a
    /// touch beside them.
    void closePopUps() {
        for (int taps = 0; taps < 20 && ::game().isPopUp_Open(); ++taps) {
            wait(1);
            tapAt({5, 5});
        }
        for (int taps = 0; taps < 8 && !popUp().empty(); ++taps) {
            const std::string close = popUp() + "/close";
            shows(close) ? tap(close) : tapAt({5, 5});
        }
    }

    /// Leaves the game through the settings and comes back when the server's clock shows the instant, as a player
    /// comes back on a later day.
    void comeBackAt(double instant) {
        closePopUps();
        tap("bottom_btn_help");
        tap("center_help_quit");
        tap("@20250");
        waitFor("service_main");
        server().setClock(instant);
        if (shows("helpPage")) tap("helpPage/close");
        tap("enter");
        waitUntil([this] { return screen() == "center_main"; });
        settle();
    }

    /// Drags a strip of tabs sideways at its height until the tab can be reached, and lets it come to rest, as a strip
    /// that still glides takes a touch for a drag.
    void dragStripTo(std::string_view tab, double y) {
        for (const double direction : {-1.0, 1.0}) {
            for (int turn = 0; turn < 12; ++turn) {
                if (shows(tab) && SceneSearch::reachablePoint(*find(tab))) return wait(1);
                drag({320, y}, {320 + 200 * direction, y});
            }
        }
    }

    /// The arena hub's tab, as its strip shows it.
    void arenaTab(int tab) {
        tap("bottom_btn_home");
        tap("bottom_btn_pvp");
        tap(concat("tabBar/tab", tab));
        wait(1.5);
    }
};

/// Each road is played in Chinese and in English.
class VeteransRoad : public testing::TestWithParam<bool> {};
