/*
 * Readies a hero for a fight, converts between depths and positions on a lane, and keeps the
 * tables of halos that talents give to teams. goFight places the fighter, works out its statistics
 * and then calls ready, which fills up the fallen, readies the skills and resets the buffs. Halos
 * are raised holder by holder, each team keeping the best amount of a kind, and HaloTables reuses
 * the tables that were let go.
 */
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

Fighter::Fighter(const Fighter& other)
    : Hero(other),
      team(other.team),
      isLeader(other.isLeader),
      buffs(other.buffs),
      dropRate(other.dropRate),
      dropId(other.dropId),
      mHaloTables(other.mHaloTables),
      mTeamHalos(other.mTeamHalos),
      mOwnLine(other.line()),
      mOwnPos(other.pos()) {
    // The base copy took the other's Hero::hp, which may be out of date while that fighter is in a
    // field.
    Hero::hp = other.hp();
}

Fighter& Fighter::operator=(const Fighter& other) {
    if (this == &other) return *this;
    const int hp = other.hp();
    const int lane = other.line();
    const int position = other.pos();
    Hero::operator=(other);
    team = other.team;
    isLeader = other.isLeader;
    buffs = other.buffs;
    dropRate = other.dropRate;
    dropId = other.dropId;
    mHaloTables = other.mHaloTables;
    mTeamHalos = other.mTeamHalos;
    // Set only after the base assignment, which would overwrite the hit points of a fighter out of
    // a field.
    setHp(hp);
    setLine(lane);
    setPos(position);
    // Another hero may be another kind.
    *mStand = isStand() ? -1 : 0;
    return *this;
}

void Fighter::goFight(int side, int lane, double depth, bool asLeader) {
    team = side;
    setLine(lane);
    setPos(posAtDepth(depth, side, tables().constants().LINE_POS));
    isLeader = asLeader;
    // The hero's statistics work on its own hit points, which are the fighter's only out of a field.
    Hero::hp = hp();
    initFightAttr();
    setHp(Hero::hp);
    ready();
}

Value Fighter::toDataObj() const {
    const Value record = Hero::toDataObj({team, line(), pos(), isLeader});
    record.set("hp", hp());
    return record;
}

void Fighter::ready() {
    // Only a fighter with nothing left is filled up; a wounded one starts with the hit points it
    // has.
    if (hp() <= 0) setHp(hpMax);
    for (std::optional<SkillSet>* skill : {&skill0, &skill1, &skill2, &skillB}) {
        if (*skill) (*skill)->ready();
    }
    resetBuff();
}

void Fighter::resetBuff() {
    buffs.clear();
    // Only skill2 can give a passive buff. Combat::checkBuff counts that one down like the others,
    // so its rounds have to outlast the fight.
    const EffectRow* passive = skill2 ? skill2->getPassive() : nullptr;
    if (const auto kind = passive ? passiveBuff(passive->kind) : std::nullopt)
        buffs.set({*kind, kNever, passive->value});
}

int Fighter::posAtDepth(double depth, int side, int laneLength) {
    // Side 1 measures depth from the far end of the lane. On a lane of 10, a depth of 0.25 is 7.5
    // for side 1, rounded to 8, and 2.5 for any other side, rounded to 3.
    return cutToInt(roundHalfUp(laneLength * (side == 1 ? 1 - depth : depth)));
}

double Fighter::getPosPer(int position, int side, int laneLength) {
    // The way back from posAtDepth, but only to a hundredth: 333 of 1000 gives 0.33, or 0.67 for
    // side 1. Without the cast the division would be between whole numbers.
    const double share = roundHalfUp(static_cast<double>(position) / laneLength * 100) / 100;
    return side == 1 ? 1 - share : share;
}

namespace {

/// Raises the best halos that a holder's talent of a kind in a table gives: `help(team)` for its own team when it is
/// placed, or `harm(team)` for each of the field's other teams and `outsiderHarm()` for any other.
template <class Help, class Harm, class OutsiderHarm>
void raiseByHolder(const Fighter& holder, Help help, Harm harm, OutsiderHarm outsiderHarm) {
    constexpr int kFieldTeams = 3;
    const TalentData& talent = *holder.talent;
    // Halos of a kind do not add up: 0.1 and 0.2 from two holders leave 0.2. The result does not
    // depend on the order of the holders, but a best value cannot be lowered this way when one
    // falls.
    const auto raise = [amount = talent.plNum](double& best) { best = std::max(best, amount); };
    if (talent.plUse == kOwnTeam) {
        if (holder.team >= 0 && holder.team < kFieldTeams) raise(help(holder.team));
        return;
    }
    for (int team = 0; team < kFieldTeams; ++team) {
        if (team != holder.team) raise(harm(team));
    }
    raise(outsiderHarm());
}

}  // namespace

void TalentHalos::OfKind::add(const Fighter& holder) {
    raiseByHolder(
        holder, [this](int team) -> double& { return help[team]; }, [this](int team) -> double& { return harm[team]; },
        [this]() -> double& { return outsiderHarm; });
}

void TalentHalos::add(const Fighter& holder) {
    const std::size_t kind = raisedKind(holder);
    // Kind 0 belongs to no table: such a talent works on its holder alone.
    if (kind == 0) return;
    raiseByHolder(
        holder, [&](int team) -> double& { return mTeams[team].help[kind]; },
        [&](int team) -> double& { return mTeams[team].harm[kind]; },
        [&]() -> double& { return mOutsider.harm[kind]; });
    rateKind(kind);
}

void TalentHalos::rateKind(std::size_t kind) {
    for (ForTeam& team : mTeams) team.rateKind(kind);
    mOutsider.rateKind(kind);
}

TalentHalos::OfKind TalentHalos::ofKind(std::size_t kind) const {
    OfKind halos;
    for (std::size_t team = 0; team < mTeams.size(); ++team) {
        halos.help[team] = mTeams[team].help[kind];
        if (kind < kHarmingKinds) halos.harm[team] = mTeams[team].harm[kind];
    }
    if (kind < kHarmingKinds) halos.outsiderHarm = mOutsider.harm[kind];
    return halos;
}

// Overwrites the kind instead of raising it, so its halos can also fall. The values that rateKind
// derives have to follow each such change.
void TalentHalos::setKind(std::size_t kind, const OfKind& halos) {
    for (std::size_t team = 0; team < mTeams.size(); ++team) {
        mTeams[team].help[kind] = halos.help[team];
        if (kind < kHarmingKinds) mTeams[team].harm[kind] = halos.harm[team];
    }
    if (kind < kHarmingKinds) mOutsider.harm[kind] = halos.outsiderHarm;
    rateKind(kind);
}

TalentHalos& HaloTables::spare() {
    if (mLetGo == 0) return added(std::make_unique<TalentHalos>());
    // The first mLetGo tables are free and the rest are in use. Taking the last free one moves
    // only the border: with mLetGo at 3, the table at index 2 is lent and 2 stay free. It is
    // cleared because add only raises what it finds.
    TalentHalos& table = *mTables[--mLetGo];
    table.clear();
    return table;
}

TalentHalos& HaloTables::spare(const TalentHalos& copied) {
    if (mLetGo == 0) return added(std::make_unique<TalentHalos>(copied));
    return *mTables[--mLetGo] = copied;
}

TalentHalos& HaloTables::added(std::unique_ptr<TalentHalos> table) {
    // A fight seldom needs more: one seen by everyone, and those gathered while an attack goes on.
    constexpr std::size_t kUsual = 4;
    if (mTables.empty()) mTables.reserve(kUsual);
    return *mTables.emplace_back(std::move(table));
}

// Moves the kept table to the end, so that the free ones lie together in front as spare expects.
// When it is not among them, every table is let go.
void HaloTables::letGoAllBut(const TalentHalos* kept) {
    const auto found = std::ranges::find(mTables, kept, &std::unique_ptr<TalentHalos>::get);
    if (found != mTables.end()) std::iter_swap(found, mTables.end() - 1);
    mLetGo = mTables.size() - (found != mTables.end() ? 1 : 0);
}
