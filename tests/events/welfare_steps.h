#pragma once

#include <algorithm>
#include <string_view>

#include "core/strings.h"
#include "support/journey.h"

/// The steps of the journeys through the welfare's tab.
namespace WelfareSteps {

/// Buys from a row's purchase pop-up and lets the result roll, stop and hand its tickets to the tab.
inline void buy(Journey& game, int colour, std::string_view button) {
    if (!game.shows("buy_box")) game.tap(concat("row_button_", colour));
    game.tap(button);
    if (game.shows("ok")) game.tap("ok");
    game.settle();
    game.tap("welfare_stop");
    game.wait(4);
    game.tap("welfare_stop");
    game.wait(1.5);
    game.settle();
}

/// The tickets of a row, as the server keeps them.
inline Value ticketsOf(Journey& game, int colour) {
    return game.server().call("user.welfare_reward_info")["data"]["info"][colour];
}

inline bool holdsEveryNumber(const Value& row) {
    return std::ranges::all_of(row.elements(), [](const Value& count) { return count.integer() != 0; });
}

}  // namespace WelfareSteps
