#pragma once

#include <string>
#include <vector>

#include "core/value.h"

/// When the activity hub's tabs are open. Instants are milliseconds of the server's clock; a day is a day of the UTC
/// calendar of those instants, whatever the device's time zone.
namespace Rules {

/// What the open tests read of the configuration and the player.
struct ActivityClock {
    /// "ploy_system_simple".
    Value ploy;
    double nowMs = 0;
    /// The zone's opening instant and the player's creation instant.
    double zoneOpeningMs = 0;
    double createdMs = 0;
    int level = 0;
    int vipLevel = 0;
};

/// The start of the UTC day on which the zone opened: the day before the first race.
double zoneOpeningDay(double zoneOpeningMs);

/// The new-server races' tab: until the last second of day `rank_end`, for players who came before the races ended.
bool isRankRaceShown(const ActivityClock& clock);
bool isGambleShown(const ActivityClock& clock);
/// The level race ends one hour after its days from the player's creation.
double levelRaceEndMs(const Value& ploy, double createdMs);
bool isLevelRaceShown(const ActivityClock& clock);
bool isRouletteShown(const ActivityClock& clock);
/// `timePay` is the task table's "time_pay" entry.
bool isTimePayShown(const Value& timePay, double nowMs);
bool isWelfareShown(const ActivityClock& clock);
bool isSpendRankShown(const ActivityClock& clock);

/// The group buy's tab, and whether the server is to be told that it has ended.
struct GroupBuyTab {
    bool shown = false;
    bool askToClose = false;
};
/// `flag` is element 1 of the player's "groupon", absent when the record has none.
GroupBuyTab groupBuyTab(const ActivityClock& clock, const Value& flag);

/// One race of the new-server ranking: race k runs through day k + 1 after the zone's opening day.
struct RaceDay {
    std::string id;
    int index = 0;
    double startMs = 0;
    double endMs = 0;

    enum class State { notStarted, running, ended };
    State stateAt(double nowMs) const;
};
/// The races that the player sees: those that ended after the player came and whose day, or the day before it, has
/// begun. The latest first.
std::vector<RaceDay> raceDays(const ActivityClock& clock);

}  // namespace Rules
