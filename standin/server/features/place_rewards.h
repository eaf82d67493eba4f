#pragma once

#include <string>
#include <vector>

#include "server/request.h"

/// Rewards by place, which the arenas, the bosses and the events hand out as gift mails.
namespace standin {

/// The reward of a table keyed by places ("1", "2-3", "4-10") whose key takes in `place`; absent when none does.
Value rewardOfPlace(const Value& table, int place);

/// The instants `firstMs + k * periodMs` that have passed since the latest one noted under `key`, oldest first; notes
/// the latest. The first look only notes it: nothing is owed for the time before the server looked.
std::vector<double> instantsDue(Context& context, const std::string& key, double firstMs, double periodMs);

/// The instant of an hour of the day given as "HH:MM", in UTC, on the day of the epoch.
double hourOfDayMs(const Value& hour);

/// A reward as a gift holds it: items given as a list of awards come as one count for each id.
Value giftOfReward(const Value& reward);

/// Mails a player the reward of their place in a table, if the place earns one, as a gift headed by the message
/// `headline` with the place in it. Items given as a list of awards come as one count for each id.
void mailRewardOfPlace(Context& context, std::string_view uid, const Value& table, int place, int headline);

}  // namespace standin
