#pragma once

#include <string>
#include <vector>

#include "core/value.h"
#include "platform/scene/container.h"

/// How the guild's research skills are listed and described.
namespace GuildSkillTexts {

/// One row per configured skill, in ascending order of `icon`: {id, name, description, icon, level}, the name and
/// description in the edition's language.
std::vector<Value> skillRows();
/// A skill's row as `skillRows` makes it; absent for an unknown id.
Value skillRow(const Value& id);
/// The effect at a level: the description followed by the level's value.
std::string effectAt(const Value& row, int level);
/// The name line and, below it, the effect line of a list: the fixed texts of the two skills that have one.
void addNameAndEffect(Container* parent, const Value& row, Point at, double width);

}  // namespace GuildSkillTexts
