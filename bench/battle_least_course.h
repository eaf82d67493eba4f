#pragma once

#include <vector>

#include "battle_least_choices.h"
#include "battle_least_pieces.h"
#include "battle_least_ranked.h"
#include "fight_training/arena_fights.h"

// The records of `battle_team_size_least`: a fight played untimed, with observers that keep what its actions chose and
// worked out, for the least program to make again and check.

namespace least {

/// A block's choices: as compact records of their candidates, and among the changes of what the orders compare.
struct Course {
    std::vector<Candidate> candidates;
    std::vector<Choice> choices;
    /// The searches of a gank's strikes: each ally's, over the victim alone.
    std::vector<Choice> ganks;
    /// The same choices among the changes of what the orders compare, for the choices from kept orders.
    std::vector<ranked::Step> steps;
    void clear() {
        candidates.clear();
        choices.clear();
        ganks.clear();
        steps.clear();
    }
};

/// What recording a fight's choices counted beside them.
struct Recorded {
    long strikes = 0;
    /// Searches left out: an attack's that found nobody, which a fight does not start.
    long leftOut = 0;
    /// Whether the fight named more fighters than the orders hold, so that its changes were left out.
    bool overfull = false;
};

/// Plays fight `seed` of `size` a side untimed, adding its choices to `course`.
Recorded recordChoices(const ArenaFights& fights, int seed, int size, Course& course);
/// Plays it untimed again, adding its pieces to `pieces`.
void recordPieces(const ArenaFights& fights, int seed, int size, Pieces& pieces);

}  // namespace least
