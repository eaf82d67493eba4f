#pragma once

#include <string>

#include "core/value.h"

/// The dates that the hub goes by. Instants are milliseconds of the server's clock, and days are those of UTC.
namespace TimeWindows {

/// Whether guilds, or the members for one of the seven rounds, may sign up for the guild war. `timing` holds the first
/// cycle's "start_time" and the phases' minutes.
bool isGuildWarSignUp(const Value& timing, double now);

/// The first of the configured activities that is still open to a player who started at `playerStart`; "" for none.
std::string firstActivity(const Value& activities, double zoneOpening, double playerStart, double now);

}  // namespace TimeWindows
