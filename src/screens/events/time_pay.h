#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ref.h"
#include "core/value.h"

class Container;

/// What the time-limited top-up's tab and its list of tiers share.
namespace TimePay {

inline constexpr std::string_view kTimePay = "time_pay";

/// The top-up's entry of the task table.
Value config();
/// How many tiers the player has claimed, the first ones in order.
int claimedCount();
/// Every tier in configuration order, each with its reward and whether it was claimed.
std::vector<Value> tierEntries();
/// Its name alone: the award's description up to the first line break.
std::string rewardName(const Value& entry);
/// The reward's picture, in greyscale, with the claimed tag when it was claimed.
Ref<Container> rewardPicture(const Value& entry);

}  // namespace TimePay
