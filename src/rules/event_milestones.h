#pragma once

#include <string_view>

/// The milestones of the draw and spending events, and the tiers of the group buy, which the server and the screens
/// count alike.
namespace Rules {

/// How often a milestone of a draw count that comes round again can be taken now: once for each cycle of `cycle`
/// draws that has passed it, less the times it was taken, and never below 0.
int cycledMilestoneClaimable(int count, int cycle, int threshold, int taken);

/// The count at which a group-buy tier starts: the number before the dash of "100-499", or the plain number of the
/// last tier.
int tierStart(std::string_view key);
/// Whether the key is the last tier's, which gives the full count.
bool isLastTier(std::string_view key);

/// The discount figure of a rebate d: (1 - d) x 100 rounded with halves upward, over 10 (0.2 gives 8, 0.15 gives 8.5).
double discountFigure(double rebate);

}  // namespace Rules
