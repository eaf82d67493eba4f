#include "battle/sim/fighter.h"

#include <algorithm>

#include "core/numbers.h"

namespace {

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

TalentHalos::TalentHalos(const Fighters& holders) {
    const auto counts = [](const Fighter* holder) {
        const int type = holder->talent ? holder->talent->plType : 0;
        return type >= 1 && type < static_cast<int>(kKinds);
    };
    if (!holders.empty()) mTeams.reserve(2);
    for (const Fighter* holder : holders) {
        if (counts(holder) &&
            std::ranges::find(mTeams, holder->team, &decltype(mTeams)::value_type::first) == mTeams.end()) {
            mTeams.emplace_back(holder->team, ForTeam{});
        }
    }
    const auto raise = [](double& best, double amount) { best = std::max(best, amount); };
    for (const Fighter* holder : holders) {
        if (!counts(holder)) continue;
        const TalentData& talent = *holder->talent;
        const auto kind = static_cast<std::size_t>(talent.plType);
        const bool harms = talent.plUse == kEnemies && talent.plType <= static_cast<int>(Halo::tough);
        for (auto& [team, halos] : mTeams) {
            if (team == holder->team && talent.plUse == kOwnTeam) raise(halos.help[kind], talent.plNum);
            if (team != holder->team && harms) raise(halos.harm[kind], talent.plNum);
        }
        if (harms) raise(mOutsider.harm[kind], talent.plNum);
    }
}
