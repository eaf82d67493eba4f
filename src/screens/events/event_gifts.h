#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

/// One reward of a gift: a type and the value that the award view takes. Each hero or piece of a gift is a reward of
/// its own, as {"avatar": {id: count}}.
struct EventReward {
    std::string type;
    Value value;
};

/// The rewards of a gift such as {"gold": 500, "avatar": {"A_1001_2": 1, "A_1002_3": 1}}, heroes and pieces one by one.
std::vector<EventReward> rewardsOf(const Value& gift);

/// Which field of the player's record a reply's field goes to; the record's list of fields knows its holder.
struct ReplyField {
    /// The reply's name.
    std::string_view from;
    std::string_view key;
};

/// The draws' and their claims' replies: the first fields are copied whatever they hold, the others only when they
/// hold something; "get_avatars" and "get_equips" are merged by key. The top bar redraws coin and gold.
void applyEventReply(const Value& data, std::span<const ReplyField> always, std::span<const ReplyField> whenSet);

extern const ReplyField kDrawReplyAlways[8];
extern const ReplyField kClaimReplyAlways[5];
extern const ReplyField kDrawReplyWhenSet[13];

/// A whole number from `lowest` to `highest`, for looks alone.
int cosmeticRandom(int lowest, int highest);
