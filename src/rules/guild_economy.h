#pragma once

#include <array>
#include <optional>

#include "core/value.h"

/// The guild economy's arithmetic that client and server both do: what a guild still needs to rise, the limits of
/// trades and worships, how a skill's level icons look and what a tap on one leads to, and how the guild boss's hit
/// points and tint are shown.
namespace Rules {

inline constexpr int kGuildTopLevel = 10;
inline constexpr int kGuildSkillTopLevel = 10;

/// The vitality still needed, shown beside the guild's: at the top level the level's own figure, else the distance
/// between the level's figure and the guild's vitality.
double vitalityNeeded(int level, double flourishing, double vitality);

/// The level that the vitality brings a guild to from `current`: a level's `flourishing` in `guild_level` ("level_N"
/// records) is the vitality at which it rises to the next, as the figure still needed counts it. Never below `current`,
/// above the top, or onto a level without a record.
int guildLevelFor(const Value& levels, double vitality, int current);

/// Member worship is refused from this energy on: the base of the maximum and the VIP level's addition, but not the
/// part that the player's level adds.
double worshipEnergyThreshold(const Value& energyConfig, const Value& vipRecord, int vipLevel);

/// The trades of a kind that the VIP level allows a day; a level without an entry allows none.
int tradeLimit(const Value& countInfo, int vipLevel, bool senior);

/// How one of a skill's ten level icons is drawn.
struct SkillLevelIcon {
    bool active = false;
    bool lit = false;
    bool suspended = false;
    bool badge = false;
};
/// `learned` is the player's level of the skill, absent when not learned; `index` runs from 0 (level 1) to 9.
SkillLevelIcon skillLevelIcon(bool open, std::optional<int> learned, int guildLevel, int index, bool leads);

/// Where a tap on a level icon leads.
enum class SkillTap {
    learnedButClosed,  // 90803
    closed,            // 90771
    suspended,         // 90804 with the level
    levelInfo,
    raise,
    notYet,     // 90787
    firstOnly,  // 90786
    replace,
    study,
};
SkillTap skillLevelTap(bool open, std::optional<int> learned, int guildLevel, int index, int learnedCount,
                       int learnedLimit);

/// The guild boss's two bars: the lower half of the hit points and the upper half, each as a share from 0 to 1. A
/// boss at or above its full hit points shows both full.
struct GuildBossBars {
    double lower = 1;
    double upper = 1;
};
GuildBossBars guildBossBars(double current, double max);

/// The colour factors (red, green, blue) of the boss by the guild's kills.
std::array<double, 3> guildBossTint(int kills);

}  // namespace Rules
