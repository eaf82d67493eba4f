#pragma once

#include <string>
#include <vector>

#include "core/value.h"
#include "platform/scene/container.h"

/// The bodies that the guild screen shows below its tabs. Each is a container of the given size, built whole from
/// what it is handed and from `GlobalData::$userGuild`; the screen disposes it at its next change. A body tells the
/// screen what changed through "update_guild_member_list" (`Guild::announce`).
namespace GuildPages {

/// The finder's guilds, from the held reply of "user.get_association_list"; the list scrolls to the row last applied
/// from.
Ref<Container> guildList(Size area);
/// The search by guild number.
Ref<Container> search(Size area);
/// Founding a guild.
Ref<Container> creation(Size area);
/// A member's first tab: the guild's header, its function buttons, its notice and its members. `guild` is the
/// screen's guild record {flag, data}.
Ref<Container> homeTab(const Value& guild, Size area);

/// Where the week's guild war stands, and the ways into its pop-ups.
Ref<Container> warTab(Size area);

/// While the war takes entries and the player has not been shown the war yet, points at the war tab. The pointer
/// stays on the first build after the screen opens or changes tab; a later rebuild of the same tab clears it.
void checkGuildGuide();
/// Set by the screen when it opens or changes tab, and spent by the next `checkGuildGuide`.
inline bool keepGuidePointer = false;

/// Whether today's guild boss is there, and the ways to its fight, ranking and rewards.
Ref<Container> bossTab(Size area);

/// The labels of the shops that the settings offer, for the tab's radio bar.
std::vector<std::string> shopOptions();
/// The realm shop or the guild shop, by the radio bar's choice.
Ref<Container> shopTab(Size area, int shop);

/// The guild's research skills, the player's contribution and the trades.
Ref<Container> researchTab(Size area);

/// The finder's list position to come back to after an application; -1 for the top.
inline int currGuildIndex = -1;

}  // namespace GuildPages
