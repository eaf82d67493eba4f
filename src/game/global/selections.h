#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/owner.h"
#include "core/value.h"
#include "game/global/selection.h"

class DisplayObject;

/// Selections that outlive the screen which made them: read by several screens, by the shared rules, by a screen opened
/// later than the one that wrote them, or kept from a reply for whichever screen is shown. Logout resets all of it.
/// What a screen needs only as it opens is not here: it is that screen's typed input (`Screen::popUp<Panel, Data>`).
/// A selection that only one feature uses belongs to that feature, defined with `perPlayer` (logout.h).
namespace GlobalData {

// Teams

/// The index of the team being edited or sent to fight, and of another player's being viewed.
extern int $tempTeamID;
extern int $tempTeamID_Other;
/// The hero keys of the team on screen: usually the very list of the player's record.
extern Value $tempTeam;
/// The chosen slot's record, whose "indexID_s" is the slot.
extern Value $tempTeamSelect;
extern Value $tempTeamSelect_member;
extern Value $tempTeamSelect_Other;
/// The leadership that the team uses, and that the player has.
extern double $tempTeamSelectLS;
extern double $tempUserLS;
/// The team's power, now and before the last change.
extern double $tempTeamPower;
extern double $tempTeamPowerTemp;
/// Set by an edit, so that these views rebuild.
extern bool $isUpdateMazeTeam;
extern bool $isUpdateTeamInfo;
/// The line-up row being dragged.
extern Weak<DisplayObject> $tempPVE_drag;
/// True while another player is viewed from the chat.
extern bool $InfoLookFromChat;

// Campaign

/// The mode, one of `GlobalConfig::STATUS_PVE_...`.
extern std::string $tempPVE_type;
/// Its tab: normal, hard, activities, guild.
extern int $tempPVE_type_id;
extern std::string $tempPVE_battleID;
extern std::string $tempPVE_combatID;
/// The battle last chosen in each mode.
extern std::string $tempPVE_battleID_normal;
extern std::string $tempPVE_battleID_hard;
extern std::string $tempPVE_battleID_ACTIVITIES;
extern std::string $tempPVE_battleID_GUILD;
/// The chosen battle was just cleared for the first time.
extern bool $tempPVE_battleID_isFirstWin;

// Heroes

/// The hero being fed, starred up and transformed.
extern Value $tempAvatarBetter;
extern Value $tempAvatarStarUp;
extern Value $tempMorphItem;
/// The record of the hero list's row whose details are shown.
extern Value $tempLockItem;
/// Redraws that row; to be run once when the hero's lock changes.
extern std::function<void()> $tempLockItemRefresh;
/// The heroes picked for sale, as food and for an expedition.
extern Selection $tempSell;
extern Selection $tempAvatarBetterArr;
extern Selection $tempExpeditionArr;
/// The heroes picked in the food list.
extern Value $tempAvatarChoose;
/// The tab that the hero screen opens on; it keeps the one last shown.
extern int $heroScreenTab;
/// The filter of the hero lists.
extern std::array<int, 3> $searchType;
/// The handbook's data and its counts by kind.
extern Value $avatarStoreObj;
extern Value $avatarsTypeNumArr;

// Equipment

/// The tab that the equipment screen opens on; once shown, its tab plus 1.
extern int $tempEquipFunId;
/// The line-up place whose equipment is being changed, chosen in the team's strip.
extern int $tempEquipIndex;
/// The piece chosen for rising, washing, feeding or magic.
extern std::string $tempEquipCurrSelected;
/// The pieces picked as food or alchemy material, and for sale.
extern Selection $tempFoodForBook;
extern Selection $tempEquipSellArr;
extern int $tempAlchemyIndex;

// Friends and chat

/// Lists of players, absent until they have been fetched.
extern Value $tempFriend;
extern Value $tempFriendRequest;
extern Value $tempOnline;
extern Value $tempSocial_friend;
extern Value $mPrivateChatUserData;
extern int $tempChatRoomIndex;
/// When the last line was sent on each channel, in server milliseconds.
extern double $pro_send_time_server;
extern double $pro_send_time_world;
extern double $pro_send_time_private;
extern double $pro_send_time_guild;
extern bool $hasChatWords;
extern bool $chatBtnTouchable;

// Shop, draws and events

/// The tab that the shop's hub opens on.
extern int $shopHubTab;
/// The shop's tab.
extern int $shopType;
extern bool $shopInByMain;
/// The investment fund's top-up opened the coins: the coin shop's Back returns there.
extern bool $fundTopUpPending;
/// The heroes of the last draw.
extern Value $tempCasinoResult;
extern std::string $typeCasinoResult;
extern Value $gambleReportArr;
extern std::string $gambleReportStr;
extern int $gambleReportTimer;

// Arenas and tournament

extern Value $BattleOfThePeakTeam;
extern Value $BattleOfThePeakDefenseTeam;
extern int $BattleOfThePeakTeamSelect;
extern int $BattleOfThePeakDefenseSelect;
extern Weak<DisplayObject> $BattleOfThePeakItem;
extern Weak<DisplayObject> $BattleOfThePeakDefenseItem;
/// Set once a defence line-up has been saved.
extern bool $BattleOfThePeakTure;
extern int $extreme_groupIndex;
extern int $tempPVP_Elite_fans_tab_id;
extern int $tempExtremeBetLevel;
extern Value $tempExtremeBetTeam;
extern Value $tempExtremeBetUser;
extern Value $tempExtremeBetTeamDate;
extern bool $tempIsApplyorChangeTeam;
/// The screen that the fans view returns to.
extern std::string $tempScreenToFans;

// Wild area

/// The tab that the wild area opens on.
extern std::string $tempMazeSelect;
/// The destiny stones won by the last expedition.
extern int $tempExpeditionDnStone;
extern Value $exploration_data;
extern Value $exploration_select_avatar;
extern Value $exploration_team_avatar;
extern Value $exploration_team_avtId_arr;
extern Weak<DisplayObject> $exploration_drag;
extern bool backFromExploration;

/// The difficulty sent with campaign requests: 1 in the hard campaign, else 0.
int $diff();

}  // namespace GlobalData
