#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/halves.h"
#include "core/value.h"

/// The player's teams and formation board. Team 0 is the main team; a list of keys may hold empty slots.
namespace GlobalFunction {

/// Put a hero into a slot, or on a place of the board, as `Rules::placeInTeam` and `Rules::placeOnBoard` tell; an empty
/// key clears it. They save the arrangement and give true, or explain a refusal and give false.
bool changeTeam(int team, int slot, std::string_view key, bool send = true);
bool changeDNteam(std::string_view place, std::string_view key, bool send = true);
/// Who stands where now, in the teams and on the board.
Value copyOfTeams();
/// Sends all teams and the board to the server. Once they are saved, a running guide may go on. If they never will be,
/// the record goes back to the copy `before`, when one is given, and the team's screens redraw.
void sendTeams(bool advanceGuide = false, const Value& before = {}, const Detached<bool>& finished = {});

/// The place of the board that holds the hero, or -1.
int check_dn_had_avatarID(std::string_view key);
void changeDNteam_del(std::string_view key);
/// A star-up gives a hero a new key; these put it in place of the old one on the board, and in the main team.
void changeStarUpDnTeam(std::string_view oldKey, std::string_view newKey);
void changeTeamOneToOne(std::string_view oldKey, std::string_view newKey);

bool checkIsTeamMember(std::string_view key);
/// A weight that sorts the main team first, and its leader before the rest; 0 for any other hero.
int getTeamMemberNum(std::string_view key);
std::string getCurrTeamLeaderID(int team);
/// The hero's slot in `GlobalData::$tempTeam`, or -1.
int isExisitTeam(std::string_view key);

/// What the player has (at another record's level, if one is given), and what a team needs.
int getLeaderShip(const Value& record = {});
/// Only a team's first five slots count, however many a record holds.
int getTeamLeaderShip(const Value& team);
bool checkTeamLeaderShipIsOK(const Value& keys);
/// Each hero of the first five slots wears the player's equipment of its position. A helper is {"avatar", "isF"}.
double getTeamPower(const Value& team, const Value& helper = {});

bool isTeamItemUnlock(int slot);
bool isTeamUnlock(int team);

/// Stores an owned hero's record, or without one deletes the hero.
void changeUserDataAvatars(std::string_view key, const Value& record = {});
/// Replaces the hero that an online player, or else a friend, lends.
void changePVEHelpAvatar(const Value& uid, const Value& hero);
/// The hero's record in the running exploration, or an empty list.
Value setTeamData(std::string_view key);

}  // namespace GlobalFunction
