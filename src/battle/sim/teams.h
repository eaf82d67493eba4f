#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "battle/sim/battlefield.h"

// The fighters that client and server must build alike.

/// Where the player puts a hero: an entry of a fight request's "team".
struct Placement {
    std::string heroId;
    int lane = 0;
    /// The share of the lane from the team's own end.
    double depth = 0;

    Value toValue() const { return Value::array({heroId, lane, depth}); }
};

/// One of a stage's own fighters, scaled by the difficulty.
std::shared_ptr<Fighter> makeStageFighter(const CombatData& stage, const CombatRow& row, int team, int diff);

/// The hero that a helper lends, from a reply's "friend_avatar". A friend's hero uses its leader skill.
/// The place is a position, so that it stays exactly where the player saw it.
std::shared_ptr<Fighter> makeHelper(std::shared_ptr<const HeroTables> tables, const Value& record, int lane, int pos);

/// The wandering hero: an encounter's "random_team".
struct Wanderer {
    Value list;

    std::string heroId() const { return list[1].text(); }
    int level() const { return list[2].integer(); }
    int skillLevel() const { return list[3].integer(); }
    /// What beating it adds to the stage's rewards.
    int exp() const { return list[4].integer(); }
    int gold() const { return list[5].integer(); }
    bool isLeader() const { return list[6].truthy(); }
    std::string speech() const { return list[10].text(); }

    /// `place` is a reply's "random_av".
    std::shared_ptr<Fighter> makeFighter(const CombatData& stage, const Value& place, int diff) const;
};

/// A fighter as its record describes it.
std::shared_ptr<Fighter> makeRecordedFighter(std::shared_ptr<const HeroTables> tables, const Value& record, int team);

/// The team that moves first outside the campaign, from a reply's data.
int firstTeamOf(const Value& data);
