/*
 * Prices a request for draws from the tables and counts down to the guaranteed hero, keeping no
 * state.
 */
#include "rules/draws.h"

namespace Rules {

DrawCost drawCost(const Tables& tables, bool forGems, int times, bool free) {
    const DrawConfig draws = tables.draws();
    const bool single = times == 1;
    DrawCost cost;
    if (!free)
        cost.price = forGems ? (single ? draws.coinPrice() : draws.coinPriceForTen())
                             : (single ? draws.scorePrice() : draws.scorePriceForTen());
    if (forGems) {
        cost.medals = free ? draws.medalsForFreeDraw() : single ? draws.medalsForOneDraw() : draws.medalsForTenDraws();
    }
    return cost;
}

int drawsToGuarantee(const Tables& tables, int singleDrawsMade) {
    const int round = tables.draws().drawsBetweenGuarantees() + 1;
    // With nine draws between guarantees a round is ten: 0 made gives 10, 9 give 1, 10 give 10
    // again.
    return round - singleDrawsMade % round;
}

}  // namespace Rules
