#pragma once

#include <string>
#include <utility>

#include "core/value.h"
#include "game/global/awards.h"

/// What the group buy's tab and pop-ups share of its configuration and its gifts.
namespace GroupBuy {

/// The group buy's configuration block.
Value config();
/// The end of the buying window, in ms.
double windowEndMs();

/// A tier's or a place's gift as it is shown: its one award type and the reward, which for heroes, pieces and their
/// fragments is the first element of the listed value.
std::pair<std::string, Value> giftEntry(const Value& gift);
/// The view of one reward of a gift: heroes, pieces and fragments smaller, and a fragment's message on one line.
AwardView giftView(const std::string& type, const Value& value);
/// The discount figure of a rebate, in its message.
std::string discountText(double rebate);

}  // namespace GroupBuy
