#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/value.h"

/// The timed features of the game. A walk of a few hours of play would never see a boss or a tournament round, so at
/// even spaces of it, while the game is closed, the clocks move on to the next opening of the soonest of these that it
/// has not been moved to yet, as for a player who comes back at its hour. Time only goes on.
class WalkCalendar {
public:
    struct Window {
        std::string_view name;
        /// Whether the window holds at an instant of the server's clock, by the server's tables.
        std::function<bool(const Value& tables, double ms)> holds;
    };

    /// Over a walk of `acts` acts.
    explicit WalkCalendar(int acts);

    /// Whether the clocks move on after this act.
    bool isDue(int act) const { return act % mSpacing == 0 && mNext < mWindows.size(); }
    /// Of the windows that the walk has not been moved to, the one that opens soonest after `nowMs` (one that holds at
    /// `nowMs` opens again only later), and how far ahead that lies: 0 when none opens within a fortnight.
    std::pair<std::string_view, double> next(const Value& tables, double nowMs);

private:
    static double nextOpening(const Window& window, const Value& tables, double nowMs);

    std::vector<Window> mWindows;
    std::size_t mNext = 0;
    int mSpacing;
};
