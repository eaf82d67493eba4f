#pragma once

#include <optional>

#include "battle/scene/battle_view.h"
#include "battle/sim/battle_observer.h"

/// The words and numbers that float over the fighters.
namespace FightTexts {

/// A leader skill's name stands alone; any other has its level after it.
FloatingText skillName(const SkillSet& skill, int team);
/// Its text is "" for a buff that is not announced.
FloatingText buffText(const Buff& buff, BuffOutcome outcome, bool isRetaliation);
/// Nothing for what neither hurts nor heals.
std::optional<FloatingText> injuryText(const Injury& injury, int amount);
FloatingText dodgeText();
FloatingText retaliationText(BuffKind kind);
FloatingText blessingText(int hp);

}  // namespace FightTexts
