#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>
#include <memory>
#include <vector>

#include "battle/sim/fighter.h"
#include "battle/sim/team_rows.h"
#include "rules/heroes/combat_data.h"

/// The lanes, the two teams on them, and who has won what.
class Battlefield {
public:
    /// Where survivors go when no lane is open. It counts as decided, and end states compare it.
    static constexpr int kNoLane = std::numeric_limits<int>::max();
    static constexpr int kAnyLane = -1;

    Battlefield(std::shared_ptr<const HeroTables> tables, int lanes, WinRule rule);
    // The fighters read and write their fields in the field's own rows.
    Battlefield(const Battlefield&) = delete;
    Battlefield& operator=(const Battlefield&) = delete;
    /// Its fighters, which may outlive it, take their fields back into their own storage.
    ~Battlefield();

    const std::shared_ptr<const HeroTables>& tables() const { return mTables; }
    const BattleConstants& constants() const { return mTables->constants(); }
    int lanes() const { return mLanes; }
    bool hasLane(int lane) const { return lane >= 0 && lane < lanes(); }
    const WinRule& rule() const { return mRule; }

    // Teams

    /// Puts a fighter at the end of a team's order, or at an index, which is kept within the list. A fighter stands in
    /// one field at a time: its fields move into this one's rows.
    Fighter& add(int team, std::shared_ptr<Fighter> fighter, int index = std::numeric_limits<int>::max());
    /// Null for a fighter of another field.
    std::shared_ptr<Fighter> share(const Fighter& fighter) const;
    /// In the order of their actions. The fallen stay in it.
    const Fighters& getTeamList(int team) const { return mTeams[team == 1 ? 0 : 1]; }
    /// What the searches test of that list, place by place.
    const TeamRows& rowsOf(int team) const { return mRows[team == 1 ? 0 : 1]; }
    /// How many have joined the field, fallen or not: both teams' lists together, kept as a number, since every
    /// look at the halos asks it.
    std::size_t joined() const { return mJoined; }
    /// Into `alive`, which it empties first, so that one list can serve many calls.
    void getLineAliveList(int team, int lane, Fighters& alive) const;
    /// How many the same list would hold, without making it.
    int countLineAlive(int team, int lane = kAnyLane) const;
    /// Whether the player has a fighter in every lane.
    bool checkStart() const;

    // Positions

    /// The position that the team's enemies may not pass. Each move asks it, so it compares the team's rows four at a
    /// time.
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
    void signLineWin(int team, int lane);
    /// The winner by the rule, or 0.
    int checkWin() const;
    int winnerByListedLanes() const;

    std::shared_ptr<const HeroTables> mTables;
    WinRule mRule;
    std::vector<std::shared_ptr<Fighter>> mOwned;
    std::array<Fighters, 2> mTeams;
    std::array<TeamRows, 2> mRows;
    std::size_t mJoined = 0;
    int mLanes;
    std::vector<int> mLaneWinners;
    std::vector<int> mRelining;
    /// How many lanes of `mRelining` have a team.
    int mRelinings = 0;
    int mWinner = 0;
};
