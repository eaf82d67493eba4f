/*
 * Works out which rewards are owed and mails them. A place picks its row from a table keyed by
 * ranges, the row is reshaped so that items become counts by id, and the result goes out as a gift
 * with the place in its headline. Apart from that, a shared note kept under a key tells which
 * instants of a repeating schedule have passed since the last look.
 */
#include "server/features/place_rewards.h"

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "core/strings.h"
#include "server/features/mail.h"

namespace standin {
namespace {

using Clock::kHourMs;
using Clock::kMinuteMs;

/// The kinds whose awards name items one by one.
bool namesItems(std::string_view kind) {
    return kind == "avatar" || kind == "avatar_soul" || kind == "equip_soul" || kind == "equip";
}

}  // namespace

// Works on a clone, so the table's own row stays as it was. A list ["x", "x", {"y": 3}] under
// "equip" becomes {"x": 2, "y": 3}; other kinds, and items already given as an object, pass
// through.
Value giftOfReward(const Value& reward) {
    const Value award = reward.clone();
    for (const auto& [kind, value] : reward.members()) {
        if (!namesItems(kind) || !value.isArray()) continue;
        const Value counts = Value::object();
        for (const Value& item : value.elements()) {
            if (item.isText()) {
                counts.add(item.text(), 1);
            } else {
                for (const auto& [id, count] : item.members()) counts.add(id, count.integer());
            }
        }
        award.set(kind, counts);
    }
    return award;
}

Value rewardOfPlace(const Value& table, int place) {
    for (const auto& [range, reward] : table.members()) {
        // A key without a dash splits into one part, which is then both ends: "1" takes in only
        // place 1, "4-10" the places 4 to 10. The first range that fits wins.
        const std::vector<std::string> ends = split(range, "-");
        if (place >= textToNumber(ends.front()) && place <= textToNumber(ends.back())) return reward;
    }
    return {};
}

std::vector<double> instantsDue(Context& context, const std::string& key, double firstMs, double periodMs) {
    if (periodMs <= 0) return {};
    // Before the first instant, the one before it is the latest.
    const double latest = firstMs + std::floor((context.nowMs() - firstMs) / periodMs) * periodMs;
    // With a period of 10 from 0, a note of 20 and a time of 45, the latest is 40 and the instants
    // 30 and 40 are due. Noting 40 keeps them from being due again.
    const Value noted = context.shared("due/" + key);
    std::vector<double> due;
    if (noted.has("last")) {
        for (double at = noted["last"].number() + periodMs; at <= latest; at += periodMs) due.push_back(at);
    }
    noted.set("last", latest);
    return due;
}

double hourOfDayMs(const Value& hour) {
    const std::vector<std::string> parts = split(hour.text(), ":");
    // An hour without minutes counts as a full hour, so "9" equals "9:00".
    const double minutes = parts.size() > 1 ? textToNumber(parts[1]) : 0;
    return textToNumber(parts.front()) * kHourMs + minutes * kMinuteMs;
}

void mailRewardOfPlace(Context& context, std::string_view uid, const Value& table, int place, int headline) {
    if (place < 1) return;
    const Value reward = rewardOfPlace(table, place);
    if (!reward.isObject() || reward.empty()) return;
    giveGift(context, uid, headline, Value::array({place}), giftOfReward(reward));
}

}  // namespace standin
