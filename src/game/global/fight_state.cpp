/*
 * Defines the shared fight variables with their starting values. Each is handed to `perPlayer`,
 * which ties it to logout; one defined without it would carry a player's fight over to the next
 * login.
 */
#include "game/global/fight_state.h"

#include "game/global/logout.h"

namespace GlobalData {

CombatType $combatType = perPlayer($combatType, CombatType::campaign);
bool $isFightReplay = perPlayer($isFightReplay);
int $isFightAwardIndex = perPlayer($isFightAwardIndex, -1);
Value $poke_Data = perPlayer($poke_Data);
Value $gameEndAwardObj = perPlayer($gameEndAwardObj);
Value $m15v15FightData = perPlayer($m15v15FightData);
Value $pvp_rival = perPlayer($pvp_rival);
Value $fragment_data = perPlayer($fragment_data);
Value $tempHelpAvatar = perPlayer($tempHelpAvatar);
bool $isNoFriendToPVE = perPlayer($isNoFriendToPVE);
bool $PVPupClip = perPlayer($PVPupClip);

}  // namespace GlobalData
