/*
 * Pure calculations on values passed in: nothing here keeps state, so a caller gets the same
 * answer for the same configuration and figures. The skill icon and the skill tap read the same
 * open flag, learned level and guild level, and their comparisons have to stay in step, or an icon
 * would promise something other than its tap does.
 */
#include "rules/guild_economy.h"

#include <cmath>
#include <string>

namespace Rules {

double vitalityNeeded(int level, double flourishing, double vitality) {
    if (level == kGuildTopLevel) return flourishing;
    return std::abs(flourishing - vitality);
}

int guildLevelFor(const Value& levels, double vitality, int current) {
    int level = current;
    while (level < kGuildTopLevel && levels.has("level_" + std::to_string(level + 1))) {
        // The vitality is compared, not spent, so one call can climb several levels. With figures
        // 300 for level 3 and 600 for level 4, a vitality of 500 takes a guild from 3 to 4 and
        // stops there.
        if (vitality < levels["level_" + std::to_string(level)]["flourishing"].number()) break;
        ++level;
    }
    return level;
}

double worshipEnergyThreshold(const Value& energyConfig, const Value& vipRecord, int vipLevel) {
    double threshold = energyConfig[0].number();
    if (vipLevel > 0) threshold += vipRecord["energy_limit_add"].numberOr(0);
    return threshold;
}

int tradeLimit(const Value& countInfo, int vipLevel, bool senior) {
    return countInfo[vipLevel][senior ? "expert" : "normal"].integerOr(0);
}

SkillLevelIcon skillLevelIcon(bool open, std::optional<int> learned, int guildLevel, int index, bool leads) {
    SkillLevelIcon icon;
    if (!open) return icon;
    if (leads && index == 0) icon.active = true;
    if (learned) {
        const int level = *learned;
        if (index < level && index < guildLevel) icon.active = icon.lit = true;
        // Learned 5 in a guild of level 3: icons 0 to 2 are lit, 3 and 4 suspended, and 5 has the
        // badge.
        if (index >= guildLevel && index < level) {
            icon.active = icon.lit = false;
            icon.suspended = true;
        }
        if (index == level && level < kGuildSkillTopLevel) icon.badge = true;
        return icon;
    }
    if (index == 0 && !leads) icon.badge = true;
    return icon;
}

SkillTap skillLevelTap(bool open, std::optional<int> learned, int guildLevel, int index, int learnedCount,
                       int learnedLimit) {
    if (!open) return learned ? SkillTap::learnedButClosed : SkillTap::closed;
    if (learned) {
        if (index < *learned) return index >= guildLevel ? SkillTap::suspended : SkillTap::levelInfo;
        // The index counts from 0, so the one equal to the learned level stands for the next
        // level.
        if (index == *learned) return SkillTap::raise;
        return SkillTap::notYet;
    }
    if (index != 0) return SkillTap::firstOnly;
    return learnedCount >= learnedLimit ? SkillTap::replace : SkillTap::study;
}

GuildBossBars guildBossBars(double current, double max) {
    // Also answers 0 of 0 before anything is divided.
    if (current >= max) return {1, 1};
    const double half = max / 2;
    // 750 of 1000 gives a full lower bar and 0.5 above; exactly 500 falls through to a full lower
    // bar and an empty upper one.
    if (current > half) return {1, (current - half) / half};
    return {std::max(0.0, current / half), 0};
}

std::array<double, 3> guildBossTint(int kills) {
    static constexpr std::array<std::array<double, 3>, 5> kTints{
        {{1, 1, 1}, {1, 1, 1.8}, {2, 0.7, 0.7}, {0.7, 1.8, 0.7}, {0.6, 0.6, 0.7}}};
    // The second remainder keeps a negative count in range: -1 gives 4.
    return kTints[((kills % 5) + 5) % 5];
}

}  // namespace Rules
