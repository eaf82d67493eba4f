// From an attack's targets to their hit points.

#include <algorithm>
#include <array>

#include "battle/sim/combat.h"
#include "core/numbers.h"

using Tools::toInt;

namespace {

/// A blow that leaves a fighter this share of its hit points below 0 knocks it away.
constexpr double kKnockBackShare = 0.2;

bool isTick(int damageType) {
    return damageType >= AvatarData::DAMAGE_POISON && damageType <= AvatarData::DAMAGE_DEAD;
}

double afterDefence(double damage, int damageType, const Fighter& target) {
    const BattleConstants& rates = target.tables().constants();
    // Whether the defence lets more through than the least share turns on who strikes whom: no jump.
    switch (damageType) {
        case AvatarData::DAMAGE_PHYSICAL:
            return largerOf(damage * rates.MIN_DAMAGE_RATE, damage - target.boosted(Stat::dePh));
        case AvatarData::DAMAGE_MAGIC:
            return largerOf(damage * rates.MIN_DAMAGE_RATE, damage - target.boosted(Stat::deMa));
        case AvatarData::DAMAGE_REAL: return damage * rates.REAL_DAMAGE_RATE;
        case AvatarData::DAMAGE_DEBUFF:
        case AvatarData::DAMAGE_BUFF: return 0;
        default: return damage;
    }
}

/// What a blow does before a critical hit and the target's toughness.
struct Blow {
    int damage;
    bool isCounter;
};

Blow countDamage(const Fighter& attacker, const Fighter& target, int baseDamage, const Attack& attack) {
    const double counterRate = attacker.tables().constants().SIGN_DAMAGE_RATE;
    // Whose role counters whose changes with every pair that meets: the rate is picked by the answer, not by a jump.
    const std::array<double, 2> rates{1, counterRate};
    const double damageRate = rates[AvatarData::counters(attacker.avatarData().signType, target.avatarData().signType)];
    const double damage = afterDefence(toInt(baseDamage * damageRate), attack.damageType, target);
    return {toInt(toInt(damage) * attack.finalRate), damageRate == counterRate};
}

/// The fraction, never above 0, by which talents change the damage that a fighter takes.
double damageTakenHalo(const Fighter& target, int damageType) {
    // Whether a blow is physical or magic follows from who strikes, which at six a side changes from one strike to
    // the next: the kind is read from a table and a type that no talent lightens counts by 0, without a jump.
    struct Taken {
        Halo kind = Halo::realTaken;
        bool applies = false;
    };
    static constexpr auto kTaken = [] {
        std::array<Taken, AvatarData::DAMAGE_DEAD + 1> taken{};
        taken[AvatarData::DAMAGE_PHYSICAL] = {Halo::physicalTaken, true};
        taken[AvatarData::DAMAGE_MAGIC] = {Halo::magicTaken, true};
        for (const int type : {AvatarData::DAMAGE_REAL, AvatarData::DAMAGE_POISON, AvatarData::DAMAGE_BURN})
            taken[type] = {Halo::realTaken, true};
        return taken;
    }();
    if (damageType < 0 || damageType >= std::ssize(kTaken)) return 0;
    const Taken& taken = kTaken[damageType];
    // A factor of 0 gives 0 or -0, and a blow plus -0 of itself is the blow.
    return target.checkTakenTalent(taken.kind) * taken.applies;
}

/// Whether the target holds what may set its hitter alight; most hold neither, and are not asked which applies.
bool canRetaliate(const Fighter& target) {
    return target.buffs.has(BuffKind::back) || target.buffs.has(BuffKind::avenge);
}

}  // namespace

/// What is settled about an attack before its first target is resolved.
struct Combat::Volley {
    Fighter& attacker;
    const Attack& attack;
    /// The team that it aims at.
    int aimedTeam;
    /// Whether it can be dodged and can be critical.
    bool isTested;
    int baseDamage;
};

void Combat::addTargetList() {
    // Room for a whole team of six and its summons, so that no search moves a list, and for the usual nesting.
    constexpr std::size_t kUsualTeam = 8;
    constexpr std::size_t kUsualNesting = 4;
    if (mTargetLists.empty()) mTargetLists.reserve(kUsualNesting);
    mTargetLists.push_back(std::make_unique<Fighters>());
    mTargetLists.back()->reserve(kUsualTeam);
}

bool Combat::checkAttack(Fighter& attacker, int team, TargetOrder order, const Attack& attack) {
    return attackAmong(attacker, reachable(team, attack.range), order, attack);
}

bool Combat::attackAmong(Fighter& attacker, const Candidates& candidates, TargetOrder order, const Attack& attack) {
    if (isOver(attacker)) return false;
    TargetList targets(*this);
    findAimList(attacker, candidates, {attack.range, attack.banStand, order, struckInOrder(attack)}, targets.list);
    if (targets.list.empty()) return false;
    attackAimList(attacker, targets.list, attack);
    return true;
}

std::size_t Combat::struckInOrder(const Attack& attack) const {
    const int pierce = constants().MIN_SPACE_POS - 1;
    if (attack.aoe == pierce) return TargetSearch::kEveryTarget;
    const bool spreads = attack.aoe < 0 || attack.aoe > pierce;
    return spreads ? 1 : static_cast<std::size_t>(attack.aoe) + 1;
}

int Combat::attackAimList(Fighter& attacker, const Fighters& targets, const Attack& asked) {
    if (targets.empty()) return 0;
    snapshotHalosOfAll();
    Attack attack = asked;

    const Volley volley{attacker, attack,
                        AvatarData::isAttack(attack.damageType) ? attacker.otherTeam() : attacker.team,
                        AvatarData::canMiss(attack.damageType), toInt(attacker.boosted(Stat::ap) * attack.rate)};
    if (attack.damageType == AvatarData::DAMAGE_OWN) attack.damageType = attacker.avatarData().damageType;
    if (attack.effect.empty()) attack.effect = attacker.avatarData().effectSet;
    mObserver.attackStarted(attacker, attack, targets);

    int total = 0;
    const int pierce = constants().MIN_SPACE_POS - 1;
    if (attack.aoe == pierce) {
        for (Fighter* target : targets) total += strike(volley, *target, Reach::pierce, attacker);
    } else {
        const bool spreads = attack.aoe < 0 || attack.aoe > pierce;
        const int count = spreads ? 1 : std::min(attack.aoe + 1, static_cast<int>(targets.size()));
        for (int i = 0; i < count; ++i) total += strike(volley, *targets[i], Reach::main, attacker);
        mObserver.mainTargetsDone();
        if (spreads) total += spread(volley, *targets.front());
    }
    mObserver.attackFinished();
    return total;
}

int Combat::spread(const Volley& volley, Fighter& primary) {
    const int aoe = volley.attack.aoe;
    const bool isChain = aoe < 0;
    TargetList reached(*this);
    Fighters& victims = reached.list;
    // A chain reaches the nearest few besides the primary, who may be among them.
    const TargetSearch search =
        isChain ? TargetSearch{constants().LINE_POS, false, TargetOrder::nearest, static_cast<std::size_t>(1 - aoe)}
                : TargetSearch{aoe, volley.attack.banStand};
    findAimList(primary, reachable(volley.aimedTeam, search.range), search, victims);
    std::erase(victims, &primary);
    if (isChain && std::ssize(victims) + aoe > 0) victims.resize(-aoe);

    int total = 0;
    for (Fighter* victim : victims) {
        total +=
            isChain ? strike(volley, *victim, Reach::chain, *victim) : strike(volley, *victim, Reach::splash, primary);
    }
    return total;
}

int Combat::strike(const Volley& volley, Fighter& target, Reach reach, const Fighter& source) {
    Fighter& attacker = volley.attacker;
    mObserver.targetReached(target, reach);
    Injury injury{.amount = volley.baseDamage,
                  .damageType = volley.attack.damageType,
                  .source = &source,
                  .hitter = &attacker,
                  .buff = volley.attack.buff};
    if (!volley.isTested) return injured(target, injury);

    if (checkMiss(attacker, target)) {
        mObserver.dodged(target);
        trigger(attacker, kOnDodged);
        return 0;
    }
    const Blow blow = countDamage(attacker, target, volley.baseDamage, volley.attack);
    injury.amount = blow.damage;
    injury.isCounter = blow.isCounter;
    injury.critRate = checkCrit(attacker, target);
    mSkillTriggered |= (injury.critRate != 1) & triggers(attacker, kOnCritical);
    return injured(target, injury);
}

bool Combat::checkMiss(const Fighter& attacker, const Fighter& target) {
    if (target.isStand()) return false;
    return mRandom.happens(constants().miss.chance(target.boosted(Stat::flee), attacker.boosted(Stat::hit)));
}

double Combat::checkCrit(const Fighter& attacker, const Fighter& target) {
    const int crit = attacker.boosted(Stat::crit);
    const bool isCritical = mRandom.happens(constants().critical.chance(crit, target.boosted(Stat::tough)));
    // The draw goes either way as often as not, so both rates are worked out and the draw picks one, without a jump.
    const std::array<double, 2> rates{1, constants().criticalBase + constants().criticalBonus.at(crit)};
    return rates[isCritical];
}

int Combat::injured(Fighter& target, const Injury& injury) {
    if (!target.isAlive()) return 0;
    if (injury.damageType == AvatarData::DAMAGE_DEBUFF) {
        if (injury.buff) addBuff(target, *injury.buff);
        return 0;
    }

    const bool heals = injury.damageType == AvatarData::DAMAGE_CURE;
    const int amount = heals ? heal(target, injury.amount) : wound(target, injury);
    if (!target.isAlive()) aliveChanged(target);
    Fighter* hitter = injury.hitter ? injury.hitter : mActor;
    if (!heals && hitter && hitter->team != target.team && canRetaliate(target)) retaliate(target, *hitter);
    mObserver.injured(target, injury, amount);

    if (injury.buff) addBuff(target, *injury.buff);
    if (!target.isAlive() && hitter) trigger(*hitter, kOnKill);
    if (!target.isAlive() && target.buffs.has(BuffKind::bless)) revive(target);
    mObserver.injuryFinished(target, injury);

    // Whom a tick kills dies at the end of the ticks.
    if (!target.isAlive() && !isTick(injury.damageType)) {
        dead(target, target.hp() <= -kKnockBackShare * target.hpMax ? injury.source : nullptr);
    }
    return amount;
}

int Combat::heal(Fighter& target, int amount) {
    if (target.buffs.has(BuffKind::burn)) amount = toInt(amount * constants().burnHealFactor);
    amount = std::min(amount, target.hpMax - target.hp());
    target.setHp(target.hp() + amount);
    return amount;
}

int Combat::wound(Fighter& target, const Injury& injury) {
    double damage = toInt(toInt(injury.amount * injury.critRate) * constants().damageFactor);
    const int toughness = toInt(target.buffed(Stat::tough) * (1 + target.checkTalent(Halo::tough)));
    damage = toInt(damage / (1 + constants().toughnessRelief.at(toughness)));
    const int taken = absorb(target, toInt(damage + damage * damageTakenHalo(target, injury.damageType)));
    target.setHp(cutToInt(static_cast<double>(target.hp()) - taken));
    return taken;
}

int Combat::absorb(Fighter& target, int damage) {
    Buff* shield = target.buffs.find(BuffKind::shield);
    if (!shield) return damage;
    const int absorbed = cutToInt(std::min<double>(shield->value, damage));
    shield->value -= absorbed;
    if (shield->value <= 0) removeBuff(target, BuffKind::shield);
    return damage - absorbed;
}

void Combat::retaliate(Fighter& target, Fighter& hitter) {
    const BuffKind kind = target.isAlive() ? BuffKind::back : BuffKind::avenge;
    if (!target.buffs.has(kind)) return;
    const int base = target.isAlive() ? target.boosted(Stat::ap) : target.hpMax;
    addBuff(hitter, {BuffKind::burn, 1, static_cast<double>(toInt(base * target.buffs.valueOf(kind)))}, true);
    if (kind == BuffKind::avenge) removeBuff(target, kind);
    mObserver.retaliated(target, hitter, kind);
}

void Combat::revive(Fighter& target) {
    removeBuffs(target, isDebuff);
    removeBuff(target, BuffKind::bless);
    target.setHp(toInt(target.hpMax * constants().blessHpShare));
    aliveChanged(target);
    mObserver.revived(target);
}

void Combat::dead(Fighter& fighter, const Fighter* knockedFrom) {
    mObserver.died(fighter, knockedFrom);
    mField.checkLineLose(fighter.team, fighter.line());
    if (!fighter.isStand()) mField.checkEnd();
}

void Combat::trigger(const Fighter& fighter, SkillTrigger event) {
    if (triggers(fighter, event)) mSkillTriggered = true;
}
