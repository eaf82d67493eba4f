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

void TalentHalos::add(const Fighter& holder) {
    const TalentData* talent = holder.talent.get();
    if (!talent || talent->plType < 1 || talent->plType >= static_cast<int>(kKinds)) return;
    const auto raise = [amount = talent->plNum](double& best) { best = std::max(best, amount); };
    const auto kind = static_cast<std::size_t>(talent->plType);
    const bool isPlaced = holder.team >= 0 && holder.team < static_cast<int>(mTeams.size());
    if (talent->plUse == kOwnTeam && isPlaced) raise(mTeams[holder.team].help[kind]);
    if (talent->plUse != kEnemies || kind >= kHarmingKinds) return;
    for (int team = 0; team < static_cast<int>(mTeams.size()); ++team) {
        if (team != holder.team) raise(mTeams[team].harm[kind]);
    }
    raise(mOutsider.harm[kind]);
}

bool TalentHalos::mayRaise(const Fighter& holder) {
    const TalentData* talent = holder.talent.get();
    if (!talent || talent->plType < 1 || talent->plType >= static_cast<int>(kKinds)) return false;
    return talent->plUse == kOwnTeam || (talent->plUse == kEnemies && talent->plType < static_cast<int>(kHarmingKinds));
}

TalentHalos& HaloTables::spare() {
    // A fight seldom needs more: one seen by everyone, and those gathered while an attack goes on.
    constexpr std::size_t kUsual = 4;
    if (mLetGo == 0) {
        if (mTables.empty()) mTables.reserve(kUsual);
        return *mTables.emplace_back(std::make_unique<TalentHalos>());
    }
    TalentHalos& table = *mTables[--mLetGo];
    table.clear();
    return table;
}

void HaloTables::letGoAllBut(const TalentHalos* kept) {
    const auto found = std::ranges::find(mTables, kept, &std::unique_ptr<TalentHalos>::get);
    if (found != mTables.end()) std::iter_swap(found, mTables.end() - 1);
    mLetGo = mTables.size() - (found != mTables.end() ? 1 : 0);
}
