#pragma once

#include "battle/scene/results/fight_rewards.h"
#include "platform/scene/container.h"

/// The pages of the results screen. Each is laid out in the screen's own space, brings itself in, and takes touches
/// only on its icons.
namespace ResultPages {

/// After this long, the texts of a page against a rival are all in.
inline constexpr double kSnatchInSeconds = 1.2;
inline constexpr double kArenaInSeconds = 1.3;

Ref<Container> campaign(const FightRewards& rewards);
/// The campaign page's stars, which stand in the overlay. Without `flyIn` they are in their places at once.
void campaignStars(const FightRewards& rewards, bool flyIn);
Ref<Container> fragment(const FightRewards& rewards);
Ref<Container> arena(const FightRewards& rewards);
Ref<Container> peak(const FightRewards& rewards, const Value& winGift);

/// The heroes, souls, pieces and fragments of a campaign reply, in a grid. It is empty when there are none.
Ref<Container> prizeRow(const Value& data);
Ref<DisplayObject> prizeTitle();

/// The hero who helped, with the points that brought. `isStranger` adds the offer of friendship.
Ref<Container> assist(const Value& helper, bool won, bool isStranger);

}  // namespace ResultPages
