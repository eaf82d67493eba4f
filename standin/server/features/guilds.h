#pragma once

#include <string>

#include "server/request.h"

class Fighter;

/// The guilds of the zones, for the features that go with them.
namespace standin {

/// A zone's guilds by their ids as texts, made at the first look from the people whom the population put in them:
/// {id, name, level, icon, members: {uid: {rank, since}}, ...}. Change them in place.
Value guildsOf(Context& context, const std::string& zone);

/// What a guild's learned skills add to a member who fights for it, once the member stands on the field; the guild's
/// skills set it at file scope. Nothing is added while it is unset.
using GuildFightBonus = void (*)(Context& context, const Value& guild, const Character& member, Fighter& fighter);
inline GuildFightBonus guildSkillsInFights = nullptr;

}  // namespace standin
