#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "battle/scene/fighter_token.h"
#include "battle/sim/battle.h"
#include "battle/sim/teams.h"

/// A fighter with everything about it that no rule reads: its sideways place, its part in the line-up, and its token.
class MapFighter : public std::enable_shared_from_this<MapFighter> {
public:
    explicit MapFighter(std::shared_ptr<Fighter> numbers) : fighter(std::move(numbers)) {}

    Spot spot() const { return {fighter->line(), offset, static_cast<double>(fighter->pos())}; }
    /// The token's scale at rest.
    double getScale() const;

    /// Made on first use, and again after `dropToken`.
    FighterToken& token();
    void dropToken() { mToken.reset(); }

    std::shared_ptr<Fighter> fighter;
    /// From the lane's centre line, and where it drifts to.
    double offset = 0;
    double offsetAim = 0;
    /// The place in the player's line-up, which the token shows before the fight; -1 for none.
    int actionNum = -1;
    /// Where the player has put it, whatever the fight has done since; nothing while it is off the field.
    std::optional<Placement> placement;
    /// The slot of the player's team that it came from.
    int indexID_s = 0;
    /// The hero that a helper lends.
    bool isOthers = false;
    bool isBoss = false;
    /// It leaves something behind when it falls.
    bool isDrop = false;

private:
    std::unique_ptr<FighterToken> mToken;
};

using MapFighters = std::vector<std::shared_ptr<MapFighter>>;

/// The battle, and a `MapFighter` for each of its fighters.
class Roster {
public:
    /// Begins a new battle without fighters.
    void reset(const CombatData& map, BattleObserver* observer);

    Battle& battle() const { return *mBattle; }
    Battlefield& field() const { return mBattle->field(); }

    /// Puts a fighter at the end of a team's order, or at an index.
    void add(int team, const std::shared_ptr<MapFighter>& member, int index = std::numeric_limits<int>::max());
    /// Of a fighter of the battle. One that has joined by itself gets it now.
    std::shared_ptr<MapFighter> of(const Fighter& fighter);
    MapFighters team(int team);
    /// Team 1, then team 2.
    MapFighters all();

    /// Spreads a lane's living fighters sideways, so that they cover each other less.
    void autoPos(int lane, bool tween = true);

private:
    std::unique_ptr<Battle> mBattle;
    MapFighters mMembers;
};
