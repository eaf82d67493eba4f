#pragma once

#include <stdexcept>
#include <string>

#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/text_markup.h"
#include "game/ui/game.h"
#include "net/request_layer.h"
#include "support/journey.h"

/// Steps that journeys through lists, dialogs and award cards share.
namespace JourneySteps {

inline bool showsAwardCard(Journey& game) {
    return game.tree().find("PanelAwardTips") != std::string::npos;
}

/// Closes the award cards that are queued, and gives how many there were.
inline int dismissAwardCards(Journey& game) {
    int cards = 0;
    while (showsAwardCard(game) && cards < 10) {
        ++cards;
        game.tapAt({5, 5});
        game.settle();
    }
    return cards;
}

/// Fails for each text shown that holds a figure of no number, as a spoilt reply may leave one.
inline void expectNoFigureOfNoNumberShown(const Journey& game) {
    for (const std::string& text : game.texts()) {
        EXPECT_FALSE(contains(text, "NaN") || contains(text, "Infinity")) << text;
    }
}

/// Whether the dialog on top says the message, as it shows it.
inline bool dialogSays(Journey& game, const std::string& message) {
    return game.shows("dialog/" + Tools::clearString(message));
}

/// Whether a list holds the row, scrolling to it.
inline bool listed(Journey& game, const std::string& row) {
    try {
        game.scrollTo(row);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

/// A reply whose envelope is spoilt answers no request, which would wait for its time-out: once the game has settled,
/// such a request is forgotten and the game made touchable again. Gives whether one was waiting.
inline bool forgetWhatNoReplyAnswered(Journey& game) {
    game.settle();
    if (SendAndSelect::pendingMethods().empty()) return false;
    SendAndSelect::reSetServiceData();
    GlobalFunction::delLoading();
    ::game().setTouchable(true);
    return true;
}

/// Waits for a draw's reveal, taps its button once it takes taps, and closes the "not open yet" note that may follow.
inline void endReveal(Journey& game) {
    game.waitFor("revealOk");
    game.wait(2);
    game.tap("revealOk");
    game.dismissNotOpenYet();
}

/// A reply whose echo of its request is spoilt answers nothing: the request times out, and the OK of the timeout's
/// message sends it again.
inline void sendAgainWhatTimedOut(Journey& game) {
    if (SendAndSelect::pendingMethods().empty()) return;
    game.wait(61);
    game.tap("ok");
    game.settle();
}

}  // namespace JourneySteps
