#pragma once

#include <array>
#include <cassert>
#include <limits>
#include <memory>
#include <vector>

#include "battle/sim/fighter.h"
#include "rules/heroes/combat_data.h"

/// The lanes, the two teams on them, and who has won what.
class Battlefield {
public:
    /// Where survivors go when no lane is open. It counts as decided, and end states compare it.
    static constexpr int kNoLane = std::numeric_limits<int>::max();
    static constexpr int kAnyLane = -1;

    Battlefield(std::shared_ptr<const HeroTables> tables, int lanes, WinRule rule);
    // The files' bounds point into the field's own list.
    Battlefield(const Battlefield&) = delete;
    Battlefield& operator=(const Battlefield&) = delete;

    const std::shared_ptr<const HeroTables>& tables() const { return mTables; }
    const BattleConstants& constants() const { return mTables->constants(); }
    int lanes() const { return mLanes; }
    bool hasLane(int lane) const { return lane >= 0 && lane < lanes(); }
    const WinRule& rule() const { return mRule; }

    // Teams

    /// Puts a fighter at the end of a team's order, or at an index, which is kept within the list.
    Fighter& add(int team, std::shared_ptr<Fighter> fighter, int index = std::numeric_limits<int>::max());
    /// Null for a fighter of another field.
    std::shared_ptr<Fighter> share(const Fighter& fighter) const;
    /// In the order of their actions. The fallen stay in it.
    const Fighters& getTeamList(int team) const { return mTeams[team == 1 ? 0 : 1]; }
    /// How many have joined the field, fallen or not: both teams' lists together, kept as a number, since every
    /// look at the halos asks it.
    std::size_t joined() const { return mJoined; }
    /// Into `alive`, which it empties first, so that one list can serve many calls.
    void getLineAliveList(int team, int lane, Fighters& alive) const;
    /// How many the same list would hold, without making it.
    int countLineAlive(int team, int lane = kAnyLane) const;
    /// Whether the player has a fighter in every lane.
    bool checkStart() const;

    // Lanes in play

    /// Files each team's fighters by lane, in the team's order and the fallen included, so that the searches and
    /// moves of play go through one lane's fighters instead of a whole team. Hit points do not change the files, and
    /// a fighter added is filed as it joins; whatever moves a fighter to another lane while the files are read must
    /// file them again (a fight files them as it starts).
    void fileLanes() const;
    /// The same after only this team's fighters moved between lanes: the other team's files stay as they are.
    void fileLanesOf(int team) const;
    /// A team's fighters in a lane as last filed, filed now if they never were, in the team's order: they may
    /// include some of other lanes, which whoever goes through them leaves out. Good until the next filing. With one
    /// lane, the team itself.
    FighterSpan filedInLane(int team, int lane) const {
        if (lanes() == 1) return getTeamList(team);
        if (!mLanesFiled) fileLanes();
        // Which side searches follows from who acts, which changes from one action to the next at six a side: the
        // slot is worked out from the side rather than chosen by a jump.
        const auto slot = static_cast<std::size_t>(static_cast<int>(team != 1) * mLanes + lane);
        // Most fields have few lanes: their files' bounds lie in the field itself, one load away.
        const FighterSpan filed =
            lanes() <= kLanesKept ? FighterSpan(mFileEdges[slot], mFileEdges[slot + 1])
                                  : FighterSpan(mFiled.data() + mFiledFrom[slot], mFiled.data() + mFiledFrom[slot + 1]);
        assert(isFiledAsPlaced(team, lane, filed));
        return filed;
    }
    /// `getFinalPos` by the files.
    int getFinalPosFiled(int team, int lane, int pos) const {
        return finalPosAmong(filedInLane(3 - team, lane), team, lane, pos);
    }

    // Positions

    /// The position that the team's enemies may not pass.
    int getForwardPos(int team, int lane) const;
    /// Where a fighter that aims at a position ends up: within the lane, and clear of the enemy's front.
    int getFinalPos(int team, int lane, int pos) const;
    /// The nearest other lane that is open, of two the lower; else `kNoLane`.
    int getNaerestFightLine(int lane) const;
    /// A lane's column once the decided lanes have been closed.
    int getShowLine(int lane) const;

    // Winning

    /// 0 while undecided, else the team.
    int winner() const { return mWinner; }
    int laneWinner(int lane) const { return hasLane(lane) ? mLaneWinners[lane] : 0; }
    bool isOpen(int lane) const { return hasLane(lane) && mLaneWinners[lane] == 0; }
    /// Whether the fight, or this lane, is decided.
    bool isEnd(int lane) const { return mWinner != 0 || !isOpen(lane); }
    /// Gives the lane to the other side when the team has nobody left in it. Then true.
    bool checkLineLose(int team, int lane);
    /// Ends a fight in which only buildings are left. True when the fight is decided.
    bool checkEnd();
    /// A fight that cannot be won goes to team 2.
    void giveToDefender() { mWinner = 2; }
    /// The team whose survivors must leave the lane, or 0. Asking clears it.
    int takeRelining(int lane) {
        if (mRelining[lane] != 0) --mRelinings;
        return std::exchange(mRelining[lane], 0);
    }
    /// Whether some lane has such a team.
    bool anyRelining() const { return mRelinings > 0; }

private:
    /// Where a fighter ends up, clear of the front of the enemies among `enemies` who stand in the lane.
    int finalPosAmong(FighterSpan enemies, int team, int lane, int pos) const;
    int forwardPosAmong(FighterSpan fighters, int team, int lane) const;
    /// Writes where each file begins in `mFiled` into `mFileEdges`, after any filing.
    void keepFileEdges() const;
    /// Whether `filed` holds the team's fighters of the lane, in the team's order, and nobody else.
    bool isFiledAsPlaced(int team, int lane, FighterSpan filed) const;
    void signLineWin(int team, int lane);
    /// The winner by the rule, or 0.
    int checkWin() const;
    int winnerByListedLanes() const;

    std::shared_ptr<const HeroTables> mTables;
    WinRule mRule;
    std::vector<std::shared_ptr<Fighter>> mOwned;
    std::array<Fighters, 2> mTeams;
    std::size_t mJoined = 0;
    /// Team 1's lanes, then team 2's, one after another: lane `i` of `mFiledFrom` from its `i`th entry to the next
    /// (its last entry but one, where the last lane ends, is the last that counts). What the fighters' lanes say,
    /// kept beside them.
    mutable Fighters mFiled;
    mutable std::vector<std::size_t> mFiledFrom;
    mutable bool mLanesFiled = false;
    /// The same bounds as pointers into `mFiled`, for fields of up to `kLanesKept` lanes: as many entries as
    /// `mFiledFrom` has, the rest unused.
    static constexpr int kLanesKept = 4;
    mutable std::array<Fighter* const*, 2 * kLanesKept + 2> mFileEdges{};
    int mLanes;
    std::vector<int> mLaneWinners;
    std::vector<int> mRelining;
    /// How many lanes of `mRelining` have a team.
    int mRelinings = 0;
    int mWinner = 0;
};
