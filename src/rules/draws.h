#pragma once

#include "rules/tables.h"

namespace Rules {

/// What one request for hero draws costs and earns. Friendship draws are paid in points, gem draws in gems (which also
/// earn VIP experience) and medals; a free draw is a single one and costs nothing.
struct DrawCost {
    double price = 0;
    int medals = 0;
};
DrawCost drawCost(const Tables& tables, bool forGems, int times, bool free);

/// The single gem draws left until the guaranteed hero, counting the next one, from the single draws made so far.
/// The draw that makes the count a whole number of rounds brings it.
int drawsToGuarantee(const Tables& tables, int singleDrawsMade);

}  // namespace Rules
