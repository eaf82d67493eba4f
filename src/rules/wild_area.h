#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "rules/utc_days.h"

/// The days of the wild area: the streak of the sign-in, the periods of the treasure sea, the monthly check-in and the
/// expedition's weekdays. A day is a UTC date of the server clock; instants are milliseconds.
namespace Rules {

/// 0 is Sunday.
int utcWeekday(double ms);

/// What the sign-in tab shows of a streak.
struct SignState {
    int max = 0;
    /// The days signed, or 0 once the streak is broken.
    int curr = 0;
    /// Not signed in today, or the streak is complete.
    bool can = false;
    /// The hero-table id of the plant for the next stage.
    std::string mcID;
};
/// `cycle` is the configuration's entry of the current cycle, `record` the player's {"k", "n", "t"}.
SignState signState(const Value& cycle, const Value& record, double nowMs);

/// The expedition opens on weekdays whose entry is missing or above 0.
bool isExpeditionDay(const Value& openTime, double nowMs);
/// A hero who may go on an expedition, by its key: one of kind 1 whose template has more than three stars.
bool isExpeditionHero(std::string_view key);
/// At most this many go at once.
inline constexpr int kExpeditionSlots = 5;

/// A period of the treasure sea: [start month, start day, end month, end day] in the current UTC year.
struct BoxPeriod {
    /// "box" or "key".
    std::string id;
    int indexID_s = 0;
};
/// The instants at which a period starts and at which its last day starts.
double periodStartMs(const Value& period, double nowMs);
double periodEndMs(const Value& period, double nowMs);
/// The period open now, from the start of its first day to the end of its last, both included; a box period wins
/// over a key period and the first of a kind over the later ones.
std::optional<BoxPeriod> openBoxPeriod(const Value& times, double nowMs);
/// The period of one kind that the information shows: the first that starts this month, or the one after the last
/// when that is over. Absent when neither gives one.
std::optional<Value> shownBoxPeriod(const Value& periods, double nowMs);
/// Whether the kind's daily collection is still to be made today.
bool canCollectToday(const Value& entry, double nowMs);

/// The monthly check-in's record {"m", "n", "had_check"}.
struct CheckInDay {
    /// The cell of today.
    int current = 0;
    /// The days shown as done, at most the month's length.
    int done = 0;
    bool checked = false;
    bool doubled = false;
};
CheckInDay checkInDay(const Value& record, int daysInMonth);

}  // namespace Rules
