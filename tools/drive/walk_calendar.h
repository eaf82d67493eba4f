#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/value.h"

/// The timed features of the game in the order in which a walk meets them. A walk of a few hours of play would never
/// see a boss or a tournament round, so at even spaces of it, while the game is closed, the clocks move on to the next
/// opening of the next of these, as for a player who comes back at its hour. Time only goes on.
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
    /// The next window, and how far from `nowMs` its next opening lies (0 when none lies within a fortnight). The one
    /// after it is next.
    std::pair<std::string_view, double> next(const Value& tables, double nowMs);

private:
    std::vector<Window> mWindows;
    std::size_t mNext = 0;
    int mSpacing;
};
