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
    /// In the last hours of each cycle nobody may attack or change squads.
    bool isClosed(double now) const;

private:
    Value mList;
};

}  // namespace Rules
