// What the files of the guild feature share: the answers that the guild screens explain, the ranks, the log's lines,
// and the helpers over the zone's guild store that the membership, the rankings and the shops use.

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "server/features/population.h"
#include "server/request.h"

namespace standin::guild_common {

// The `res_code` of a guild reply. -2 is the refusal that each screen explains in its own words (a rank too low, a war
// sign-up out of its time, a worship too many, too little guild gold); 0 refuses without a reason: no such guild, a
// name taken, too little to found one, a second vice leader.
inline constexpr int kDone = 1;
inline constexpr int kNotInGuild = -1;
inline constexpr int kNoRight = -2;
inline constexpr int kAnswered = -3;
inline constexpr int kRefused = 0;

inline constexpr int kLeader = 0;
inline constexpr int kViceLeader = 1;
inline constexpr int kMember = 3;
inline constexpr int kRemoved = -1;

inline constexpr int kClosed = 0;
/// Join type 2 admits at once; 1 waits for the leader's answer.
inline constexpr int kOpen = 2;

inline constexpr int kHighestIcon = 32;
inline constexpr int kHighestLevel = 10;
inline constexpr int kLongestNotice = 20;
inline constexpr double kLivenessPerMember = 180;

// Log lines: message ids of the server's table, filled with names.
inline constexpr int kLogFounded = 73501;
inline constexpr int kLogJoined = 73502;
inline constexpr int kLogLeft = 73503;
inline constexpr int kLogRemoved = 73504;
inline constexpr int kLogRank = 73505;
inline constexpr int kLogLeader = 73506;
inline constexpr int kLogNotice = 73507;

/// Guilds are kept under their ids as texts.
std::string keyOf(int id);
Value settings(const Context& context);
int capacityOf(const Context& context, int level);
std::string zoneOf(Request& request);
/// What the server keeps of a player's dealings with guilds.
Value guildStateOf(Character& character);
/// Adds a line to the guild's log, the newest first: the message's text with "@0", "@1"... filled with the names.
void note(const Value& guild, const Context& context, int message, std::initializer_list<std::string> names);
/// The caller's guild, absent without one.
Value guildOfCaller(Request& request);
int rankIn(const Value& guild, std::string_view uid);
bool mayManage(Request& request, const Value& guild);
Value summaryOf(Request& request, const Value& guild);
Value memberRow(const Person& person, int rank);
/// Keeps one-shot news for the player's next look at the guild.
void tell(Character& character, const char* news);
Value answer(int code);
double rejoinWaitMs(Request& request);
void forgetApplications(Request& request, Character& character);
void admit(Request& request, const Value& guild, Character& character, int rank);
void dismiss(Request& request, const Value& guild, Character& character);

}  // namespace standin::guild_common
