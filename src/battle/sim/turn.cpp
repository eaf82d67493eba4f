// One fighter's action, its use of skills, and movement.

#include <algorithm>
#include <cstdlib>

#include "battle/sim/combat.h"
#include "core/numbers.h"

namespace {

/// A fighter's own attack, which nearly every action makes: made once rather than at each.
constexpr Attack kOwnAttack;

}  // namespace

void Combat::start(int seed) {
    mRandom = BattleRandom(seed);
    mActor = nullptr;
    mSkillTriggered = false;
    for (const int team : {1, 2}) {
        for (Fighter* fighter : mField.getTeamList(team)) fighter->ready();
    }
    mField.fileLanes();
    mHalosStale = true;
    snapshotHalosOfAll();
}

void Combat::gatherHalos() {
    TalentHalos& halos = mHaloTables->spare();
    for (const int team : {1, 2}) {
        for (const Fighter* fighter : mField.getTeamList(team)) {
            if (fighter->isAlive()) halos.add(*fighter);
        }
    }
    mHalos = &halos;
    mHalosStale = false;
    mHalosFieldSize = fieldSize();
    mAllSeeHalos = false;
}

void Combat::snapshotHalosOfAllAgain() {
    livingHalos();
    if (std::exchange(mAllSeeHalos, true)) return;
    for (const int team : {1, 2}) {
        for (Fighter* fighter : mField.getTeamList(team)) fighter->seeTalents(mHalos, mHaloTables);
    }
    mHaloTables->letGoAllBut(mHalos);
}

bool Combat::checkAction(Fighter& fighter, int round) {
    if (!fighter.isAlive() || !mField.isOpen(fighter.line)) return false;
    mActor = &fighter;
    mObserver.actionStarted(fighter);

    fighter.cooldownSkills();
    snapshotHalos(fighter);
    if (checkBuffOfSkillB(fighter)) {
        checkSkillB(fighter);
        // Only a skill can have changed who is alive since the last snapshot.
        snapshotHalos(fighter);
    }
    if (isOver(fighter)) return true;

    if (checkBuff(fighter, round)) {
        fighter.hp = 0;
        aliveChanged(fighter);
        dead(fighter, nullptr);
        return true;
    }
    if (fighter.buffs.has(BuffKind::stun)) {
        mObserver.actionLostToStun(fighter);
    } else {
        mSkillTriggered = false;
        act(fighter);
    }
    mObserver.actionFinished(fighter);
    return true;
}

void Combat::act(Fighter& fighter) {
    switch (fighter.avatarData().actionType) {
        case AvatarData::ACTION_FORWARD: chargeForward(fighter); break;
        case AvatarData::ACTION_SLY:
        case AvatarData::ACTION_CUNNING: skirmish(fighter); break;
        default: skillsThenTrigger(fighter); attackThenTrigger(fighter);
    }
}

void Combat::chargeForward(Fighter& fighter) {
    if (!attackThenTrigger(fighter) && checkMove(fighter, {.forward = true})) attackThenTrigger(fighter);
    skillsThenTrigger(fighter);
}

void Combat::skirmish(Fighter& fighter) {
    const bool steppedBack = skillsThenTrigger(fighter);
    if (attackThenTrigger(fighter)) {
        const bool isCunning = fighter.avatarData().actionType == AvatarData::ACTION_CUNNING;
        if (isCunning || fighter.checkDangerous()) checkMove(fighter, {.forward = false});
    } else if (!steppedBack && checkMove(fighter, {.forward = true})) {
        skillsThenTrigger(fighter);
        attackThenTrigger(fighter);
    }
}

bool Combat::attackThenTrigger(Fighter& fighter) {
    const bool attacked = checkAttack(fighter, fighter.otherTeam(), getSortOnFun(fighter), kOwnAttack);
    checkSkillB(fighter);
    return attacked;
}

bool Combat::skillsThenTrigger(Fighter& fighter) {
    const bool steppedBack = checkSkill(fighter);
    checkSkillB(fighter);
    return steppedBack;
}

bool Combat::checkSkill(Fighter& fighter) {
    if (fighter.buffs.has(BuffKind::silence)) return false;
    bool steppedBack = checkUse(fighter, fighter.skill2);
    steppedBack |= checkUse(fighter, fighter.skill0);
    if (fighter.isLeader) steppedBack |= checkUse(fighter, fighter.skill1);
    return steppedBack;
}

void Combat::checkSkillB(Fighter& fighter) {
    if (fighter.skillB && std::exchange(mSkillTriggered, false)) checkUse(fighter, fighter.skillB);
}

bool Combat::checkUse(Fighter& fighter, std::optional<SkillSet>& skill) {
    // Most skills are still warming up: that is asked first, without a call.
    if (!skill || !skill->isCharged() || isOver(fighter) || !canEvent(fighter, *skill)) return false;
    const bool steppedBack = useSkill(fighter, *skill);
    skill->markUsed();
    return steppedBack;
}

bool Combat::canEvent(const Fighter& fighter, const SkillSet& skill) const {
    const SkillSetData& data = skill.skillSetData();
    if (data.hpType > 0 && fighter.hpRate() < data.hpType) return false;
    if (data.hpType < 0 && fighter.hpRate() > -data.hpType) return false;
    return data.range <= 0 ||
           reachesAny(fighter, reachable(fighter.otherTeam(), fighter, data.range), {data.range, data.banStand});
}

bool Combat::checkMove(Fighter& fighter, const Move& move) {
    if (isOver(fighter)) return false;
    const double distance = std::abs(static_cast<double>(move.distance == 0 ? fighter.buffedSpeed() : move.distance));
    const bool towardZero = move.forward == (fighter.team == 1);
    const int from = fighter.pos;
    fighter.pos =
        mField.getFinalPosFiled(fighter.team, fighter.line, cutToInt(from + (towardZero ? -distance : distance)));
    if (fighter.pos == from) return false;
    mObserver.moved(fighter, from, move);
    return true;
}

int Combat::relineAvatar(int team, int lane) {
    const int target = mField.getNaerestFightLine(lane);
    TargetList survivors(*this);
    mField.getLineAliveList(team, lane, survivors.list);
    TargetList moving(*this);
    Fighters& movers = moving.list;
    for (Fighter* survivor : survivors.list) {
        if (survivor->isStand()) {
            removeBuffs(*survivor, [](BuffKind) { return true; });
        } else {
            survivor->line = target;
            survivor->pos = team == 1 ? constants().LINE_POS : 0;
            movers.push_back(survivor);
        }
    }
    if (movers.empty()) return -1;
    mField.fileLanes();
    mObserver.survivorsMoved(movers, lane);
    return target;
}
