/*
 * Drives a fight from its seed to a winner, one fighter's action at a time. `start` comes first;
 * then `nextAction` picks whose turn it is and lets the `Combat` act, and `endAction` follows each
 * `acted` turn to move survivors out of decided lanes. The winner itself is kept in the field,
 * which the combat shares.
 */
#include "battle/sim/battle.h"

Battle::Battle(std::shared_ptr<const HeroTables> tables, int lanes, WinRule rule, BattleObserver* observer)
    : mField(std::move(tables), lanes, std::move(rule)), mObserver(observer), mCombat(mField, mObserver) {}

void Battle::start(int seed, int firstTeam) {
    mFirstTeam = firstTeam == 2 ? 2 : 1;
    mRound = 0;
    mActions = 0;
    startRound();
    mCombat.start(seed);
    // A stream of its own from the same seed, so that rolling drops takes no draw from the
    // combat's.
    mDropRandom = BattleRandom(seed);
    mField.checkEnd();
}

std::vector<int> Battle::rollDrops() {
    std::vector<int> dropping;
    const Fighters& enemies = mField.getTeamList(2);
    for (int i = 0; i < std::ssize(enemies); ++i) {
        // `dropRate` is a fraction: 0.25 becomes 25 and is met by a draw below 25.
        if (mDropRandom.happens(enemies[i]->dropRate * 100)) dropping.push_back(i);
    }
    return dropping;
}

Battle::Turn Battle::nextAction() {
    const bool hasSuddenDeath = mField.rule().kind == WinRule::suddenDeath;
    while (winner() == 0) {
        if (mActions >= kActionLimit) {
            mField.giveToDefender();
            break;
        }
        if (isRoundOver()) {
            ++mRound;
            // Without a round limit, a round in which nobody could act would repeat for ever.
            if (hasSuddenDeath ? !mAnyoneActed : mRound >= mField.constants().ROUND_MAX) {
                mField.giveToDefender();
                break;
            }
            startRound();
            mObserver.roundStarted(mRound);
            // Rounds count from 0, so a constant of 5 is announced at `mRound` 4. The round is
            // already set up, and the next call goes on with its first fighter.
            if (hasSuddenDeath && mRound == mField.constants().suddenDeathRound - 1) return Turn::suddenDeathBegins;
        }
        // `3 - mTeamToMove` swaps 1 and 2. The turn passes even when this team has nobody left to
        // act, so the longer list finishes the round alone.
        if (letNextFighterAct(std::exchange(mTeamToMove, 3 - mTeamToMove))) {
            mAnyoneActed = true;
            ++mActions;
            return Turn::acted;
        }
    }
    return Turn::over;
}

bool Battle::isRoundOver() const {
    return mNext[0] >= mField.getTeamList(1).size() && mNext[1] >= mField.getTeamList(2).size();
}

void Battle::startRound() {
    mNext = {};
    mTeamToMove = mFirstTeam;
    mAnyoneActed = false;
}

bool Battle::letNextFighterAct(int team) {
    // By index, because a summon joins the list during the action.
    const Fighters& fighters = mField.getTeamList(team);
    // A reference, so that the place reached is kept for the team's next turn.
    for (std::size_t& next = mNext[team - 1]; next < fighters.size();) {
        // The fallen stay in the list; they are passed over without a call.
        Fighter& fighter = *fighters[next++];
        if (fighter.isAlive() && mCombat.checkAction(fighter, mRound)) return true;
    }
    return false;
}

int Battle::endAction() {
    int target = -1;
    if (!mField.anyRelining()) return target;
    for (int lane = 0; lane < mField.lanes() && winner() == 0; ++lane) {
        if (const int team = mField.takeRelining(lane)) target = mCombat.relineAvatar(team, lane);
    }
    return target;
}

int Battle::run() {
    for (Turn turn = nextAction(); turn != Turn::over; turn = nextAction()) {
        if (turn == Turn::acted) endAction();
    }
    return winner();
}
