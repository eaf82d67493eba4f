#include "drive/usual_data.h"

#include <algorithm>
#include <functional>
#include <map>

#include "core/clock.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/fight_state.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/navigation.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/module/avatar.h"
#include "game/ui/game.h"
#include "game/ui/panel_base.h"
#include "game/ui/screen_table.h"
#include "net/request_layer.h"
#include "net/server_clock.h"
#include "rules/activity_schedule.h"
#include "rules/player_record.h"
#include "rules/shop_offers.h"
#include "screens/activities/activity_tabs.h"
#include "screens/campaign/campaign_lists.h"
#include "screens/chat/chat_pay_request.h"
#include "screens/teams/team_slots.h"

using namespace GlobalConstUIName;
using namespace GlobalData;

namespace {

/// The title that the team member card's portrait gives the hero picker.
constexpr MessageId kPickerTitle{90487};
constexpr int kExplorersPlaced = 3;
constexpr MessageId kRaceNames{20385};
constexpr MessageId kNotice{90010};
constexpr MessageId kPaidQuestion{90732};

/// As the team member card's portrait leaves it: the leader's slot is the one to change, under the card's title.
std::any pickerFromTheTeam(const std::any& data) {
    if (!$tempTeamSelect) $tempTeamSelect = TeamSlots::recordOf(0);
    if (data.has_value()) return data;
    return HeroPickerRequest{.isOnBoard = false, .title = GlobalLanguageStr::getLanguageStr(kPickerTitle)};
}

/// As the exploration's own team screen leaves it: a run at its first stage, with the first heroes of the team placed.
std::any explorationTeam(const std::any& data) {
    const Value team = $userData()[PlayerRecord::team][0];
    if (!$exploration_team_avtId_arr.size()) {
        $exploration_team_avtId_arr = Value::array();
        $exploration_team_avatar = Value::array();
        for (int slot = 0; slot < kExplorersPlaced && team[slot]; ++slot) {
            $exploration_team_avtId_arr.push(team[slot]);
            const double power = Avatar(team[slot].text(), $userData()[PlayerRecord::avatars][team[slot]]).getPower();
            $exploration_team_avatar.push(Value::object({{"id", team[slot]}, {"self_power", power}}));
        }
    }
    if (!$userData()[PlayerRecord::exploration]["stage_mode"].exists()) {
        $userData().set(PlayerRecord::exploration,
                        Json::parse(R"({"stage": 1, "map_max": 10, "stage_mode": ["ap", "all", 1.2, 1], "army": {}})"));
    }
    return data;
}

/// As the run's map leaves it: the opponent of the stage, a warden of three heroes.
std::any explorationOpponent(const std::any& data) {
    if (data.has_value()) return data;
    const Value opponent =
        Json::parse(R"({"power": 4759, "is_npc": true, "army": [["A_1001_3", 8, 1, 0, 0, 0, 1173, 1173],
        ["A_1002_3", 8, 1, 0, 0, 0, 1022, 1022], ["A_1003_3", 8, 1, 0, 0, 0, 856, 856]]})");
    opponent.set("name", GlobalLanguageStr::getLanguageStr("exploration_warden"));
    return opponent;
}

/// As a row of the race tab leaves it: the first race of the zone.
std::any firstRace(const std::any& data) {
    if (data.has_value()) return data;
    constexpr int kOpeningDate = 1;
    const Value ids = $mConfig_ploy_system_simple["rank"]["gift"]["rank_sort"];
    const double start =
        Rules::zoneOpeningDay($mConfig_zones[SendAndSelect::$serviceId][kOpeningDate].number()) + Clock::kDayMs;
    return Value::object({{"id", ids[0]},
                          {"numberIndex", 0},
                          {"name", field(GlobalLanguageStr::getLanguageStr(kRaceNames), "$", 0)},
                          {"start_time", start},
                          {"end_time", start + Clock::kDayMs}});
}

/// As the chat room asks before a paid all-zones line.
std::any paidLineQuestion(const std::any& data) {
    if (data.has_value()) return data;
    ChatPayRequest request;
    request.title = GlobalLanguageStr::getLanguageStr(kNotice);
    request.info = GlobalLanguageStr::getLanguageStr(kPaidQuestion, $mConfig_simple["chat"]["waste_coin"]);
    request.ok = [](int) { game().closePopForPanel(1); };
    request.no = [] { game().closePopForPanel(1); };
    return request;
}

/// The first fragment set of which the player holds a part, as its card in the fragments tab hands it on.
Value firstHeldSet() {
    const Value held = $userData()[PlayerRecord::fragment]["equips"];
    for (const auto& [id, counts] : held.members()) {
        for (const Value& count : counts.elements()) {
            if (count.number() > 0)
                return Value::object({{"id", id}, {"fragmentType", "equip"}, {"data_base", counts}});
        }
    }
    return Value();
}

/// As a set's picture leaves it.
std::any heldSet(const std::any& data) {
    if (data.has_value()) return data;
    return firstHeldSet();
}

/// As a set's snatch button leaves it: the set whose holders are listed.
std::any setToSnatch(const std::any& data) {
    if (!$fragment_data) $fragment_data = firstHeldSet();
    return data;
}

/// As the team member card's foster button leaves it: the leader.
std::any leaderToFoster(const std::any& data) {
    if (data.has_value()) return data;
    return TeamSlots::recordOf(0);
}

/// As the chapter list leaves it: the chapter that the campaign opens on.
std::any openingChapter(const std::any& data) {
    if ($tempPVE_battleID.empty()) {
        CampaignLists::setMode(CampaignLists::kNormal);
        const std::vector<Value> chapters = CampaignLists::chapters();
        if (!chapters.empty())
            CampaignLists::selectChapter(chapters[CampaignLists::firstChapter(chapters)]["id"].text());
    }
    return data;
}

/// As the zone boss's death leaves it: a boss that got away after half an hour, which the player hit three times.
std::any escapedBoss(const std::any& data) {
    if (data.has_value()) return data;
    constexpr double kLived = 30 * Clock::kMinuteMs;
    const double now = SendAndSelect::$systemTimer_nowSecond * Clock::kSecondMs;
    return Json::parse(concat(R"({"boss": {"add_time": )", now - kLived, R"(, "end_time": )", now,
                              R"(, "max_hp": 5000000, "current_hp": 1200000},
        "attack_log": {"attack_num": 3, "attack_hp": 48210, "gifts": {"gold": 9642, "mark": 48}}})"));
}

/// As an expedition's answer leaves it: two of the heroes that came back, with the board stones they brought.
std::any expeditionReturn(const std::any& data) {
    if (data.has_value()) return data;
    constexpr int kStones = 30, kHeroes = 2;
    $tempExpeditionDnStone = kStones;
    Value received = Value::object();
    for (const auto& [id, hero] : $userData()[PlayerRecord::avatars].members()) {
        if (received.size() == kHeroes) break;
        received.set(id, hero);
    }
    return received;
}

/// As a VIP pack's box leaves it: what the gift pack of the player's VIP level holds.
std::any ownVipPack(const std::any& data) {
    if (data.has_value()) return data;
    const int level = std::max(1, cutToInt($userData()[PlayerRecord::vip_lv].number()));
    return Rules::vipPack(tables(), level, Rules::VipPackKind::gift)["data"];
}

const std::map<std::string_view, std::function<std::any(const std::any&)>> kUsualData{
    {PANEL_CHATROOM_SERVERPAY, paidLineQuestion},
    {PANEL_TEAM_AVATAR, pickerFromTheTeam},
    {CENTER_ACTIVITY_RANK_LIST, firstRace},
    {CENTER_EXPLORATION_BATTLE, explorationTeam},
    {EXPLORATION_MYTEAM, explorationOpponent},
    {CENTER_PVP_CHIP_INFO, heldSet},
    {CENTER_PVP_FRAGMENT, setToSnatch},
    {CENTER_AVATAR_FOSTER, leaderToFoster},
    {CENTER_PVE_COMBAT_MAIN, openingChapter},
    {CENTER_BOSS_LASTACTION, escapedBoss},
    {CENTER_ACTIVITY_EXPEDITIONAWARD, expeditionReturn},
    {CENTER_SHOP_VIP_GIFT, ownVipPack},
};

}  // namespace

std::any supplyUsualData(std::string_view screenId, const std::any& data) {
    const auto found = kUsualData.find(screenId);
    return found == kUsualData.end() ? data : found->second(data);
}

namespace {

// The panel of one of the activity hub's tabs, shown by itself as the centre screen "activity_tab" with the tab's id
// as its data (`open activity_tab "roulette"`), placed and named as the hub places and names it.
class ActivityTabHost : public PanelBase {
public:
    explicit ActivityTabHost(std::string id) : mId(std::move(id)) {}

private:
    void initializeHandler() override {
        const ActivityTab* tab = ActivityTabTable::find(mId);
        if (!tab || !tab->build) return;
        Ref<PanelBase> panel = tab->build();
        panel->setPosition(0, ActivityTabs::panelTop(mId));
        panel->setName(concat("content_", mId));
        addChild(panel);
    }

    std::string mId;
};

const ScreenTable kHost{Screen::centre<ActivityTabHost, std::string>("activity_tab")};

}  // namespace
