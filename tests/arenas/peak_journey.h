#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/strings.h"
#include "game/global/heroes.h"
#include "game/global/language.h"
#include "game/module/avatar.h"
#include "support/journey.h"

/// The peak's squads as a player sets them, for any journey that has the tab or its attack on show.
namespace PeakSteps {

/// The line-ups of a squad are placed as the line-up screen places them, and confirmed.
inline void confirmLineUp(Journey& game) {
    game.tap("btn_name_sure");
    if (game.shows("ok")) game.tap("ok");
    game.settle();
}

/// Picks heroes in the editor on show and confirms them through the line-up screen.
inline void pickAndConfirm(Journey& game, const std::vector<std::string>& heroes, std::string_view confirm) {
    for (const std::string& hero : heroes) game.tap(concat("heroes/", hero));
    game.wait(0.5);
    game.tap(confirm);
    confirmLineUp(game);
}

/// The three defence squads, two heroes each, from the tab's defence button.
inline void saveDefence(Journey& game, const std::vector<std::string>& heroes) {
    game.tap("battleCD");
    for (int squad = 0; squad < 3; ++squad)
        pickAndConfirm(game, {heroes.at(2 * squad), heroes.at(2 * squad + 1)}, "save");
    if (game.shows("@98009")) game.tapAt({5, 5});
    game.settle();
}

/// Heroes that the squads may take, the weakest first so that any two stay within the leadership.
inline std::vector<std::string> squadHeroes(const Journey& game) {
    std::vector<std::pair<int, std::string>> heroes;
    for (const auto& [key, hero] : game.player()["avatars"].members()) {
        if (GlobalFunction::checkSearchTypeByType(key, 1)) heroes.emplace_back(Avatar(key, hero).getLeadership(), key);
    }
    std::ranges::sort(heroes);
    std::vector<std::string> keys;
    for (const auto& [leadership, key] : heroes) keys.push_back(key);
    return keys;
}

}  // namespace PeakSteps

/// The peak's tab, which the arena hub holds, shown by itself as the centre screen "peak_tab".
struct PeakJourney : Journey {
    using Journey::Journey;

    static constexpr char kTab[] = "peak_tab";

    void openTab() {
        open(kTab);
        settle();
    }

    void confirmLineUp() { PeakSteps::confirmLineUp(*this); }
    void pickAndConfirm(const std::vector<std::string>& heroes, std::string_view confirm) {
        PeakSteps::pickAndConfirm(*this, heroes, confirm);
    }
    void saveDefence(const std::vector<std::string>& heroes) { PeakSteps::saveDefence(*this, heroes); }
    std::vector<std::string> squadHeroes() const { return PeakSteps::squadHeroes(*this); }

    /// The server's seconds since the epoch at which the closed hours of the running cycle begin.
    double closingSecond() const;

    /// The frame's close button of the topmost pop-up, as a player closes it.
    void closePopUp() { tap(concat(popUp(), "/close")); }

    /// Whether a message, its placeholders filled, is on the screen.
    bool says(int message, const auto&... arguments) const {
        const std::string words = GlobalLanguageStr::getLanguageStr(message, arguments...);
        for (const std::string& shown : texts()) {
            if (contains(shown, words)) return true;
        }
        return false;
    }

    int sent(std::string_view operation) { return static_cast<int>(server().calls(concat("user.", operation)).size()); }
    Value lastSent(std::string_view operation) {
        const auto calls = server().calls(concat("user.", operation));
        return calls.empty() ? Value() : calls.back().params;
    }
};
