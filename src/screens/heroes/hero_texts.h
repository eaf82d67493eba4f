#pragma once

#include <array>

#include "game/global/language.h"
#include "game/global/text_style.h"

class Hero;

/// The messages that several hero screens show. Those of figures take the figure.
namespace HeroText {

inline constexpr MessageId kLevel{20079};
inline constexpr MessageId kLevelCap{20081};
inline constexpr MessageId kLeadership{20090};
inline constexpr MessageId kSpeed{20088};
inline constexpr MessageId kRange{20089};
/// In the order of `Stat`.
inline constexpr std::array<MessageId, 8> kStats{20024, 20025, 20026, 20027, 20034, 20232, 20233, 20234};
inline constexpr MessageId kPith{90652};
inline constexpr MessageId kPower{10133};

inline constexpr MessageId kSkill{20091};
inline constexpr MessageId kLeaderSkill{20105};
inline constexpr MessageId kSkillLevel{20492};
inline constexpr MessageId kSkillTiming{25021};
inline constexpr MessageId kNoSkill{90021};

inline constexpr MessageId kMaterials{90397};
inline constexpr MessageId kCancel{20270};
inline constexpr MessageId kSave{20271};
inline constexpr MessageId kFosterPending{10182};

/// Ink on parchment, and the gold of captions on dark ground.
inline constexpr Color kBrown = 0x4B2C1B;
inline constexpr Color kGold = 0xFFCC66;

/// A message text on one line.
Ref<TextField> line(std::string_view text, const Palette& palette = GlobalTextStyle::COLOR_W_B_Y_O, double size = 20);
/// The level, followed by its cap.
std::string levelOf(const Hero& hero);
/// The name and level of the normal skill, or that there is none.
std::string skillOf(const Hero& hero);
/// Trained points as the statistic points that they are worth.
int pithPoints(int pith);

}  // namespace HeroText
