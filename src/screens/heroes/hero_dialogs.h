#pragma once

#include <optional>
#include <string>

class Hero;
class SkillSet;

/// The dialogs that explain something of a hero.
namespace HeroDialogs {

/// One of the hero's skills, as it is at its first level.
void explainSkill(const Hero& hero, const SkillSet& skill, bool centred);
/// Its role, damage and movement, with its voice.
void explainType(const Hero& hero);
/// `speaker` is a position in "show_id".
void explainLove(const Hero& hero, int speaker);
/// What each statistic owes to trained points, and for an owned hero their cap.
void explainPith(const Hero& hero);
/// Does nothing for a hero without a talent.
void explainTalent(const Hero& hero);
/// How many of its souls the player still lacks.
void explainSouls(const Hero& hero);

}  // namespace HeroDialogs
