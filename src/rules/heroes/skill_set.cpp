/*
 * Builds a hero's copy of a skill and works out its power, its equipment factor and its countdown.
 * A skill counts as active when its template has a usage list; otherwise its first step says what
 * it does passively.
 */
#include "rules/heroes/skill_set.h"

#include <algorithm>
#include <limits>

#include "rules/ids.h"

// `data` is copied here, not moved: arguments are evaluated in no fixed order, and `rowsAt` still
// needs it.
SkillSet::SkillSet(std::shared_ptr<const SkillSetData> data, int level, bool isLeaderSkill)
    : SkillSet(data, data->rowsAt(std::max(1, level)), level, isLeaderSkill) {}

SkillSet::SkillSet(std::shared_ptr<const SkillSetData> data, std::shared_ptr<const SkillRows> rows, int level,
                   bool isLeaderSkill)
    : mData(std::move(data)),
      mLevel(std::max(1, level)),
      mIsLeaderSkill(isLeaderSkill),
      mRows(std::move(rows)),
      mCountdown(mData->warmup) {}

int SkillSet::getStar() const {
    return mData->star;
}

const EffectRow* SkillSet::getPassive() const {
    return isActive() || skills().empty() ? nullptr : &skills().front();
}

bool SkillSet::isEquipUp() const {
    const EffectRow* passive = getPassive();
    return passive && passive->kind == EffectKind::equipup;
}

// The value comes on top of 1, so 0.2 on the matching statistic gives 1.2; 1 leaves the equipment
// as it is.
double SkillSet::getEquipRate(Stat stat) const {
    return isEquipUp() && getPassive()->stat == stat ? 1 + getPassive()->value : 1;
}

double SkillSet::powerOf(const SkillSetData& data, const SkillRows& rows, int level, bool isLeaderSkill,
                         const BattleConstants& constants) {
    if (data.id.starts_with('K')) {
        // As `isEquipUp`: a passive skill whose first step raises equipment.
        const bool raisesEquipment =
            !data.pl.exists() && !rows.rows.empty() && rows.rows.front().kind == EffectKind::equipup;
        return raisesEquipment ? 0 : data.star * constants.powerBookStar + level * constants.powerBookLevel;
    }
    if (isLeaderSkill) return data.star * constants.POWER_SKILL_1_STAR;
    return data.star * constants.POWER_SKILL_0_STAR + level * constants.POWER_SKILL_0_LV;
}

// Being charged takes a countdown below 0, so a warm-up of 2 needs three calls of `cooldown`.
void SkillSet::ready() {
    mCountdown = isActive() ? mData->warmup : std::numeric_limits<int>::max();
}
