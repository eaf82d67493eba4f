/*
 * Works out the pay of an arena fight and of a snatch, each from a configuration row that its
 * class reads once when built.
 */
#pragma once

#include "core/numbers.h"
#include "rules/tables.h"

namespace Rules {

/// The positions of "pvp_config" that pay for an arena fight.
class ArenaRewards {
public:
    explicit ArenaRewards(const Tables& tables) : mList(tables.simple("pvp_config")) {}

    int marks(bool won) const { return cutToInt(mList[11].number() * (won ? 1 : mList[12].number())); }
    // The reciprocal falls as the rank number grows, as long as both coefficients are positive.
    int expForBeating(int rank) const { return cutToInt(1 / (rank * mList[14].number() + mList[15].number())); }
    int goldForWinning() const { return mList[10].integer(); }

private:
    Value mList;
};

/// The row "fragment_pk".
class SnatchRewards {
public:
    explicit SnatchRewards(const Tables& tables) : mList(tables.simple("fragment_pk")) {}

    int exp(int level, bool won) const {
        // A loss scales the whole sum, the flat part included, before the one cut.
        return cutToInt((mList[0].number() * level + mList[1].number()) * (won ? 1 : mList[2].number()));
    }

private:
    Value mList;
};

}  // namespace Rules
