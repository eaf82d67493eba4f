#pragma once

#include <vector>

#include "core/value.h"
#include "game/global/message_id.h"

class PanelBase;
class HeroPickBar;

/// Selling the heroes of `GlobalData::$tempSell`.
namespace HeroSale {

inline constexpr MessageId kTitle{20069};
inline constexpr MessageId kSell{20072};

/// The heroes of a kind, those best sold first.
std::vector<Value> rows(int kind);
/// Empties the selection or, when it is empty, fills it with the heroes best sold.
/// Gives the position of the first hero picked, or 0.
int clearOrPick(int kind);
void describe(HeroPickBar& bar);

/// The sale screen refuses while any fostering is undecided, the hero screen only when it is that of a chosen hero.
/// The hero screen's warning also names the most precious of them.
enum class Counter { heroScreen, saleScreen };
/// Warns, asks and sells. The screen is updated afterwards if it is still there.
void sell(PanelBase& screen, Counter counter);

}  // namespace HeroSale
