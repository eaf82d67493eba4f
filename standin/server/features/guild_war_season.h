// What the guild war's operations share with its season: the season in the zones' store, the guilds' entries in it,
// the members who fight a round, and the clock's phase.

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/guild_war.h"
#include "server/request.h"

namespace standin::guild_war {

inline constexpr int kPrizeMail = 74001;
inline constexpr int kLeader = 0;
/// A fight's outcome for a guild.
inline constexpr int kWon = 1, kLost = 2, kBothLost = 3;

Value pvpSettings(const Context& context);
Rules::GuildWarTiming timingOf(const Context& context);
/// A guild's key in the season: its zone and id.
std::string guildKey(std::string_view zone, const Value& id);
/// The caller's guild in the zone's store; absent without one.
Value ownGuild(Request& request);
/// The caller's guild in this season; absent when it has no part in it.
Value entryOf(Request& request, const Value& guild);

struct Duelist {
    std::string uid;
    double power = 0;
    bool simulated = true;
};

/// The members who fight a round for their guild: those who signed up, then the strongest of the server's people.
std::vector<Duelist> duelistsOf(Context& context, const Value& entry, int round);
/// The guild's place in its war zone, from 1.
int placeOf(const Value& current, const Value& entry);

/// Catches the war up with the clock; a season that the clock has left is finished first.
Value catchUp(Request& request);
/// Finishes a season whose last fight is over, so that its prizes are in the mail boxes before any call reads them.
void handOutDuePrizes(Request& request);
Rules::GuildWarPhase phaseNow(Request& request);
/// The player joined after the match, and sits this season out.
bool sitsOut(Request& request, const Value& guild, const Value& current);

}  // namespace standin::guild_war
