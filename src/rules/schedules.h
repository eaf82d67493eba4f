#pragma once

#include <optional>
#include <string_view>

#include "rules/tables.h"

/// What is open when. Configured hours and dates are those of the server clock's UTC reading, on every device.
namespace Rules {

/// The zone boss's daily windows. None reaches over midnight.
class BossSchedule {
public:
    BossSchedule(const Tables& tables, double now) : mConfig(tables.simple("zone_boss")), mNow(now) {}

    bool isSwitchedOn() const { return mConfig["open_status"].truthy(); }
    bool isOpen() const { return isWithin(mConfig["max_alive_time"].number()); }
    /// The first part of a window, in which the menu points to the boss.
    bool isAnnounced() const { return isWithin(mConfig["predict_alive_time"].number()); }

    /// Players enter in seven waves, and each day a player's wave is the next. In seconds.
    int entryDelay(const Value& uid) const;
    /// Until the player's entry at the nearest window; negative once that has passed.
    int secondsToEntry(const Value& uid) const;

    enum class Entry { allowed, tooEarly, over };
    Entry entry(const Value& uid) const;

private:
    bool isWithin(double minutes) const;
    /// In seconds, for an [hour, minute].
    double startToday(const Value& time) const;

    Value mConfig;
    double mNow;
};

/// One phase of the tournament. Instants and spans are milliseconds.
struct TournamentPhase {
    /// "signup", "audition", "select_aud", "battle" or "grant".
    std::string_view time;
    double start;
    double end;
    /// From now to the end.
    double next;
    /// For a battle: its round, and the deadlines for changing teams and for bets and flowers.
    int timeNum = -1;
    double team = 0;
    double fans = 0;

    bool holds(double instant) const { return start <= instant && instant < end; }
};

/// A phase of the current cycle; "battle" needs a round from 0 to 4.
std::optional<TournamentPhase> tournamentPhase(const Tables& tables, double now, std::string_view name, int round = -1);
/// Nothing before the first cycle.
std::optional<TournamentPhase> currentTournamentPhase(const Tables& tables, double now);

/// Type 0 is the draw for score, 1 that for coin. At 0 or less it is free now.
double secondsToFreeDraw(const Tables& tables, const Value& player, int type, double now);
/// Whether the free draw of the type is due now and, for score, the day's allowance still holds one.
bool isFreeDrawDue(const Tables& tables, const Value& player, int type, double now);
/// Of the chance to transform a hero; -1 when none was given.
double morphSecondsLeft(const Tables& tables, const Value& player, double now);

/// An activity battle opens at the start of every cycle between two instants. All in seconds.
struct ActivityTiming {
    /// Since the start of the current cycle; negative before the first.
    double moreS;
    /// Until the opening ends; 0 or less between openings.
    double endS;
    /// Until the next opening.
    double startS;
    /// How long before an opening the battle is listed.
    double rulerS;
    double s;
    double e;
    double now;

    bool isOpen() const { return endS > 0 && s <= now && now < e; }
    bool isListed() const { return (startS <= rulerS || endS > 0) && s - rulerS <= now && now < e; }
};

ActivityTiming activityTiming(const Tables& tables, std::string_view battleId, double now);

}  // namespace Rules
