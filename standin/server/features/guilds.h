#pragma once

#include <string>
#include <string_view>

#include "server/request.h"

class Fighter;

/// The guilds of the zones, for the features that go with them.
namespace standin {

/// A zone's guilds by their ids as texts, made at the first look from the people whom the population put in them:
/// {id, name, level, icon, members: {uid: {rank, since}}, ...}. Change them in place.
Value guildsOf(Context& context, const std::string& zone);
/// The caller's guild in the zone's store, absent without one. Changes to it are kept.
Value callersGuild(Request& request);
/// The guild of that id in the zone's store, absent when there is none.
Value guildIn(Request& request, std::string_view zone, const Value& id);
/// What the server keeps of a character's dealings with guilds: worships, trades, purchases.
Value guildDealingsOf(Character& character);
/// The member's rank in the guild: 0 leader, 1 vice leader, 2 elder, 3 member.
int guildRankOf(const Value& guild, std::string_view uid);

/// What a guild's learned skills add to a member who fights for it, once the member stands on the field; the guild's
/// skills set it at file scope. Nothing is added while it is unset.
using GuildFightBonus = void (*)(Context& context, const Value& guild, const Character& member, Fighter& fighter);
inline GuildFightBonus guildSkillsInFights = nullptr;

}  // namespace standin
