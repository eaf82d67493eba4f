// How buffs arrive, run out and tick.

#include <array>
#include <cstdint>

#include "battle/sim/combat.h"
#include "core/numbers.h"

namespace {

std::optional<Halo> resistanceTo(BuffKind kind) {
    switch (kind) {
        case BuffKind::silence: return Halo::resistSilence;
        case BuffKind::weak: return Halo::resistWeak;
        case BuffKind::poison: return Halo::resistPoison;
        case BuffKind::burn: return Halo::resistBurn;
        case BuffKind::sunder: return Halo::resistSunder;
        case BuffKind::stun: return Halo::resistStun;
        default: return std::nullopt;
    }
}

/// Of two such buffs the longer one stays; of the other harmful and helpful ones, the stronger.
bool isMeasuredInRounds(BuffKind kind) {
    using enum BuffKind;
    return kind == stun || kind == silence || kind == purify || kind == evil || kind == taunt || kind == bless;
}

// The values of `skill_diff` that look at buffs.
constexpr int kFirstBuffTrigger = 4;
constexpr int kOnAccuracyBuff = 14;
constexpr int kOnNoBuff = 18;
constexpr int kOnDebuff = 19;

/// What sets off a triggered skill that looks at buffs: holding any of some kinds, or holding none of them.
struct BuffTrigger {
    std::uint32_t kinds = 0;
    bool whenNoneHeld = false;
};

/// By trigger. Which trigger is asked follows from who acts, so it is read from a table rather than found by a chain
/// of tests; a trigger that looks at no buff holds no kinds, and is never met.
constexpr auto kBuffTriggers = [] {
    using enum BuffKind;
    constexpr std::array kWatched{evil,   silence, stun,   burn,  sunder, poison, weak,
                                  shield, purify,  strong, hitup, bless,  steel,  taunt};
    std::uint32_t debuffs = 0;
    std::uint32_t goodBuffs = 0;
    for (std::size_t index = 0; index < kBuffKinds; ++index) {
        const auto kind = static_cast<BuffKind>(index);
        if (isDebuff(kind)) debuffs |= Buffs::bit(kind);
        if (isGoodBuff(kind)) goodBuffs |= Buffs::bit(kind);
    }
    std::array<BuffTrigger, kOnDebuff + 1> triggers{};
    for (int trigger = kFirstBuffTrigger; trigger < kOnNoBuff; ++trigger) {
        triggers[trigger] = {Buffs::bit(kWatched[trigger - kFirstBuffTrigger])};
    }
    triggers[kOnAccuracyBuff] = {Buffs::bit(hitup) | Buffs::bit(fleeup) | Buffs::bit(critup) | Buffs::bit(toughup)};
    triggers[kOnNoBuff] = {debuffs | goodBuffs, true};
    triggers[kOnDebuff] = {debuffs};
    return triggers;
}();

bool meetsTrigger(const Buffs& buffs, int trigger) {
    if (trigger < 0 || trigger >= std::ssize(kBuffTriggers)) return false;
    const BuffTrigger& asked = kBuffTriggers[trigger];
    return buffs.hasAnyOf(asked.kinds) != asked.whenNoneHeld;
}

}  // namespace

void Combat::addBuff(Fighter& holder, const Buff& buff, bool isRetaliation) {
    if (buff.type == BuffKind::pull || buff.type == BuffKind::push) {
        checkMove(holder, {buff.type == BuffKind::pull, cutToInt(buff.value), Move::pulledOrPushed});
        return;
    }
    const BuffOutcome outcome = land(holder, buff);
    mObserver.buffArrived(holder, outcome == BuffOutcome::merged ? *holder.buffs.find(buff.type) : buff, outcome,
                          isRetaliation);
}

BuffOutcome Combat::land(Fighter& holder, const Buff& buff) {
    if (resists(holder, buff.type)) return BuffOutcome::resisted;

    const BuffKind ward = isDebuff(buff.type) ? BuffKind::purify : BuffKind::evil;
    if ((isDebuff(buff.type) || isGoodBuff(buff.type)) && holder.buffs.has(ward)) {
        removeBuff(holder, ward);
        return BuffOutcome::cancelled;
    }
    if (buff.type == BuffKind::purify) removeBuffs(holder, isDebuff);
    if (buff.type == BuffKind::evil) removeBuffs(holder, isGoodBuff);
    return stack(holder, buff);
}

BuffOutcome Combat::stack(Fighter& holder, const Buff& buff) {
    if (Buff* held = holder.buffs.find(buff.type)) {
        if (buff.type == BuffKind::poison || buff.type == BuffKind::burn) {
            // What the old one had left is spread over the new one's rounds. For none, the cut gives 0.
            held->value = cutToInt(held->value * held->round / buff.round + buff.value);
            held->round = buff.round;
            return BuffOutcome::merged;
        }
        const bool isBetter = isMeasuredInRounds(buff.type) ? buff.round >= held->round : buff.value >= held->value;
        if (!isBetter || !(isDebuff(buff.type) || isGoodBuff(buff.type))) return BuffOutcome::refused;
        removeBuff(holder, buff.type);
    }
    holder.buffs.set(buff);
    return BuffOutcome::added;
}

bool Combat::resists(const Fighter& holder, BuffKind kind) {
    const auto halo = resistanceTo(kind);
    const double resistance = halo ? holder.checkTalent(*halo) : 0;
    return resistance > 0 && mRandom.happens(Tools::toInt(resistance * 100));
}

void Combat::removeBuff(Fighter& holder, BuffKind kind) {
    if (!holder.buffs.has(kind)) return;
    holder.buffs.erase(kind);
    mObserver.buffRemoved(holder, kind);
}

void Combat::removeBuffs(Fighter& holder, bool (*isOfGroup)(BuffKind)) {
    holder.buffs.forEach([&](const Buff& buff) {
        if (isOfGroup(buff.type)) removeBuff(holder, buff.type);
    });
}

/// Counts the holder's buffs down and lets them tick. True when that is its death.
bool Combat::checkBuff(Fighter& holder, int round) {
    const Buff* lifetime = holder.buffs.find(BuffKind::summon);
    if (lifetime && lifetime->round <= 0) return true;
    holder.buffs.forEach([&](Buff& buff) {
        if (--buff.round < 0) removeBuff(holder, buff.type);
    });

    if (holder.buffs.has(BuffKind::poison) && tickAway(holder, BuffKind::poison)) return true;
    if (holder.buffs.has(BuffKind::burn) && tickAway(holder, BuffKind::burn)) return true;

    const int deadlyRounds = 2 + round - constants().suddenDeathRound;
    return mField.rule().kind == WinRule::suddenDeath && deadlyRounds > 0 &&
           tick(holder, deadlyRounds * constants().suddenDeathHpShare * holder.hp(), AvatarData::DAMAGE_DEAD);
}

bool Combat::tickAway(Fighter& holder, BuffKind kind) {
    const bool isPoison = kind == BuffKind::poison;
    const double damage = holder.buffs.valueOf(kind) * constants().REAL_DAMAGE_RATE +
                          (isPoison ? constants().poisonHpShare * holder.hpMax : 0);
    if (tick(holder, damage, isPoison ? AvatarData::DAMAGE_POISON : AvatarData::DAMAGE_BURN)) return true;
    // A blessing may have lifted it meanwhile.
    if (const Buff* left = holder.buffs.find(kind); left && left->round <= 0) removeBuff(holder, kind);
    return false;
}

bool Combat::tick(Fighter& holder, double damage, int damageType) {
    injured(holder, {Tools::toInt(damage), damageType});
    return !holder.isAlive();
}

bool Combat::checkBuffOfSkillB(const Fighter& fighter) {
    const int condition = fighter.avatarData().skill_diff;
    const bool isMet = meetsTrigger(fighter.buffs, condition);
    // Met, it sets off the skill; unmet, only the trigger of holding no buff calls a pending one off.
    mSkillTriggered = isMet | (mSkillTriggered & (condition != kOnNoBuff));
    return isMet;
}
