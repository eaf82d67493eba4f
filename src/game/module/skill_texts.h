#pragma once

#include <string>

#include "rules/heroes/skill_set.h"

/// The name of a statistic in the player's language.
std::string statName(Stat stat);

/// What the player reads about a skill. A skill that no hero carries comes from `heroTables()->makeSkill(id)`.
namespace SkillTexts {

/// What it does, in a sentence.
std::string getInfo(const SkillSet& skill);
/// Its timing, condition, reach and area, one a line, and then `getSkillActionInfo`.
std::string getInfoDetails(const SkillSet& skill);
/// A line of explanation for each buff that it lays.
std::string getSkillActionInfo(const SkillSet& skill);
/// Its warm-up and cool-down.
std::string getInfoDesc(const SkillSet& skill);
/// `getInfo`, with the timing of an active skill book.
std::string getInfoAll(const SkillSet& skill);

}  // namespace SkillTexts
