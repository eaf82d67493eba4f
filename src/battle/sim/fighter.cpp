#include "battle/sim/fighter.h"

#include <algorithm>

#include "core/numbers.h"

namespace {

/// Whom a talent works on: its `plUse`.
enum TalentUse { kHolder, kOwnTeam, kEnemies };

std::optional<BuffKind> passiveBuff(EffectKind kind) {
    switch (kind) {
        case EffectKind::ae: return BuffKind::asuck;
        case EffectKind::back: return BuffKind::back;
        case EffectKind::avenge: return BuffKind::avenge;
        default: return std::nullopt;
    }
}

/// The halos of attack to toughness are numbered like those statistics.
Halo haloOf(Stat stat) {
    return static_cast<Halo>(stat);
}

}  // namespace

void Fighter::goFight(int side, int lane, double depth, bool asLeader) {
    team = side;
    line = lane;
    pos = posAtDepth(depth, side, tables().constants().LINE_POS);
    isLeader = asLeader;
    initFightAttr();
    ready();
}

void Fighter::ready() {
    if (hp <= 0) hp = hpMax;
    for (std::optional<SkillSet>* skill : {&skill0, &skill1, &skill2, &skillB}) {
        if (*skill) (*skill)->ready();
    }
    resetBuff();
}

void Fighter::resetBuff() {
    buffs.clear();
    const EffectRow* passive = skill2 ? skill2->getPassive() : nullptr;
    if (const auto kind = passive ? passiveBuff(passive->kind) : std::nullopt)
        buffs.set({*kind, kNever, passive->value});
}

int Fighter::posAtDepth(double depth, int side, int laneLength) {
    return cutToInt(roundHalfUp(laneLength * (side == 1 ? 1 - depth : depth)));
}

double Fighter::getPosPer(int position, int side, int laneLength) {
    const double share = roundHalfUp(static_cast<double>(position) / laneLength * 100) / 100;
    return side == 1 ? 1 - share : share;
}

int Fighter::scaledByBuffs(int value, BuffKind lowering, BuffKind raising) const {
    return Tools::toInt(value * (1 / (1 + buffs.valueOf(lowering)) * (1 + buffs.valueOf(raising))));
}

int Fighter::buffed(Stat stat) const {
    switch (stat) {
        case Stat::hp: return hpMax;
        case Stat::ap: return std::max(scaledByBuffs(ap, BuffKind::weak, BuffKind::strong), 0);
        case Stat::dePh: return std::max(scaledByBuffs(dePh, BuffKind::sunder, BuffKind::steel), 0);
        case Stat::deMa: return std::max(scaledByBuffs(deMa, BuffKind::sunder, BuffKind::steel), 0);
        case Stat::hit: return cutToInt(hit + buffs.valueOf(BuffKind::hitup));
        case Stat::flee: return cutToInt(flee + buffs.valueOf(BuffKind::fleeup));
        case Stat::crit: return cutToInt(crit + buffs.valueOf(BuffKind::critup));
        case Stat::tough: return cutToInt(tough + buffs.valueOf(BuffKind::toughup));
    }
    return 0;
}

int Fighter::buffedSpeed() const {
    return scaledByBuffs(speed, BuffKind::weak, BuffKind::strong);
}

int Fighter::boosted(Stat stat) const {
    const double value = buffed(stat);
    return Tools::toInt(value + value * checkTalent(haloOf(stat)));
}

double Fighter::checkTalent(Halo halo) const {
    const auto kind = static_cast<std::size_t>(halo);
    const bool isOwn = talent && talent->plType == static_cast<int>(halo) && talent->plUse == kHolder;
    double help = std::max(0.0, isOwn ? talent->plNum : 0);
    double harm = 0;
    if (mHalos) {
        for (const TalentHalos::Side& side : mHalos->sides()) {
            if (side.team == team) {
                help = std::max(help, side.own[kind]);
            } else {
                harm = std::max(harm, side.enemies[kind]);
            }
        }
    }
    return std::max(-1.0, (halo >= Halo::physicalTaken ? -help : help - harm) / 100);
}

TalentHalos::TalentHalos(const Fighters& holders) {
    for (const Fighter* holder : holders) {
        const std::optional<TalentData>& talent = holder->talent;
        if (!talent || talent->plType < 1 || talent->plType > static_cast<int>(Halo::realTaken)) continue;
        auto side = std::ranges::find(mSides, holder->team, &Side::team);
        if (side == mSides.end()) side = mSides.insert(side, Side{.team = holder->team});
        const auto kind = static_cast<std::size_t>(talent->plType);
        if (talent->plUse == kOwnTeam) side->own[kind] = std::max(side->own[kind], talent->plNum);
        if (talent->plUse == kEnemies && talent->plType <= static_cast<int>(Halo::tough)) {
            side->enemies[kind] = std::max(side->enemies[kind], talent->plNum);
        }
    }
}
