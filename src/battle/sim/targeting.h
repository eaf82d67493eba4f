#pragma once

#include <cstddef>
#include <limits>

#include "battle/sim/fighter.h"
#include "battle/sim/team_rows.h"

/// Whom a fighter aims at first. Under each order, an enemy that taunts comes before the others.
enum class TargetOrder {
    /// As the team's list has them.
    none,
    nearest,
    mostWounded,
    strongest,
};

/// A forward fighter takes the nearest, a sly one the most wounded, and any other the strongest.
inline TargetOrder getSortOnFun(const Fighter& fighter) {
    switch (fighter.avatarData().actionType) {
        case AvatarData::ACTION_FORWARD: return TargetOrder::nearest;
        case AvatarData::ACTION_SLY: return TargetOrder::mostWounded;
        default: return TargetOrder::strongest;
    }
}

struct TargetSearch {
    static constexpr int kOwnRange = -1;

    /// 0 finds only the seeker. Beyond the length of a lane, every lane is searched.
    int range = kOwnRange;
    /// Leaves out buildings.
    bool banStand = false;
    TargetOrder order = TargetOrder::none;
    /// How many of the first in that order are wanted: the search leaves out the rest, which are then not ranked
    /// among themselves.
    std::size_t first = kEveryTarget;

    static constexpr std::size_t kEveryTarget = std::numeric_limits<std::size_t>::max();
};

/// How far a search over `range` (as in `TargetSearch`) reaches from the seeker: the seeker's own range, or the one
/// asked. Whether a fighter's own attack or one of its skills searches next follows from the course, so the reach is
/// picked from the pair rather than chosen by a jump.
inline int reachOf(int range, const Fighter& seeker) {
    // All ones for a negative range, which asks for the seeker's own, and else none.
    const int asksOwn = range >> 31;
    return (seeker.range & asksOwn) | (range & ~asksOwn);
}

/// Whom a search goes through: some fighters in their order, or a whole team of a field with its rows, which the
/// search compares several at a time instead of reading each fighter.
struct Candidates {
    Candidates(FighterSpan listed) : fighters(listed) {}
    Candidates(const Fighters& listed) : fighters(listed) {}
    Candidates(FighterSpan team, const TeamRows& teamRows) : fighters(team), rows(&teamRows) {}

    FighterSpan fighters;
    /// Place by place what `fighters` are, when they are a team.
    const TeamRows* rows = nullptr;
};

/// The living candidates that the seeker reaches.
Fighters findAimList(const Fighter& seeker, const Candidates& candidates, const TargetSearch& search);
/// The same into `found`, which it empties first, so that one list can serve many searches.
void findAimList(const Fighter& seeker, const Candidates& candidates, const TargetSearch& search, Fighters& found);
/// Whether it reaches any: the same as a list that is not empty, without making one.
bool reachesAny(const Fighter& seeker, const Candidates& candidates, const TargetSearch& search);
