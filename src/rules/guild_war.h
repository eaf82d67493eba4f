#pragma once

#include "core/value.h"
#include "rules/guild_times.h"

/// The guild war's rounds and phases by the clock, the price of inspiring and the divisions of the war zones. The
/// client's schedule, its hubs and the server all read the war's state through these.
namespace Rules {

/// The war's phases within a round; 0 is none.
enum GuildWarStep : int {
    kGuildSignUp = 1,
    kMatch = 2,
    kMemberSignUp = 3,
    kGetReady = 4,
    kFight = 5,
    kInterval = 6,
};

struct GuildWarPhase {
    /// 1 to 7, else 0.
    int round = 0;
    /// A `GuildWarStep`, else 0.
    int step = 0;
    bool operator==(const GuildWarPhase&) const = default;
};

/// Where round 1 to 7 of the war that starts at `windowStart` begins: round 1 with the guild sign-up, the others with
/// their member sign-up.
double guildWarRoundStart(const GuildWarTiming& timing, double windowStart, int round);

/// The round and phase in force. Every span excludes both its ends, so the very instant of a boundary lies in none:
/// round 0 at a round's start, phase 0 at a phase's.
GuildWarPhase guildWarPhase(const GuildWarTiming& timing, double nowMs);

/// Where the phase of a round begins and ends; an empty span for a phase that the round does not have.
GuildWarWindow guildWarStepSpan(const GuildWarTiming& timing, double windowStart, int round, int step);

/// The coins that the next inspire costs after `made` of them: the first price alone, then a rising one.
double guildWarInspireCost(const Value& useCoin, int made);

/// The division ("1" to "8") whose pair [low, high] of `the_guild_pvp.war_zone` holds the war zone, both ends
/// included, as a number; 0 for none. With `openSeventh` division 7 holds every war zone from its low bound up, but
/// a division whose own pair holds the war zone comes first.
int guildWarDivision(const Value& divisions, double warZone, bool openSeventh = false);

}  // namespace Rules
