#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/heroes/hero.h"

/// What a difficulty does to a stage: a row of `system_simple.combat_diff`.
struct Difficulty {
    Difficulty(const HeroTables& tables, int diff);

    double growthStats;
    double accuracyStats;
    double exp;
    double gold;
    double energy;
};

/// One fighter that a stage brings: a row of its "team1" or "team2".
struct CombatRow {
    explicit CombatRow(const Value& row);

    /// The row itself, which is also a record that a hero can be made from.
    Value record;
    std::string heroId;
    int lane;
    /// The share of the lane between the fighter and its own end.
    double depth;
    bool isLeader;
    double dropRate;
    std::string dropId;
    /// The one piece that the fighter wears; absent for none.
    Value equipRecord;
};

/// What decides a fight: a stage's "win".
struct WinRule {
    enum Kind { listedLanes = 0, majority = -1, annihilation = -2, suddenDeath = -3 };

    WinRule(Kind rule = majority) : kind(rule) {}
    explicit WinRule(const Value& win);

    Kind kind;
    /// The lanes that count under `listedLanes`.
    std::vector<int> lanes;
};

/// A fight before it starts: an entry of the tables "combat_main", "combat_ploy" or "combat_association".
class CombatData : public BaseDisplayData {
public:
    CombatData(std::shared_ptr<const HeroTables> tables, const Value& entry);

    /// "M_003_5" gives "M_003".
    static std::string getBattleId(std::string_view combatId);
    std::string battleId() const { return getBattleId(id); }
    /// The stage's number within its chapter.
    std::string selfId() const;
    bool isMain() const;
    /// No helper may join such a fight.
    bool isW() const;
    /// Whether this is the last stage of its chapter in the given table of chapters.
    bool isFinalOf(const Value& battleTable) const;
    /// The first enemy leader, else the first enemy.
    std::string bossId() const;
    /// The first material hero among the enemies, or "".
    std::string dropId() const;

    /// How many fighters of its own the stage puts on the player's side of a lane.
    int getConfigLineNum(int lane) const;

    int getExp(int diff = 0) const;
    int getGold(int diff = 0) const;
    int getEnergy(int diff = 0) const;
    /// The wins allowed in a day.
    int getLimit(int diff = 0) const;

    /// The team power that the player is advised to bring.
    int getUserPower(int diff = 0) const;
    /// The hero's power as a fighter of this stage. The hero keeps the scaled statistics.
    double getAvatarPower(Hero& hero, int diff, bool isLeader = false) const;
    /// Gives a hero whose statistics are frozen the stage's accuracy values, and scales it by the difficulty.
    void initStageFighter(Hero& hero, int diff) const;

    const std::shared_ptr<const HeroTables>& tables() const { return mTables; }

    /// The number of lanes, and each one's background.
    int line;
    std::vector<std::string> bgList;
    /// Fixed fighters on the player's side, and the enemies. Empty rows are left out.
    std::vector<CombatRow> team1List;
    std::vector<CombatRow> team2List;
    int userPower;
    WinRule win;
    int energy;
    int exp;
    int gold;
    Value limit;
    Value preStory;
    Value new4attrs;
    /// Rows that begin with the id of a piece that the stage can drop.
    Value equipDrop;

private:
    void initAvatarNew4attrs(Hero& hero) const;
    void initAvatarDiff(Hero& hero, int diff) const;
    double enemyPower(int diff) const;

    std::shared_ptr<const HeroTables> mTables;
};
