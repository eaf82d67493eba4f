#pragma once

#include <cmath>

#include "core/numbers.h"
#include "rules/tables.h"

namespace Rules {

/// The positions of "pvp_config" that pay for an arena fight.
class ArenaRewards {
public:
    explicit ArenaRewards(const Tables& tables) : mList(tables.simple("pvp_config")) {}

    int marks(bool won) const { return cutToInt(mList[11].number() * (won ? 1 : mList[12].number())); }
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
        return cutToInt((mList[0].number() * level + mList[1].number()) * (won ? 1 : mList[2].number()));
    }

private:
    Value mList;
};

/// The peak closes for the last hours of each of its cycles. Before its first cycle it is open.
inline bool isPeakClosed(const Tables& tables, double now) {
    const Value peak = tables.simple("cross_pvp")["cross_server_pvp"];
    const double cycle = peak[3].number() * 86400;
    return cycle - std::fmod(now - secondsOf(peak[2]), cycle) < peak[4].number() * 3600;
}

}  // namespace Rules
