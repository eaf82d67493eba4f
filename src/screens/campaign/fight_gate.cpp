/*
 * Runs the checks between a tap on a stage's fight button and its line-up. check() goes through
 * them one at a time and stops at the first that fails; the failing helper has by then opened its
 * message or pop-up, so callers act on the bool alone. When it passes, showNextFriend() moves on.
 */
#include "screens/campaign/fight_gate.h"

#include <algorithm>

#include "battle/scene/game_map.h"
#include "game/global/campaign.h"
#include "game/global/dialogs.h"
#include "game/global/energy.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/prompts.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/ui/item_pve_friend.h"
#include "game/ui/router.h"
#include "rules/player_record.h"
#include "screens/campaign/campaign_lists.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace FightGate {

namespace {

constexpr MessageId kVipTooLow{97685};
constexpr MessageId kNoFightsLeft{90031};
constexpr MessageId kNoRefillsLeft{90032};
constexpr MessageId kBeyondAnyRefill{90052};

bool refuse(const std::string& reason) {
    popError(reason);
    return false;
}

/// Only the hard campaign and activities drop equipment.
bool checkEquipmentBag() {
    const bool dropsPieces =
        CampaignLists::mode() == CampaignLists::kHard || CampaignLists::mode() == CampaignLists::kActivities;
    if (!dropsPieces || $userData()[PlayerRecord::my_equips].size() < tables().equipment().bagSize()) return true;
    popEquipFull();
    return false;
}

bool checkEnergy(int cost) {
    const Rules::EnergyState state = getEnergy();
    if (state.energy >= cost && state.max >= cost) return true;

    // A refill is offered when some are left and maxExtra covers the cost. The result stays false
    // then too, so the player has to start the fight again afterwards.
    const Rules::RefillOffer offer = Rules::campaignEnergyOffer(tables(), $userData());
    if (offer.left <= 0) return refuse(getLanguageStr(kNoRefillsLeft, offer.allowed));
    if (state.maxExtra < cost) return refuse(getLanguageStr(kBeyondAnyRefill));
    popEnergy();
    return false;
}

}  // namespace

// Clamped at 0, because check() tests for exactly 0: a limit of 3 with 4 fights done gives 0, not
// -1.
int fightsLeft(const GameMapData& stage) {
    return std::max(stage.getLimit($diff()) - getUserCombat($tempPVE_type, stage.id), 0);
}

bool checkHeroBag() {
    if ($userData_avatarNum() < $userData()[PlayerRecord::attrs][PlayerRecord::avatar_len].integer()) return true;
    popAvatarLen();
    return false;
}

bool check(const GameMapData& stage, int vipNeeded) {
    if (!checkHeroBag() || !checkEquipmentBag()) return false;
    if (vipNeeded > $userData()[PlayerRecord::vip_lv].integer()) return refuse(getLanguageStr(kVipTooLow));
    // Fights left are tested before energy, so a stage with none left doesn't lead to the refill
    // offer.
    if (fightsLeft(stage) == 0) return refuse(getLanguageStr(kNoFightsLeft));
    return checkEnergy(stage.getEnergy($diff()));
}

void showNextFriend(const std::string& combatId) {
    $tempPVE_combatID = combatId;
    if (GameMap::canHelp(combatId)) {
        showPopUp(GlobalConstUIName::CENTER_PVE_FRIEND);
    } else {
        lineUpWithHelper({});
    }
}

}  // namespace FightGate
