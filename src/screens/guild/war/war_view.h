#pragma once

#include <string>

#include "core/value.h"
#include "platform/scene/container.h"
#include "platform/text/text_field.h"

/// What the guild war's pop-ups share: the answer to a player who has left the guild, the war's settings and
/// divisions, and the pictures and texts that several of them place.
namespace GuildWar {

/// `association_simple.the_guild_pvp`; absent without it.
Value settings();

/// A reply that finds the player outside the guild: tells so, sends the guild screen back to its first tab, and gives
/// true. A sign-up's refusal (`res_code` -2) is answered alike when `refusalToo` is set.
bool leftGuild(const Value& reply, bool refusalToo = false);

/// The division of a war zone by the configured pairs; 0 for none. `openSeventh`: see `Rules::guildWarDivision`.
int divisionOf(const Value& warZone, bool openSeventh = false);
/// Chinese numerals, or digits in English.
std::string numeral(int number);
/// The display name of a server zone; empty for an unknown one.
std::string zoneName(const Value& zone);

/// A win or a loss mark.
Ref<DisplayObject> mark(bool won);
/// A text of one line, centred in its box, that takes no touches.
Ref<TextField> line(std::string text, double width, double size, unsigned color, double height = 30);

/// The message with its arguments, each inserted as the literal text that it is.
std::string literally(int message, std::initializer_list<Value> arguments);

}  // namespace GuildWar
