#include "screen_callers.h"

#include <set>
#include <string>
#include <utility>

#include "core/json.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/navigation.h"
#include "game/global/screen_ids.h"
#include "net/request_layer.h"
#include "rules/teams.h"
#include "screens/activities/activity_tabs.h"
#include "screens/arenas/panel_center_pvp.h"
#include "screens/events/timed_draw.h"

using namespace GlobalConstUIName;
using namespace GlobalData;

namespace {

/// A robot of the arena, whose team every veteran can beat or lose to.
constexpr const char* kArenaRival = "r_8_0";
constexpr int kArenaLanes = 3;

/// The results show what a fight brought, so a real one is fought on the server: a fight in the arena, whose results
/// have the most parts and deal the prize cards.
void fightInTheArena(Driver& driver) {
    static Value reply;
    if (!reply) {
        const Value team = Value::array();
        for (int slot = 0; slot < Rules::kTeamSlots; ++slot) {
            const Value key = $userData()["team"][0][slot];
            team.push(key ? Value::array({key, slot % kArenaLanes, 0.2}) : "");
        }
        $pvp_rival = Value::object({{"id", kArenaRival}, {"indexID_s", 0}});
        const Value params =
            Value::object({{"team", team}, {"team_num", 0}, {"cid", nullptr}, {"rank", 0}, {"uid", kArenaRival}});
        SendAndSelect::sendAndSelectService("user.pk_combat_pvp", params,
                                            {.record = [](const Value& answer) { reply = answer; }});
        driver.waitUntil([] { return reply.exists(); });
    }
    $setPVP();
    $gameEndAwardObj = reply;
    $poke_Data = reply["data"]["poke_data"];
}

}  // namespace

void chooseTheStage() {
    $tempPVE_type = GlobalConfig::STATUS_PVE_NORMAL;
    $tempPVE_battleID = "M_001";
    $tempPVE_combatID = kFieldStage;
    $isNoFriendToPVE = true;
    $setPVE();
}

// Each with the way that its opening here stands for. The hub's are asked for by the login, the timed draw's result by
// the tap on the draw alone (`askedAtTheTap`); the draw results, which name none, are reached only by their id.
bool askedOnTheWay(std::string_view id) {
    static const std::set<std::string_view> kAsked{
        EXPLORATION_SELECT_GAME,       // the request that makes the run's army, or enters the run
        PANEL_BOSS_ALL_FIGHT,          // the boss's tab as it shows the fight's button
        CENTER_PVE_EMBATTLE,           // the helpers' list of the chosen stage (also its unfolded row, the results)
        CENTER_PVP_EMBATTLE,           // the arena's ladder
        CENTER_PVP_FRAGMENT_EMBATTLE,  // the fragment's holders (also the results' questions)
        CENTER_PVP_EXTREMEBATTLE,      // the tournament's questions before signing up and changing the team
        CENTER_EXPLORATION_BATTLE,     // the run's team
        PVP_BATTLE_OF_THE_PEAK_GAME_START,  // the peak's squad editors
    };
    return kAsked.contains(id);
}

bool askedAtTheTap(std::string_view id) {
    static const std::set<std::string_view> kAsked{PANEL_BOSS_ALL_FIGHT, PANEL_BOSS_HERT_RANK, PANEL_GUILD_RANKING,
                                                   PVP_RANK_LIST, PANEL_ACTIVITY_TIME_AVATAR_EXTRACT};
    return kAsked.contains(id);
}

Prepared prepare(Driver& driver, const Opening& opening) {
    const Value leader = $userData()["team"][0][0];
    const Value hero = $userData()["avatars"][leader].clone();
    hero.set("id", leader);
    hero.set("aid", leader);
    hero.set("indexID_s", 0);
    $tempAvatarBetter = $tempAvatarStarUp = $tempTeamSelect = $tempTeamSelect_member = hero;
    $tempEquipCurrSelected = $userData()["as_equips"][0][0].text();
    $heroScreenTab = $tempEquipFunId = $shopHubTab = opening.tab;
    ActivityTabs::requested = opening.tabId;
    if (opening.id == CENTER_PVP) PanelCenterPVP::$tabBarSelectedIndex = opening.tab;
    if (opening.id == PANEL_MAZE) $tempMazeSelect = opening.tabId;
    chooseTheStage();

    const std::string& id = opening.id;
    if (id == CENTER_GAMEENDAWARD || id == PANEL_FIGHTAWARD) fightInTheArena(driver);
    // A rival's line-up, as the guild's applications leave it: a team of three, as a fight's reply packs them.
    if (id == EQUIP_FUN_CHANGE_PVP) {
        $pvp_rival = Json::parse(R"({"name": "Rook", "lv": 30, "data": [["A_1001_3", 30, 1], ["A_1002_3", 28, 1],
            ["A_1003_3", 27, 1]]})");
    }
    // The single tab's data is the tab's id.
    std::any given =
        opening.tabId.empty() || id == CENTER_ACTIVITY || id == PANEL_MAZE ? std::any() : std::any(opening.tabId);
    if (given.has_value()) return {supplyUsualData(id, given)};
    const AskServer ask = [&driver](std::string_view method, const Value& params) {
        return driver.server().call(method, params);
    };
    // The timed page's free draw, which draws: its opening allows it again and takes back what it gave
    // (`DrawTakenBack`).
    if (id == PANEL_ACTIVITY_TIME_AVATAR_EXTRACT) {
        return {{},
                TapRequest{"user.get_lottery_activity", TimedDraw::drawParams(true),
                           [](const Value& reply) -> std::any { return TimedDraw::drawResult(reply, 0); },
                           TimedDraw::storeDraw}};
    }
    if (std::optional<TapRequest> request = tapRequest(id, ask)) return {{}, std::move(request)};
    return {supplyUsualData(id, usualReply(id, ask))};
}
