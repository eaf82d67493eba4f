/*
 * Defines the selections shared between screens and enrols nearly all of them for the reset at
 * logout. Each enrolled variable is passed to perPlayer inside its own initialiser, with an
 * optional second argument where the type's default will not do. Screens then read and write the
 * variables directly, so whoever opens a screen has to set what it reads beforehand.
 */
#include "game/global/selections.h"

#include "game/global/global_config.h"
#include "game/global/logout.h"

namespace GlobalData {

// The argument must be the variable being defined. Naming another of the same type would still
// compile, but would enrol the wrong one. For class types the object is not yet constructed at
// this point, so perPlayer may bind a reference to it but not read it.
int $tempTeamID = perPlayer($tempTeamID);
int $tempTeamID_Other = perPlayer($tempTeamID_Other);
// Since this is usually the record's own list, a change made in place reaches the player's record
// as well.
Value $tempTeam = perPlayer($tempTeam);
Value $tempTeamSelect = perPlayer($tempTeamSelect);
Value $tempTeamSelect_member = perPlayer($tempTeamSelect_member);
Value $tempTeamSelect_Other = perPlayer($tempTeamSelect_Other);
double $tempTeamSelectLS = perPlayer($tempTeamSelectLS);
double $tempUserLS = perPlayer($tempUserLS);
double $tempTeamPower = perPlayer($tempTeamPower);
double $tempTeamPowerTemp = perPlayer($tempTeamPowerTemp);
bool $isUpdateMazeTeam = perPlayer($isUpdateMazeTeam);
bool $isUpdateTeamInfo = perPlayer($isUpdateTeamInfo);
// Weak, so it does not keep the row alive; test it before use, as the row may be gone with its
// screen.
Weak<DisplayObject> $tempPVE_drag = perPlayer($tempPVE_drag);
bool $InfoLookFromChat = perPlayer($InfoLookFromChat);

std::string $tempPVE_type = perPlayer($tempPVE_type);
int $tempPVE_type_id = perPlayer($tempPVE_type_id);
std::string $tempPVE_battleID = perPlayer($tempPVE_battleID);
std::string $tempPVE_combatID = perPlayer($tempPVE_combatID);
std::string $tempPVE_battleID_normal = perPlayer($tempPVE_battleID_normal);
std::string $tempPVE_battleID_hard = perPlayer($tempPVE_battleID_hard);
std::string $tempPVE_battleID_ACTIVITIES = perPlayer($tempPVE_battleID_ACTIVITIES);
std::string $tempPVE_battleID_GUILD = perPlayer($tempPVE_battleID_GUILD);
bool $tempPVE_battleID_isFirstWin = perPlayer($tempPVE_battleID_isFirstWin);

Value $tempAvatarBetter = perPlayer($tempAvatarBetter);
Value $tempAvatarStarUp = perPlayer($tempAvatarStarUp);
Value $tempMorphItem = perPlayer($tempMorphItem);
Value $tempLockItem = perPlayer($tempLockItem);
// Empty until a row sets it, and calling an empty std::function throws, so test it first.
std::function<void()> $tempLockItemRefresh = perPlayer($tempLockItemRefresh);
Selection $tempSell = perPlayer($tempSell);
Selection $tempAvatarBetterArr = perPlayer($tempAvatarBetterArr);
Selection $tempExpeditionArr = perPlayer($tempExpeditionArr);
Value $tempAvatarChoose = perPlayer($tempAvatarChoose, Value::array());
// ScreenShortcuts::openHeroes sets this before showing the screen: feed stores 1 and sell stores
// 4, while lastShown leaves the value alone.
int $heroScreenTab = perPlayer($heroScreenTab);
std::array<int, 3> $searchType = perPlayer($searchType);
Value $avatarStoreObj = perPlayer($avatarStoreObj);
Value $avatarsTypeNumArr = perPlayer($avatarsTypeNumArr);

// The meaning shifts by one once the screen is shown: openEquipment stores 1 for wash, and the
// shown screen has 2 there. That is why openEquipment returns early when the screen is already up.
int $tempEquipFunId = perPlayer($tempEquipFunId);
int $tempEquipIndex = perPlayer($tempEquipIndex);
std::string $tempEquipCurrSelected = perPlayer($tempEquipCurrSelected);
Selection $tempFoodForBook = perPlayer($tempFoodForBook);
Selection $tempEquipSellArr = perPlayer($tempEquipSellArr);
int $tempAlchemyIndex = perPlayer($tempAlchemyIndex);

// Given no empty array as default, because an absent list means not yet fetched, while an empty
// one would mean that there are no players.
Value $tempFriend = perPlayer($tempFriend);
Value $tempFriendRequest = perPlayer($tempFriendRequest);
Value $tempOnline = perPlayer($tempOnline);
Value $tempSocial_friend = perPlayer($tempSocial_friend);
Value $mPrivateChatUserData = perPlayer($mPrivateChatUserData);
int $tempChatRoomIndex = perPlayer($tempChatRoomIndex);
// A double holds whole milliseconds exactly up to 2^53; a 32-bit int would overflow after about 25
// days' worth.
double $pro_send_time_server = perPlayer($pro_send_time_server);
double $pro_send_time_world = perPlayer($pro_send_time_world);
double $pro_send_time_private = perPlayer($pro_send_time_private);
double $pro_send_time_guild = perPlayer($pro_send_time_guild);
bool $hasChatWords = perPlayer($hasChatWords);
bool $chatBtnTouchable = perPlayer($chatBtnTouchable, true);

int $shopHubTab = perPlayer($shopHubTab);
int $shopType = perPlayer($shopType);
bool $shopInByMain = perPlayer($shopInByMain);
bool $fundTopUpPending = perPlayer($fundTopUpPending);
Value $tempCasinoResult = perPlayer($tempCasinoResult);
std::string $typeCasinoResult = perPlayer($typeCasinoResult);
Value $gambleReportArr = perPlayer($gambleReportArr, Value::array());
std::string $gambleReportStr = perPlayer($gambleReportStr);
int $gambleReportTimer = perPlayer($gambleReportTimer);

Value $BattleOfThePeakTeam = perPlayer($BattleOfThePeakTeam);
Value $BattleOfThePeakDefenseTeam = perPlayer($BattleOfThePeakDefenseTeam);
int $BattleOfThePeakTeamSelect = perPlayer($BattleOfThePeakTeamSelect);
int $BattleOfThePeakDefenseSelect = perPlayer($BattleOfThePeakDefenseSelect);
Weak<DisplayObject> $BattleOfThePeakItem = perPlayer($BattleOfThePeakItem);
Weak<DisplayObject> $BattleOfThePeakDefenseItem = perPlayer($BattleOfThePeakDefenseItem);
bool $BattleOfThePeakTure = perPlayer($BattleOfThePeakTure);
// The bracket's tab and round stay over a logout; the matches chosen on it do not.
int $extreme_groupIndex = 0;
int $tempPVP_Elite_fans_tab_id = perPlayer($tempPVP_Elite_fans_tab_id);
int $tempExtremeBetLevel = -1;
Value $tempExtremeBetTeam = perPlayer($tempExtremeBetTeam, Value::array());
Value $tempExtremeBetUser = perPlayer($tempExtremeBetUser, Value::array());
Value $tempExtremeBetTeamDate = perPlayer($tempExtremeBetTeamDate, Value::object());
bool $tempIsApplyorChangeTeam = perPlayer($tempIsApplyorChangeTeam);
std::string $tempScreenToFans = perPlayer($tempScreenToFans);

std::string $tempMazeSelect = perPlayer($tempMazeSelect);
// Starts at -1, which stays distinct from an expedition that won 0 stones.
int $tempExpeditionDnStone = perPlayer($tempExpeditionDnStone, -1);
Value $exploration_data = perPlayer($exploration_data);
Value $exploration_select_avatar = perPlayer($exploration_select_avatar);
Value $exploration_team_avatar = perPlayer($exploration_team_avatar);
Value $exploration_team_avtId_arr = perPlayer($exploration_team_avtId_arr);
Weak<DisplayObject> $exploration_drag = perPlayer($exploration_drag);
bool backFromExploration = perPlayer(backFromExploration);

// Goes by the mode's text, not by $tempPVE_type_id, so changing the tab alone does not change the
// difficulty. Any other mode, or none chosen yet, gives 0.
int $diff() {
    return $tempPVE_type == GlobalConfig::STATUS_PVE_HARD ? 1 : 0;
}

}  // namespace GlobalData
