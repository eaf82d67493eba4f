// One fighter's action, its use of skills, and movement.

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <span>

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
    // Without a table, `gatherHalos` takes its full path, so nothing from an earlier battle is
    // carried over.
    mHalos = nullptr;
    snapshotHalosOfAll();
}

// Brings the table up to date by redoing just the kinds marked in `mStaleKinds`, one bit each. The
// loop clears the lowest bit each time: 0b1010 handles kind 1, then kind 3. With no table yet, or
// a field of another size, everything is gathered anew.
void Combat::gatherHalos() {
    if (!mHalos || fieldSize() != mHalosFieldSize) return gatherAllHalos();
    TalentHalos* changed = nullptr;
    for (std::uint32_t kinds = std::exchange(mStaleKinds, 0); kinds != 0; kinds &= kinds - 1) {
        const auto kind = static_cast<std::size_t>(std::countr_zero(kinds));
        TalentHalos::OfKind halos;
        // The short list serves only while it holds every holder; otherwise both teams are walked.
        if (mHoldersListed) {
            for (const Holder& holder : std::span(mHolders).first(mHolderCount)) {
                if (holder.kind == kind && holder.fighter->isAlive()) halos.add(*holder.fighter);
            }
        } else {
            for (const int team : {1, 2}) {
                for (const Fighter* fighter : mField.getTeamList(team)) {
                    if (fighter->isAlive() && TalentHalos::raisedKind(*fighter) == kind) halos.add(*fighter);
                }
            }
        }
        // Another holder often gives as much as the one that fell: then the table stands.
        if (halos == (changed ? changed : mHalos)->ofKind(kind)) continue;
        // The current table is left as it is, since fighters may still be looking at it. One spare
        // takes all the changes of this call, and later kinds are compared with that.
        if (!changed) changed = &mHaloTables->spare(*mHalos);
        changed->setKind(kind, halos);
    }
    // With the same table still in force, what the fighters have seen stays valid and the flags
    // below must not be reset.
    if (!changed) return;
    mHalos = changed;
    mAllSeeHalos = false;
    mOnlyUnseenLeft = false;
}

void Combat::gatherAllHalos() {
    TalentHalos& halos = mHaloTables->spare();
    mHolderCount = 0;
    // Has to be set before the loop, because `listHolder` adds nothing once this is false.
    mHoldersListed = true;
    for (const int team : {1, 2}) {
        for (const Fighter* fighter : mField.getTeamList(team)) {
            // The fallen are listed too, which is why `gatherHalos` tests `isAlive` on each holder
            // it reads from the list.
            listHolder(*fighter);
            if (fighter->isAlive()) halos.add(*fighter);
        }
    }
    mHalos = &halos;
    mStaleKinds = 0;
    mHalosFieldSize = fieldSize();
    mAllSeeHalos = false;
    mOnlyUnseenLeft = false;
}

void Combat::snapshotHalosOfAllAgain() {
    livingHalos();
    // Read only after the halos are up to date, since gathering a new table clears this flag.
    if (std::exchange(mAllSeeHalos, true)) return;
    const std::span<Fighter* const> unseen(mUnseen.data(), mUnseenCount);
    if (std::exchange(mOnlyUnseenLeft, false)) {
        for (Fighter* fighter : unseen) fighter->seeTalents(mHalos, mHaloTables);
    } else {
        for (const int team : {1, 2}) {
            for (Fighter* fighter : mField.getTeamList(team)) fighter->seeTalents(mHalos, mHaloTables);
        }
    }
    mUnseenCount = 0;
    // Comes last, when the fighters have been handed the current table and no longer need the
    // older ones.
    mHaloTables->letGoAllBut(mHalos);
}

// Kind 0 stands for no halo and is passed over. The first holder that finds the list full turns
// `mHoldersListed` off, and it stays off until the next full gathering, as a partial list would
// lose halos.
void Combat::listHolder(const Fighter& fighter) {
    const std::size_t kind = TalentHalos::raisedKind(fighter);
    if (kind == 0 || !mHoldersListed) return;
    mHoldersListed = mHolderCount < mHolders.size();
    if (mHoldersListed) mHolders[mHolderCount++] = {&fighter, kind};
}

// Keeps the next snapshot short: if everyone else has seen the table, only the newcomers need it.
// After a full snapshot, a first summon is listed alone and a second joins it. When the list is
// full, or others were already behind, both flags end up false and the next snapshot serves
// everyone.
void Combat::joinedUnseen(Fighter& summoned) {
    const bool othersSee = mAllSeeHalos || mOnlyUnseenLeft;
    mAllSeeHalos = false;
    mOnlyUnseenLeft = othersSee && mUnseenCount < mUnseen.size();
    if (mOnlyUnseenLeft) mUnseen[mUnseenCount++] = &summoned;
}

// False means that the fighter had no action at all, being fallen or in a closed lane. An action
// cut short by the end of the battle or by the fighter's own death still gives true, but without
// `actionFinished`.
bool Combat::checkAction(Fighter& fighter, int round) {
    if (!fighter.isAlive() || !mField.isOpen(fighter.line())) return false;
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

    // True here means that the fighter falls to its buffs, with nobody named as the killer. A
    // stunned fighter gets this far too: stun costs it only `act`, not its cooldowns or buffs.
    if (checkBuff(fighter, round)) {
        fighter.setHp(0);
        aliveChanged(fighter);
        dead(fighter, nullptr);
        return true;
    }
    if (fighter.buffs.has(BuffKind::stun)) {
        mObserver.actionLostToStun(fighter);
    } else {
        // A trigger left over from before must not set off `skillB` in this action.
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

// Attacks first, and steps forward only if that failed. The second attempt needs a real change of
// position, so a blocked fighter goes straight on to its skills.
void Combat::chargeForward(Fighter& fighter) {
    if (!attackThenTrigger(fighter) && checkMove(fighter, {.forward = true})) attackThenTrigger(fighter);
    skillsThenTrigger(fighter);
}

// Skills come first here. After an attack a cunning fighter always tries to step back, a sly one
// only when `checkDangerous` says so. Without an attack it advances and tries everything again,
// unless a skill has just moved it back, which the advance would undo.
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

// Gives whether any of the skills stepped the fighter back. `|=` evaluates its right side every
// time, so one skill's step back does not keep the next from being tried, as `||` would.
bool Combat::checkSkill(Fighter& fighter) {
    if (fighter.buffs.has(BuffKind::silence)) return false;
    bool steppedBack = checkUse(fighter, fighter.skill2);
    steppedBack |= checkUse(fighter, fighter.skill0);
    if (fighter.isLeader) steppedBack |= checkUse(fighter, fighter.skill1);
    return steppedBack;
}

void Combat::checkSkillB(Fighter& fighter) {
    // The trigger is spent before the skill runs, so one raised during that use is kept for the
    // next check. A fighter without a `skillB` leaves it untouched.
    if (fighter.skillB && std::exchange(mSkillTriggered, false)) checkUse(fighter, fighter.skillB);
}

// A skill whose conditions fail is not marked as used, so it can be tried again later.
bool Combat::useCharged(Fighter& fighter, SkillSet& skill) {
    if (isOver(fighter) || !canEvent(fighter, skill)) return false;
    const bool steppedBack = useSkill(fighter, skill);
    skill.markUsed();
    return steppedBack;
}

// The sign of `hpType` picks the side of the threshold: 50 asks for an `hpRate` of at least 50,
// -30 for at most 30, and 0 for nothing. A range of 0 or less needs no enemy within reach.
bool Combat::canEvent(const Fighter& fighter, const SkillSet& skill) const {
    const SkillSetData& data = skill.skillSetData();
    if (data.hpType > 0 && fighter.hpRate() < data.hpType) return false;
    if (data.hpType < 0 && fighter.hpRate() > -data.hpType) return false;
    return data.range <= 0 ||
           reachesAny(fighter, reachable(fighter.otherTeam(), data.range), {data.range, data.banStand});
}

bool Combat::checkMove(Fighter& fighter, const Move& move) {
    if (isOver(fighter)) return false;
    // A distance of 0 means the fighter's own speed. The sign is dropped, as `forward` and the
    // team alone give the direction.
    const double distance = std::abs(static_cast<double>(move.distance == 0 ? fighter.buffedSpeed() : move.distance));
    // Team 1 advances toward 0 and team 2 away from it: from 400 with a distance of 80, team 1
    // aims at 320 going forward and at 480 going back.
    const bool towardZero = move.forward == (fighter.team == 1);
    const int from = fighter.pos();
    fighter.setPos(
        mField.getFinalPos(fighter.team, fighter.line(), cutToInt(from + (towardZero ? -distance : distance))));
    // A move that ends where it began counts as none and is not reported; the callers use this to
    // skip their second attempt.
    if (fighter.pos() == from) return false;
    mObserver.moved(fighter, from, move);
    return true;
}

// Moves a team's survivors from a lane to the one `getNaerestFightLine` gives, each starting at
// its own team's end. Buildings stay behind and lose all their buffs. Gives the new lane, or -1 if
// nobody moved, even when buildings survive.
int Combat::relineAvatar(int team, int lane) {
    const int target = mField.getNaerestFightLine(lane);
    TargetList survivors(*this);
    // Collected before anyone is moved, since `setLine` changes who belongs to the lane.
    mField.getLineAliveList(team, lane, survivors.list);
    TargetList moving(*this);
    Fighters& movers = moving.list;
    for (Fighter* survivor : survivors.list) {
        if (survivor->isStand()) {
            removeBuffs(*survivor, [](BuffKind) { return true; });
        } else {
            survivor->setLine(target);
            survivor->setPos(team == 1 ? constants().LINE_POS : 0);
            movers.push_back(survivor);
        }
    }
    if (movers.empty()) return -1;
    mObserver.survivorsMoved(movers, lane);
    return target;
}
