#pragma once

#include <array>
#include <vector>

#include "battle/sim/combat.h"

/// One fight. Its outcome depends only on the tables, the ordered teams, the lanes, the win rule, the team that moves
/// first and the seed. It has no clock: whoever owns it decides when the next action comes.
///
///     Battle battle(map.tables(), map.line, map.win);
///     battle.field().add(1, hero);
///     battle.start(seed, 1);
///     const int winner = battle.run();
class Battle {
public:
    /// The observer, if any, must outlive the battle.
    Battle(std::shared_ptr<const HeroTables> tables, int lanes, WinRule rule, BattleObserver* observer = nullptr);
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    Battlefield& field() { return mField; }
    const Battlefield& field() const { return mField; }
    Combat& combat() { return mCombat; }
    int winner() const { return mField.winner(); }
    /// Counted from 0.
    int roundNum() const { return mRound; }

    /// Readies the fighters and seeds both streams. A field with nothing but buildings is decided at once.
    void start(int seed, int firstTeam);
    /// The places in team 2 of the enemies that drop something. It draws once for each from the second stream.
    std::vector<int> rollDrops();

    enum class Turn {
        /// A fighter has acted; `endAction` comes next.
        acted,
        /// Nobody has acted: sudden death begins with the next turn.
        suddenDeathBegins,
        over,
    };
    /// The teams take turns, one fighter at a time, each going through its own list once a round.
    Turn nextAction();
    /// Moves the survivors of the lanes that the action decided. Gives the lane that those of the last one went to,
    /// or -1 when nobody left it.
    int endAction();

    /// Plays to the end, and gives the winner.
    int run();

    /// After this many actions the defender wins. Rule -3 has no round limit, and fighters that keep reviving each
    /// other would otherwise fight for ever; no fight that can be decided comes near it.
    static constexpr int kActionLimit = 3000;
    int actionCount() const { return mActions; }

private:
    bool isRoundOver() const;
    void startRound();
    bool letNextFighterAct(int team);

    Battlefield mField;
    ObserverLink mObserver;
    Combat mCombat;
    BattleRandom mDropRandom;

    int mFirstTeam = 1;
    int mRound = 0;
    int mTeamToMove = 1;
    /// Where each team goes on in its list.
    std::array<std::size_t, 2> mNext{};
    bool mAnyoneActed = false;
    int mActions = 0;
};
