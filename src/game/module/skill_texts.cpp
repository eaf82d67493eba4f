/*
 * Turns a skill's figures into sentences in the player's language. Small helpers each give one
 * line, or an empty string when there is nothing to say, and the callers drop the empty ones.
 * `getInfo` gives the core sentence, which the detailed text and the book text build on. The
 * limits and shares quoted come from the battle constants of `heroTables()`, so the texts follow
 * those when they change.
 */
#include "game/module/skill_texts.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/strings.h"
#include "game/command/hero_managers.h"
#include "game/global/game_map_tools.h"
#include "game/global/language.h"

using GameMapTools::toPercentage;
using GlobalLanguageStr::getLanguageStr;

namespace {

/// In the order of `Stat`.
constexpr std::array kStatNames{20283, 20284, 20285, 20286, 30021, 30022, 30023, 30024};

constexpr MessageId kEquipUp{30100};
constexpr MessageId kAvenge{30101};
constexpr MessageId kTiming{20468};
constexpr MessageId kShortTiming{25021};
constexpr MessageId kBookWithTiming{20421};
constexpr MessageId kNeedsHealth{24030};
constexpr MessageId kNeedsWounds{24031};
constexpr MessageId kLongReach{24010};
constexpr MessageId kReachesEveryLane{24011};
constexpr MessageId kHitsBuildings{24020};

constexpr MessageId kSeveralTargets{24000};
constexpr MessageId kChain{24001};
constexpr MessageId kSplash{24002};
constexpr MessageId kPierce{24003};
constexpr MessageId kOneTarget{24004};
constexpr MessageId kSelf{24005};
constexpr MessageId kWholeLane{24006};

constexpr double kLongReachShare = 0.66;

std::string conditionLine(const SkillSetData& data) {
    if (data.hpType == 0) return "";
    return getLanguageStr(data.hpType > 0 ? kNeedsHealth : kNeedsWounds, toPercentage(std::abs(data.hpType)));
}

// The sign of the range is ignored. If `LINE_POS` were 10, a reach of 11 would give every lane, 7
// to 10 a long reach, and 6 no line.
std::string reachLine(const SkillSetData& data, const BattleConstants& field) {
    const int reach = std::abs(data.range);
    if (reach > field.LINE_POS) return getLanguageStr(kReachesEveryLane);
    return reach >= kLongReachShare * field.LINE_POS ? getLanguageStr(kLongReach) : "";
}

// The order of the tests matters, as one number encodes several shapes. The value just below
// `MIN_SPACE_POS` means piercing and must be caught before the counts of targets, and a value that
// meets both larger limits is a whole lane. Smaller values count the extra targets: 2 gives
// several targets with the figure 3, -2 a chain with the figure 3.
std::string areaLine(const SkillSetData& data, const BattleConstants& field) {
    if (data.aoe == field.MIN_SPACE_POS - 1) return getLanguageStr(kPierce, std::abs(data.range));
    if (data.aoe >= field.LINE_POS) return getLanguageStr(kWholeLane);
    if (data.aoe >= field.MIN_SPACE_POS) return getLanguageStr(kSplash, data.aoe);
    if (data.aoe != 0) return getLanguageStr(data.aoe > 0 ? kSeveralTargets : kChain, std::abs(data.aoe) + 1);
    return getLanguageStr(data.range == 0 ? kSelf : kOneTarget);
}

std::string effectLine(const EffectRow& row, const BattleConstants& constants) {
    constexpr int kFirstAccuracyLine = 25011;
    switch (row.kind) {
        case EffectKind::stun: return getLanguageStr(25000);
        case EffectKind::silence: return getLanguageStr(25001);
        case EffectKind::weak: return getLanguageStr(25002);
        case EffectKind::sunder: return getLanguageStr(25003);
        case EffectKind::poison: return getLanguageStr(25004, toPercentage(constants.poisonHpShare));
        case EffectKind::burn: return getLanguageStr(25005, toPercentage(constants.burnHealFactor));
        case EffectKind::summon: return getLanguageStr(25006);
        case EffectKind::shield: return getLanguageStr(25007);
        case EffectKind::strong: return getLanguageStr(25008);
        case EffectKind::taunt: return getLanguageStr(25009);
        case EffectKind::bless: return getLanguageStr(25010, toPercentage(constants.blessHpShare));
        case EffectKind::evil: return getLanguageStr(25017);
        case EffectKind::purify: return getLanguageStr(25018);
        case EffectKind::steel: return getLanguageStr(25019);
        case EffectKind::suck: return getLanguageStr(25020);
        case EffectKind::attrup:
            // An empty optional compares as less than any value, so a row without a stat also
            // leaves here, before the stat is dereferenced below.
            if (row.stat < Stat::hit) return "";
            // `Stat::hit` gives 25011 and the stat after it 25012, so the messages must stay in
            // the order of `Stat`.
            return getLanguageStr(kFirstAccuracyLine + static_cast<int>(*row.stat) - static_cast<int>(Stat::hit));
        default: return "";
    }
}

}  // namespace

std::string statName(Stat stat) {
    // The stat's number is the index, so a new stat needs its entry in `kStatNames` at the same
    // place.
    return getLanguageStr(kStatNames[static_cast<std::size_t>(stat)]);
}

std::string SkillTexts::getInfo(const SkillSet& skill) {
    std::string text;
    const EffectRow* passive = skill.getPassive();
    if (skill.isEquipUp() && passive->stat) {
        text = getLanguageStr(kEquipUp, statName(*passive->stat), toPercentage(passive->value));
    } else if (passive && passive->kind == EffectKind::avenge) {
        // The share shown is scaled as damage: a value of 0.2 at a rate of 0.5 is shown as the
        // percentage of 0.1.
        text = getLanguageStr(kAvenge, toPercentage(passive->value * heroTables()->constants().REAL_DAMAGE_RATE));
    }
    // The configured description serves every other skill, and also stands in when the message
    // above came out empty.
    return text.empty() ? skill.skillSetData().info : text;
}

std::string SkillTexts::getInfoDetails(const SkillSet& skill) {
    const SkillSetData& data = skill.skillSetData();
    const BattleConstants& constants = heroTables()->constants();
    std::string text;
    // The order of this list is the order on screen. All six texts are made before the first is
    // tested.
    for (const std::string& line :
         {getLanguageStr(kTiming, data.warmup, data.cooldown), conditionLine(data), getInfo(skill),
          reachLine(data, constants), areaLine(data, constants), data.banStand ? "" : getLanguageStr(kHitsBuildings)}) {
        if (!line.empty()) text += line + "\n";
    }
    // The action text opens with a newline of its own, which leaves a blank line after the lines
    // above.
    return text + getSkillActionInfo(skill);
}

std::string SkillTexts::getSkillActionInfo(const SkillSet& skill) {
    std::vector<std::string> lines;
    for (const EffectRow& row : skill.skills()) {
        std::string line = effectLine(row, heroTables()->constants());
        // Finished texts are compared, not kinds, so two stuns give one line, at the place of the
        // first.
        if (!line.empty() && std::ranges::count(lines, line) == 0) lines.push_back(std::move(line));
    }
    return lines.empty() ? "" : concat("\n", join(lines, "\n"), "\n");
}

std::string SkillTexts::getInfoDesc(const SkillSet& skill) {
    return getLanguageStr(kShortTiming, skill.skillSetData().warmup, skill.skillSetData().cooldown);
}

std::string SkillTexts::getInfoAll(const SkillSet& skill) {
    if (!skill.isBookSkill() || !skill.isActive()) return getInfo(skill);
    return getLanguageStr(kBookWithTiming, getInfo(skill), skill.skillSetData().warmup, skill.skillSetData().cooldown);
}
