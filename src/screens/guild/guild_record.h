#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "platform/controls/list.h"

/// What the guild screens share: the player's guild as the last look at it left it (`GlobalData::$userGuild`), the
/// guild settings, and the list and texts that every guild list uses.
namespace Guild {

inline constexpr int kLeader = 0;
inline constexpr int kViceLeader = 1;
inline constexpr int kElder = 2;
inline constexpr int kMember = 3;

/// Replies of the guild operations say in `res_code` how it went.
inline constexpr int kDone = 1;
inline constexpr int kNotInGuild = -1;
inline constexpr int kNoRight = -2;

/// What "update_guild_member_list" says with its `flag`.
inline constexpr int kApplicationChanged = 1;
inline constexpr int kRankChanged = 2;
inline constexpr int kApplicantAnswered = 3;
inline constexpr int kOutOfGuild = 4;
inline constexpr int kReload = 10;
/// Another guild screen has looked at the guild again; `reply` is the whole reply of "user.association_is", which the
/// guild screen applies as its own (the only receiver: the other listeners leave it be).
inline constexpr int kLookedAgain = 20;

/// What the management pop-up hands to the recruit and notice pop-ups that it opens: `reFun` closes the management
/// pop-up, for when they find that the player is no longer in the guild. Empty when they are opened on their own.
struct OpenedFromManager {
    std::function<void()> reFun;
};

/// `association_simple`.
const Value& settings();
/// Members that a guild of that level holds.
int capacityOf(const Value& level);
/// The number that players see and search by: 10000 and the id.
int shownNumber(const Value& id);
/// "UI_guild_logo_00" and the icon's number in two digits.
std::string iconTexture(const Value& icon);
/// The number in two digits, as the icon event carries it.
std::string twoDigits(int number);

/// Whether a member or applicant record is the player's own: its uid and its zone.
bool isOwn(const Value& member);
/// The player's member record in a guild reply's data, absent when it is not there.
Value ownMember(const Value& guildData);
/// The player's rank in that guild, from the member list, `kMember` when the list does not hold the player.
int ownRank(const Value& guildData);

/// The record half of every look at the guild ("user.association_is"): guild coins, the icon, the guild's id and the
/// player's rank. A reply that finds the player in no guild clears the id and the rank.
void storeMembership(const Value& reply);
/// Clears the guild from the player's record once the player has left it.
void forgetMembership();
/// The record half of an application's reply: an open guild has taken the player in as a member.
void storeIfJoined(const Value& reply);

/// Tells the guild screen what changed, on "update_guild_member_list".
void announce(Value change);
/// Asks the guild screen to show the home tab of the guild as it now is.
void announceReload();
/// Hands a fresh look at the guild to the guild screen, which applies it as if it had asked itself.
void announceLook(const Value& reply);

/// Where a pop-up frame of that width begins: frames stand in the middle of the stage.
double popUpLeft(double width);

/// The guild screens' list: one column, nothing selected, with the scroll bar.
Ref<List> makeList(Size size, double gap = 6);

/// The label of a rank in the member lists: the leader's, a vice leader's or an elder's; empty for a member.
std::string rankLabel(int rank);

/// True when the text holds anything but the digits 0 to 9; the empty text gives false.
bool isNumeric(std::string_view text);

}  // namespace Guild
