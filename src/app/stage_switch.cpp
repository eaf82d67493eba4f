#include "app/stage_switch.h"

#include "battle/scene/game_map.h"
#include "battle/scene/game_map_layer.h"
#include "battle/scene/stage_view.h"
#include "game/global/global_data.h"
#include "game/global/main_event.h"
#include "game/global/navigation.h"
#include "game/global/prompts.h"
#include "game/ports/top_bar.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "net/operations.h"
#include "rules/player_record.h"

using namespace GlobalData;

namespace {

constexpr std::pair<std::string_view, std::string_view> kMapOfRecord[] = {
    {MainEvent::FIGHT_LOAD_GUILD, GameMap::GUILD_ID},
    {MainEvent::FIGHT_LOAD_PVP, GameMap::PVP_ID},
    {MainEvent::FIGHT_LOAD_EXTREME, GameMap::EXTREME_ID},
    {MainEvent::FIGHT_LOAD_PVP_BATTLE, GameMap::BATTLE_OF_THE_PEAK_ID},
};

/// The screens stay below the view until the doors have shut.
Ref<GameMap> newBattle(std::string id, int difficulty, bool playsStoredReply) {
    game().addChild(GameMapLayer::gl().mapStage());
    return make<GameMap>(id, difficulty, playsStoredReply);
}

void toBattle(const Event& event) {
    GlobalFunction::set_panelIDsort(MainEvent::STAGE_GAME);
    $traceRollInfoB = false;
    GameMap::isLoadFile = false;
    const std::string kind = event.data["fun"].text();
    // Only a war duel's replay goes back to the war's reports. The way back from one may not have got there (its
    // guild's reply refused, the player gone elsewhere first); any other fight still ends on its own results.
    if (kind != MainEvent::FIGHT_LOAD_GUILD) $userGuild.erase("guildFight_gameStart");
    if (!event.data) {
        if (GameMap::currentMap) GameMap::currentMap->sendFight();
        return;
    }

    const Value reply = event.data["re"];
    if (kind == MainEvent::FIGHT_REPLAY) return newBattle(GameMap::lastCid, GameMap::lastDiff, true)->replayFight();
    if (kind == MainEvent::FIGHT_AUTO) return newBattle(GameMap::lastCid, GameMap::lastDiff, false)->autoFight(reply);
    for (const auto& [record, map] : kMapOfRecord) {
        if (kind == record) newBattle(std::string(map), 0, true)->loadFight(reply);
    }
}

Value takeNextBout(const Value& match) {
    const Value bout = GameMap::takePeakBout(match);
    bout["data"].set("glod", $userData()[PlayerRecord::gold]);
    return bout;
}

void playNextBout() {
    battleView().takeOverScreen();
    make<GameMap>(GameMap::BATTLE_OF_THE_PEAK_ID, GameMapManager::kAny)
        ->playBout(takeNextBout($m15v15FightData["data"]));
}

void backToGuildWar() {
    router()->mCurrPanel = "panel_guild";
    SendServiceAMFFun::send_user_associatione_is(
        {}, {},
        drawOn(router(), [](LayoutUICenter& shown, const Value& reply) { shown.reopen(shown.mCurrPanel, reply); }));
}

void backToPeakRecords() {
    router()->reopen("center_pvp");
    // The records open over the arena only while the screens are still there, as they are after the fight.
    SendServiceAMFFun::send_user_get_msg(
        {}, {}, drawOn(router(), [](LayoutUICenter&, const Value& reply) { showScreen("panel_pvp15_record", reply); }));
}

void restoreScreens() {
    game().removeLayers();
    $traceRollInfoB = true;
    game().closePopForPanel();
    game().addGameLayers();
}

void toScreens(const Event& event) {
    if (GameMap::currentMap) GameMap::currentMap->clear();
    if (!router()) return;
    if ($isBattleOfThePeak() && !$m15v15FightData["data"]["combat_res"].empty()) return playNextBout();

    const std::string screenBefore = router()->mCurrPanel;
    restoreScreens();
    if ($isPVP() && $userGuild["guildFight_gameStart"]) return backToGuildWar();
    if ($isBattleOfThePeak() && !$m15v15FightData) return backToPeakRecords();
    if ($isExploration()) {
        // Once the return is routed, other screens look heroes up in the hero list again.
        $setPVE();
        showScreen("panel_maze");
        return topBar().checkTimer(true);
    }
    if (!event.data) return router()->reopen(screenBefore);
    $gameEndAwardObj = event.data;
    GlobalFunction::openGameEndAward();
}

}  // namespace

StageSwitch::StageSwitch() {
    connectBattleStage(this);
    $mEventDispatcher->on(MainEvent::STAGE_GAME, this, toBattle);
    $mEventDispatcher->on(MainEvent::STAGE_UI, this, toScreens);
}

void StageSwitch::startMap() {
    newBattle(std::string(GameMap::RANDOM_ID), 0, false);
}
