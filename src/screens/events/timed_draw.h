#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/value.h"
#include "platform/scene/geometry.h"

/// What the timed hero draw's page and its result pop-up share: the score, the draw's reply and its confirmation.
namespace TimedDraw {

/// The draw buttons of the page and of the pop-up.
inline constexpr Size kButton{150, 70};

/// The timed draw's score in the player's record.
double activityScore();
/// The score as the page and the pop-up show it.
std::string scoreText(double score);
/// The heroes fill the bag.
bool isHeroBagFull();
/// The one pair of a list element: where it holds several, the last.
std::pair<std::string, Value> lastPair(const Value& element);
/// What the page's draw button sends: its free draw, or one for coin.
Value drawParams(bool free);
/// What a draw brought, its coin, VIP and score: the record takes them whether or not a screen is there to show them.
void storeDraw(const Value& reply);
/// The result pop-up's input: the reply's data with its kind and score.
Value drawResult(const Value& reply, int payType);
/// Asks whether to draw `count` heroes for `price` coin, and draws on yes.
void askToDraw(int count, double price, std::function<void()> draw);

}  // namespace TimedDraw
