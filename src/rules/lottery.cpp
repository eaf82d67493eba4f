/*
 * Judges a lottery's window and what was earned in it: points count while the window is open and
 * the record carries the window's own start, so a record from an earlier window is worth 0.
 */
#include "rules/lottery.h"

namespace Rules {

bool isLotteryOpen(const Value& lottery, double nowMs) {
    return lottery["start_time"].number() < nowMs && nowMs < lottery["end_time"].number();
}

double lotteryMsLeft(const Value& lottery, double nowMs) {
    return lottery["end_time"].number() - nowMs;
}

double lotteryPoints(const Value& lottery, const Value& record, double nowMs) {
    if (!isLotteryOpen(lottery, nowMs) || !record.has("start_time")) return 0;
    if (record["start_time"].number() != lottery["start_time"].number()) return 0;
    return record["score"].number();
}

Value scoreHeroOffers(const Value& lottery) {
    Value offers = Value::array();
    for (const Value& row : lottery["exchange"].elements()) {
        const Value heroes = row[0]["avatar"];
        // Skips a reward of more than one kind, and one of several heroes.
        if (row[0].size() != 1 || heroes.size() != 1) continue;
        offers.push(Value::object({{heroes.keys().front(), row[1].number()}}));
    }
    return offers;
}

}  // namespace Rules
