#pragma once

#include <string>
#include <vector>

#include "core/strings.h"
#include "game/global/language.h"
#include "support/journey.h"

/// The peak's tab, which the arena hub holds, shown by itself as the centre screen "peak_tab".
struct PeakJourney : Journey {
    using Journey::Journey;

    static constexpr char kTab[] = "peak_tab";

    void openTab() {
        open(kTab);
        settle();
    }

    /// The line-ups of a squad are placed as the line-up screen places them, and confirmed.
    void confirmLineUp() {
        tap("btn_name_sure");
        if (shows("ok")) tap("ok");
        settle();
    }

    /// Picks heroes in the editor on show and confirms them through the line-up screen.
    void pickAndConfirm(const std::vector<std::string>& heroes, std::string_view confirm) {
        for (const std::string& hero : heroes) tap(concat("heroes/", hero));
        wait(0.5);
        tap(confirm);
        confirmLineUp();
    }

    /// The three defence squads, two heroes each, from the tab's defence button.
    void saveDefence(const std::vector<std::string>& heroes) {
        tap("battleCD");
        for (int squad = 0; squad < 3; ++squad)
            pickAndConfirm({heroes.at(2 * squad), heroes.at(2 * squad + 1)}, "save");
        if (shows("@98009")) tapAt({5, 5});
        settle();
    }

    /// Heroes that the squads may take, the weakest first so that any two stay within the leadership.
    std::vector<std::string> squadHeroes() const;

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
