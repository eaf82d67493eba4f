#pragma once

#include <string_view>

#include "server/request.h"

/// What other guild features take from the guilds (`features/guild.cpp`).
namespace standin {

/// The caller's guild in the zone's store, absent without one. Changes to it are kept.
Value callersGuild(Request& request);
/// The guild of that id in the zone's store, absent when there is none.
Value guildIn(Request& request, std::string_view zone, const Value& id);
/// What the server keeps of a character's dealings with guilds: worships, trades, purchases.
Value guildDealingsOf(Character& character);
/// The member's rank in the guild: 0 leader, 1 vice leader, 2 elder, 3 member.
int guildRankOf(const Value& guild, std::string_view uid);

}  // namespace standin
