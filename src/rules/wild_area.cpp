/*
 * Answers calendar questions for sign-ins, expeditions, box periods and check-ins from
 * configuration, records and a given instant, without changing either. Dates are taken in UTC. Box
 * periods carry only months and days, so their bounds are computed anew from the current year on
 * each call.
 */
#include "rules/wild_area.h"

#include <cmath>

#include "core/clock.h"
#include "core/strings.h"

namespace Rules {

int utcWeekday(double ms) {
    return CivilTime::utc(ms).weekday;
}

SignState signState(const Value& cycle, const Value& record, double nowMs) {
    const int max = cycle["num"].integer();
    int n = record["n"].integer();
    bool sameDay = false;
    if (n < max) {
        // Any other type counts as 0, which is no instant, so the streak starts over.
        const double last = record["t"].isDate() || record["t"].isNumber() ? record["t"].number() : 0;
        sameDay = isSameUtcDay(last, nowMs);
        // A streak survives only if the last sign-in was today or on a neighbouring date. With 3
        // signed and a gap of two days, it falls to 0 and the id ends in 1.
        if (!sameDay && !isPrevUtcDay(nowMs, last)) n = 0;
    }
    return {.max = max, .curr = n, .can = !sameDay, .mcID = concat(cycle["mcid"].text(), n + 1)};
}

bool isExpeditionDay(const Value& openTime, double nowMs) {
    // A weekday without an entry counts as open; only a present value of 0 or less closes it.
    const Value today = openTime[utcWeekday(nowMs)];
    return !today.exists() || today.number() > 0;
}

bool isExpeditionHero(std::string_view key) {
    // Without a "|" the whole key is taken. "A_14" passes and "A_13" does not, since the last
    // character must be 4 to 9.
    const std::string_view templ = key.substr(0, key.find('|'));
    return templ.find("A_1") != std::string_view::npos && !templ.empty() && templ.back() > '3' && templ.back() <= '9';
}

namespace {

double dayStartMs(int month, int day, double nowMs) {
    return CivilTime{.year = CivilTime::utc(nowMs).year, .month = month, .day = day}.toUtcMs();
}

bool isOpen(const Value& period, double nowMs) {
    // The end is the start of the last day, so a day is added to keep that day open.
    return periodStartMs(period, nowMs) <= nowMs && nowMs <= periodEndMs(period, nowMs) + Clock::kDayMs;
}

}  // namespace

double periodStartMs(const Value& period, double nowMs) {
    return dayStartMs(period[0].integer(), period[1].integer(), nowMs);
}

double periodEndMs(const Value& period, double nowMs) {
    return dayStartMs(period[2].integer(), period[3].integer(), nowMs);
}

std::optional<BoxPeriod> openBoxPeriod(const Value& times, double nowMs) {
    // Boxes are searched before keys, so where both are open the box period is returned.
    for (const std::string_view kind : {"box", "key"}) {
        const Value periods = times[kind];
        for (int i = 0; i < periods.size(); ++i) {
            if (isOpen(periods[i], nowMs)) return BoxPeriod{std::string(kind), i};
        }
    }
    return std::nullopt;
}

std::optional<Value> shownBoxPeriod(const Value& periods, double nowMs) {
    const int count = periods.size();
    if (count == 0) return std::nullopt;
    const int month = CivilTime::utc(nowMs).month;
    // The fallback when no period starts in this month; otherwise the first that does is taken.
    int candidate = count - 1;
    for (int i = 0; i < count; ++i) {
        if (periods[i][0].integer() == month) {
            candidate = i;
            break;
        }
    }
    // The remainder leads from the last period back to the first.
    if (nowMs > periodEndMs(periods[candidate], nowMs) + Clock::kDayMs) return periods[(candidate + 1) % count];
    // Without a period of this month that is over, the candidate itself: it is the nearest there is.
    return periods[candidate];
}

bool canCollectToday(const Value& entry, double nowMs) {
    const Value last = entry["last_time"];
    // A missing time becomes 0, which matches no date, so a first collection is allowed.
    return !isSameUtcDay(last.exists() ? last.number() : 0, nowMs);
}

CheckInDay checkInDay(const Value& record, int daysInMonth) {
    const int n = record["n"].integer();
    const Value had = record["had_check"];
    const bool checked = had[0].integer() == 1;
    const bool doubled = had[1].integer() == 1;
    // For n = 5: unchecked gives current 5 and done 5, checked once gives 5 and 6, checked and
    // doubled gives 4 and 5.
    CheckInDay day{.current = checked && doubled ? n - 1 : n,
                   .done = checked && !doubled ? n + 1 : n,
                   .checked = checked,
                   .doubled = doubled};
    // With n = 31 in a month of 31 days, a single check would otherwise give 32.
    if (day.done > daysInMonth) day.done = daysInMonth;
    return day;
}

}  // namespace Rules
