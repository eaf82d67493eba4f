/*
 * Builds a fight out of shared global state: the stage selection is stored first, the map is then
 * filled from the player's record and any lent helper, and last the map stage is shown and an
 * event dispatched.
 */
#include "drive/line_up.h"

#include "battle/scene/game_map.h"
#include "battle/scene/game_map_layer.h"
#include "game/global/campaign.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/main_event.h"
#include "game/ui/game.h"
#include "rules/campaign.h"
#include "rules/teams.h"

using namespace GlobalData;

GameMap& lineUpFirstTeam(std::string_view id, int diff) {
    constexpr int kHelperItem = 6;
    if (GameMap::currentMap) GameMap::currentMap->clear(false);
    $isNoFriendToPVE = !$tempHelpAvatar;
    std::vector<LineUpItem> items;
    for (int slot = 0; slot < Rules::kTeamSlots; ++slot) {
        // An empty slot is skipped without closing the gap: with only slots 0 and 2 filled, the
        // items keep places 0 and 2.
        if (const Value key = $userData()["team"][0][slot])
            items.push_back({key.text(), $userData()["avatars"][key], slot});
    }
    if (const Value lent = $tempHelpAvatar["avatar"]) items.push_back({lent["aid"].text(), lent, kHelperItem});

    GameMap& map = *make<GameMap>(id, diff);
    map.initMap(items);
    map.randomEmbattle();
    return map;
}

void selectCampaignStage(std::string_view id, int diff) {
    if ($tempPVE_combatID == id) return;
    // A type chosen earlier outranks `diff`: if hard is already set, diff 0 stays hard.
    if ($tempPVE_type.empty())
        $tempPVE_type = diff == 1 ? GlobalConfig::STATUS_PVE_HARD : GlobalConfig::STATUS_PVE_NORMAL;
    if (!GlobalFunction::getPveCombatCfg($tempPVE_type).has(id)) return;
    $tempPVE_battleID = Rules::battleOfCombat(id);
    $tempPVE_combatID = std::string(id);
}

GameMap& startFightWithFirstTeam(std::string_view id, int diff) {
    selectCampaignStage(id, diff);
    GameMap& map = lineUpFirstTeam(id, diff);
    game().addChild(GameMapLayer::gl().mapStage());
    $mEventDispatcher->dispatch(MainEvent::STAGE_GAME);
    return map;
}
