#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "battle/sim/battle.h"
#include "battle/sim/targeting.h"
#include "battle_least_pieces.h"

// The choices of `battle_team_size_least` made again from their records, in each of the ways that `least::Way` names.

namespace least {

/// One search or one look for the enemy's front, over `count` candidates from `from` in the fight's list of them.
struct Choice {
    std::uint32_t from;
    std::uint8_t count;
    /// A `TargetOrder`, or `kFront` for the front that a fighter of team 1 or 2 (`side`) may not pass.
    std::uint8_t order;
    std::uint8_t side;
    bool banStand;
    std::int16_t pos;
    std::int16_t range;
    /// The place among the candidates that the fight took, or -1 for nobody; for a front, the position it gave.
    std::int16_t expected;
    std::int8_t line;
};
constexpr std::uint8_t kFront = 9;

/// The places that a choice at a fixed width goes through: a lane holds a team of six and its summons. A choice of
/// more candidates is made by selects over them all.
constexpr int kFixedWidth = 8;

/// The first of those reached in the order, over `kFixedWidth` places whatever their number: each place's reach is
/// worked out at once, and the first is found by a knock-out of pairs in three rounds of selects, the later of a pair
/// winning only where it goes before the earlier, as the scan from the first place has it. The candidates of one
/// search are all of one team, so the order is the same whichever pair is compared first.
template <TargetOrder order>
int firstAtFixedWidth(const Choice& choice, const Candidate* candidates, int lanePace) {
    std::array<bool, kFixedWidth> reached{};
    for (int i = 0; i < kFixedWidth; ++i) {
        const Candidate& candidate = candidates[i];
        reached[i] = (i < choice.count) & (std::abs(choice.pos - candidate.pos) <= choice.range) &
                     !(choice.banStand & ((candidate.marks & kStands) != 0));
    }
    const auto winner = [&](int earlier, int later) {
        const bool takesLater = reached[later] & (!reached[earlier] | least::goesBefore<order, Way::bySelects>(
                                                                          candidates[later], candidates[earlier],
                                                                          lanePace, choice.line, choice.pos));
        return takesLater ? later : earlier;
    };
    const int first = winner(winner(winner(0, 1), winner(2, 3)), winner(winner(4, 5), winner(6, 7)));
    return reached[first] ? first : -1;
}

/// The first of those reached in the order, or -1.
template <TargetOrder order, Way way>
int firstReached(const Choice& choice, const Candidate* candidates, int lanePace) {
    if constexpr (way == Way::atFixedWidth) {
        if (choice.count > kFixedWidth) return firstReached<order, Way::bySelects>(choice, candidates, lanePace);
        return firstAtFixedWidth<order>(choice, candidates, lanePace);
    }
    int first = -1;
    for (int i = 0; i < choice.count; ++i) {
        const Candidate& candidate = candidates[i];
        if constexpr (way == Way::byJumps) {
            const bool reached = std::abs(choice.pos - candidate.pos) <= choice.range &&
                                 !(choice.banStand && (candidate.marks & kStands));
            if (reached && (first < 0 || least::goesBefore<order, way>(candidate, candidates[first], lanePace,
                                                                       choice.line, choice.pos)))
                first = i;
        } else {
            const bool reached = (std::abs(choice.pos - candidate.pos) <= choice.range) &
                                 !(choice.banStand & ((candidate.marks & kStands) != 0));
            const Candidate& held = candidates[std::max(first, 0)];
            const bool takes = reached & ((first < 0) | least::goesBefore<order, way>(candidate, held, lanePace,
                                                                                      choice.line, choice.pos));
            first = takes ? i : first;
        }
    }
    return first;
}

/// The position that the enemy's front lets the mover of `side` keep, as the fight clamps it.
template <Way way>
int frontClamp(const Choice& choice, const Candidate* enemies, int laneLength, int space) {
    const bool fixed = way == Way::atFixedWidth && choice.count <= kFixedWidth;
    const int places = fixed ? kFixedWidth : choice.count;
    if (choice.side == 1) {
        int front = 0;
        for (int i = 0; i < places; ++i) front = std::max<int>(front, i < choice.count ? enemies[i].pos : 0);
        return std::min(laneLength, std::max(front + space, static_cast<int>(choice.pos)));
    }
    int front = laneLength;
    for (int i = 0; i < places; ++i) front = std::min<int>(front, i < choice.count ? enemies[i].pos : laneLength);
    return std::max(0, std::min(front - space, static_cast<int>(choice.pos)));
}

/// Makes every choice again; gives how many came out otherwise than in the fight.
template <Way way>
[[gnu::noinline]] inline long makeChoices(const std::vector<Choice>& choices, const Candidate* all,
                                          const BattleConstants& constants) {
    const int lanePace = constants.LINE_POS + 1;
    long unlike = 0;
    for (const Choice& choice : choices) {
        const Candidate* candidates = all + choice.from;
        int made = 0;
        switch (static_cast<TargetOrder>(choice.order)) {
            case TargetOrder::none: made = firstReached<TargetOrder::none, way>(choice, candidates, lanePace); break;
            case TargetOrder::nearest:
                made = firstReached<TargetOrder::nearest, way>(choice, candidates, lanePace);
                break;
            case TargetOrder::mostWounded:
                made = firstReached<TargetOrder::mostWounded, way>(choice, candidates, lanePace);
                break;
            case TargetOrder::strongest:
                made = firstReached<TargetOrder::strongest, way>(choice, candidates, lanePace);
                break;
            default: made = frontClamp<way>(choice, candidates, constants.LINE_POS, constants.MIN_SPACE_POS);
        }
        unlike += made != choice.expected;
    }
    return unlike;
}

/// The first choice made otherwise than in the fight, or none. Each is made again alone by the loop itself, so that
/// the loop's code stays as it is timed.
template <Way way>
const Choice* firstUnlike(const std::vector<Choice>& choices, const Candidate* all, const BattleConstants& constants) {
    for (const Choice& choice : choices) {
        if (makeChoices<way>(std::vector{choice}, all, constants) != 0) return &choice;
    }
    return nullptr;
}

}  // namespace least
