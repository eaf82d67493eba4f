#pragma once

#include <memory>
#include <vector>

#include "rules/heroes/battle_constants.h"
#include "rules/heroes/skill_set_data.h"

/// One skill as one hero carries it: a template at a level, with the countdown to its next use.
/// Its texts for the player are in game/module/skill_texts.h.
class SkillSet {
public:
    SkillSet(std::shared_ptr<const SkillSetData> data, int level = 1, bool isLeaderSkill = false);
    /// With the steps that the template gives at that level.
    SkillSet(std::shared_ptr<const SkillSetData> data, std::shared_ptr<const SkillRows> rows, int level,
             bool isLeaderSkill);

    const SkillSetData& skillSetData() const { return *mData; }
    int lv() const { return mLevel; }
    bool isSuper() const { return mIsLeaderSkill; }
    /// The steps, with the level's bonus.
    const std::vector<EffectRow>& skills() const { return mRows->rows; }
    const Value& rawSkills() const { return mRows->raw; }

    bool isActive() const { return mData->pl.exists(); }
    bool isBookSkill() const { return mData->id.starts_with('K'); }
    int getStar() const;

    /// What a passive skill does; null for an active one.
    const EffectRow* getPassive() const;
    bool isEquipUp() const;
    /// The factor on what the hero's equipment adds to a statistic.
    double getEquipRate(Stat stat) const;
    /// The skill's term in its hero's power.
    double getPower(const BattleConstants& constants) const {
        return powerOf(*mData, *mRows, mLevel, mIsLeaderSkill, constants);
    }
    /// The term of a skill of this template, steps and level, without making it: `level` is at least 1, as a made
    /// skill's is.
    static double powerOf(const SkillSetData& data, const SkillRows& rows, int level, bool isLeaderSkill,
                          const BattleConstants& constants);

    /// Starts the warm-up. A passive skill never gets to the end of it.
    void ready();
    /// Counts one of the holder's actions.
    void cooldown() { --mCountdown; }
    bool isCharged() const { return mCountdown < 0; }
    void markUsed() { mCountdown = mData->cooldown; }

private:
    std::shared_ptr<const SkillSetData> mData;
    int mLevel;
    bool mIsLeaderSkill;
    std::shared_ptr<const SkillRows> mRows;
    int mCountdown;
};
