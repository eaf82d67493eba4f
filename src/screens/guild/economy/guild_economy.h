#pragma once

#include "core/value.h"
#include "platform/scene/container.h"

class Scroller;

/// What the guild screen's tabs take from the guild economy: the level icons of a research skill and the buying of a
/// shop row. The economy's pop-ups are opened by their ids.
namespace GuildEconomy {

/// One of a research skill's ten level icons, `index` 0 being level 1: lit, suspended or marked by the player's level
/// of the skill, and leading by a tap to learning, raising, replacing or the level's effects. It redraws itself when
/// the guild opens the skill. `row` is the research tab's row {name, description, id, icon, level}.
Ref<Container> skillLevelIcon(const Value& row, int index, Scroller* list);

/// A press of a shop row's buy button: the bag, guild level and balance checks, the confirmation and the purchase.
/// `row` is the shop tab's record of the row.
void buyShopRow(const Value& row, Scroller* list);

/// A guild reply that says the player is no longer in the guild: message 97835, and the guild screen goes back to its
/// first tab. True when it said so.
bool leftTheGuild(const Value& data);

}  // namespace GuildEconomy
