#pragma once

#include <string_view>

#include "core/value.h"

/// How the hero screens pass on what the server has changed.
namespace HeroChanges {

/// Dispatches on the global bus, if there still is one.
void announce(std::string_view event, Value data = {});
/// Brings the selected team slot up to date with its hero's record, and announces it as "change_team_member".
/// The event carries nothing when no slot is selected.
void announceTeamSelection();

/// A hero's record from a reply, or the present one if the reply has none: a damaged reply must not lose the hero.
Value recordFrom(const Value& given, std::string_view key);
void removeHeroes(const Value& keys);
void storeGold(const Value& gold);

}  // namespace HeroChanges
