#pragma once

#include "core/value.h"

enum class CombatType { campaign, arena, fragment, tournament, exploration, peak };

/// The coming or running fight, and what it leaves for the results screens. Logout resets all of it.
namespace GlobalData {

extern CombatType $combatType;
/// True while a recorded fight is replayed.
extern bool $isFightReplay;
/// The prize card that the player picked.
extern int $isFightAwardIndex;
/// The contents of the prize cards.
extern Value $poke_Data;
/// The fight's reply, for the results screen.
extern Value $gameEndAwardObj;
/// A peak reply whose "combat_res" lists the bouts still to show.
extern Value $m15v15FightData;
/// The opponent, or the player whose team is being viewed.
extern Value $pvp_rival;
/// The rival whose fragment is to be snatched.
extern Value $fragment_data;
/// The helper of a campaign fight: "uid", "isF" and "avatar".
extern Value $tempHelpAvatar;
/// True when the campaign fight has no helper.
extern bool $isNoFriendToPVE;
/// Set after a rise in the arena, until its clip has been played.
extern bool $PVPupClip;

inline void $setPVE() {
    $combatType = CombatType::campaign;
}
inline void $setPVP() {
    $combatType = CombatType::arena;
}
inline void $setFragment() {
    $combatType = CombatType::fragment;
}
inline void $setExtreme() {
    $combatType = CombatType::tournament;
}
inline void $setExploration() {
    $combatType = CombatType::exploration;
}
inline void $setBattleOfThePeak() {
    $combatType = CombatType::peak;
}

inline bool $isPVE() {
    return $combatType == CombatType::campaign;
}
inline bool $isPVP() {
    return $combatType == CombatType::arena;
}
inline bool $isFragment() {
    return $combatType == CombatType::fragment;
}
inline bool $isExtreme() {
    return $combatType == CombatType::tournament;
}
inline bool $isExploration() {
    return $combatType == CombatType::exploration;
}
inline bool $isBattleOfThePeak() {
    return $combatType == CombatType::peak;
}

}  // namespace GlobalData
