#pragma once

#include "rules/tables.h"

namespace Rules {

/// The battle of the peak, in which three squads meet three of a player from any zone.
class PeakSchedule {
public:
    static constexpr int kSquads = 3;
    static constexpr int kLanes = 2;

    explicit PeakSchedule(const Tables& tables) : mList(tables.simple("cross_pvp")["cross_server_pvp"]) {}

    /// The fragment energy that one attack takes.
    int attackCost() const { return mList[1].integer(); }
    /// In the last hours of each cycle nobody may attack or change squads. Before the first cycle's start the time
    /// into the cycle is negative, so the peak is open.
    bool isClosed(double now) const;
    /// The seconds until the closed hours of the running cycle begin; not above 0 while they last.
    double secondsUntilClosed(double now) const;
    /// The instant at which the first cycle ends, in seconds; each further cycle ends `cycleSeconds` later. Its places
    /// stand still through its closed hours, so they are those of its end.
    double firstCycleEnd() const;
    double cycleSeconds() const;

private:
    /// The seconds into the cycle, negative before the first one.
    double intoCycle(double now) const;
    double closedSeconds() const;

    Value mList;
};

/// How many of a player's three squads others see face down, counted from the last, by that player's place: the keys of
/// "hide_team" are a place or two places joined by "-", both included. A place under no key hides none.
int hiddenSquads(const Value& hideTeam, int rank);
/// Whether squad `squad` (from 0) is face down when `hidden` are.
bool isSquadHidden(int hidden, int squad);

/// The wins that a robot at a place shows: (k0 / (rank + k1)) ^ k2 + k3 to five decimals, then cut, with the four
/// numbers of "server_pvp_robotrank".
int robotWins(const Value& constants, int rank);

/// A uid that holds an "r" is a robot's, in the peak as in the arena.
bool isRobotId(std::string_view uid);

}  // namespace Rules
