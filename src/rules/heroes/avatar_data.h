#pragma once

#include <string>
#include <vector>

#include "rules/ids.h"
#include "rules/records.h"

/// A hero template: one entry of the table "avatar", one hero at one star.
struct AvatarData : BaseDisplayData {
    /// Attack counters tank, tank counters assist, assist counters attack.
    enum SignType { SIGN_ATTACK = 1, SIGN_TANK, SIGN_ASSIST };
    enum ActionType { ACTION_FORWARD = 1, ACTION_SLY, ACTION_STAND, ACTION_CUNNING };
    enum DamageType {
        DAMAGE_OWN = -1,  ///< Whatever the attacker's template deals.
        DAMAGE_DEBUFF,
        DAMAGE_PHYSICAL,
        DAMAGE_MAGIC,
        DAMAGE_REAL,
        DAMAGE_CURE,
        DAMAGE_BUFF,
        DAMAGE_POISON,
        DAMAGE_BURN,
        DAMAGE_DEAD,
    };

    explicit AvatarData(const Value& entry);

    /// Whether something of this damage type is aimed at the other side.
    static bool isAttack(int damageType) { return damageType != DAMAGE_CURE && damageType != DAMAGE_BUFF; }
    /// Whether it can be dodged and can be critical.
    static bool canMiss(int damageType) { return damageType != DAMAGE_DEBUFF && isAttack(damageType); }
    static bool counters(int attackerSign, int targetSign) { return attackerSign % 3 == targetSign - 1; }

    int getStar() const { return mStar; }
    int getType() const { return mKind; }
    bool isStand() const { return actionType == ACTION_STAND; }
    /// The name of the hero's voice, which all its stars share.
    std::string soundId() const;

    int signType;
    int actionType;
    int damageType;
    int leadership;
    int lvMax;  ///< 1 marks a hero that cannot rise.
    double expRate;
    int offerExp;
    int offerGold;
    std::vector<std::string> starUp;  ///< The templates that a star-up consumes.
    int sortIndex;                    ///< The place in the handbook; a negative one hides the hero.
    double skillUpP;

    // Each statistic at level 1, and for every further level.
    double hp0, hp1;
    double ap0, ap1;
    double d10, d11;
    double d20, d21;
    int speed;
    int range;

    std::string skill0;  ///< The normal skill, or "".
    std::string skill1;  ///< The leader skill.
    std::string effectSet;
    std::string skillB;  ///< The triggered skill.
    int skill_diff;      ///< What triggers it: 1 a miss, 2 a critical hit, 3 a kill, 4 to 19 the buffs held.

    // What the hero gives when it is eaten.
    double skillExp;
    double loveExp;

private:
    /// Read from the id once: a hero's power and order ask for them many times.
    int mStar;
    int mKind;
};

/// How a hero of one type and star goes through its phases: a row of `phase_config`.
struct PhaseRow {
    explicit PhaseRow(const Value& row);

    int copies;  ///< Copies of the same template that one phase-up consumes.
    int highest;
    double levels;      ///< Growth levels for each phase.
    int pith;           ///< Trained points that one phase-up adds to each trained value.
    double leadership;  ///< For each phase.
};
