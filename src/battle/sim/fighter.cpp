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

TalentHalos::TalentHalos(const Fighters& holders) {
    const auto raise = [](double& best, double amount) { best = std::max(best, amount); };
    for (const Fighter* holder : holders) {
        const TalentData* talent = holder->talent.get();
        if (!talent || talent->plType < 1 || talent->plType >= static_cast<int>(kKinds)) continue;
        const auto kind = static_cast<std::size_t>(talent->plType);
        const bool harms = talent->plUse == kEnemies && talent->plType <= static_cast<int>(Halo::tough);
        for (int team = 0; team < static_cast<int>(mTeams.size()); ++team) {
            if (team == holder->team && talent->plUse == kOwnTeam) raise(mTeams[team].help[kind], talent->plNum);
            if (team != holder->team && harms) raise(mTeams[team].harm[kind], talent->plNum);
        }
        if (harms) raise(mOutsider.harm[kind], talent->plNum);
    }
}
