#pragma once

#include <string_view>

#include "server/request.h"

namespace standin {

/// The share (0.05 for 5 %) that a learned guild skill adds in the guild's fights, by the character's level of it; 0
/// when not learned. "gs_1002" raises the heroes' health and "gs_1005" their defences in the war's duels.
double guildSkillShare(const Context& context, const Character& character, std::string_view skill);
/// The research skills that the leaders of an established guild of the level have opened: as many as the level allows,
/// in the order of the skills' table.
Value researchOpenedAt(const Context& context, int guildLevel);
/// The stand-in's own figures of the guilds' worship and boss.
Value ownEconomy(const Context& context);

}  // namespace standin
