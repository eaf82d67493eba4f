#include "drive/usual_data.h"

#include <functional>
#include <map>

#include "core/clock.h"
#include "core/json.h"
#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/fight_state.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/navigation.h"
#include "game/global/screen_ids.h"
#include "game/module/avatar.h"
#include "game/ui/game.h"
#include "game/ui/panel_base.h"
#include "game/ui/screen_table.h"
#include "net/request_layer.h"
#include "rules/activity_schedule.h"
#include "rules/player_record.h"
#include "screens/activities/activity_tabs.h"
#include "screens/chat/chat_pay_request.h"
#include "screens/guild/economy/skill_texts.h"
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

/// A record of the bag with its key as its id, as the rows of the hero and equipment lists leave it.
Value withId(std::string_view bag, const Value& key) {
    const Value record = $userData()[bag][key].clone();
    record.set("id", key);
    return record;
}

/// As the hero list leaves it: the leader of the first team.
Value leader() {
    const Value hero = withId(PlayerRecord::avatars, $userData()[PlayerRecord::team][0][0]);
    hero.set("aid", hero["id"]);
    return hero;
}

std::any theLeader(const std::any& data) {
    return data.has_value() ? data : leader();
}

std::any theLeaderInDetail(const std::any& data) {
    return data.has_value() ? data : HeroDetailRequest{leader()};
}

/// As the equipment bag leaves it: the leader's first piece.
std::any theLeadersPiece(const std::any& data) {
    return data.has_value() ? data : withId(PlayerRecord::my_equips, $userData()[PlayerRecord::as_equips][0][0]);
}

/// As a row of the fragment list leaves it: the first set of which the player holds a part, else one that is always
/// offered.
Value fragmentSet() {
    const Value held = $userData()[PlayerRecord::fragment]["equips"];
    if (held.size() > 0) {
        const std::string id = held.keys().front();
        return Value::object({{"id", id}, {"data_base", held[id]}});
    }
    return Value::object({{"id", $mConfig_simple["fragment_keep"][0]}, {"data_base", Value::array()}});
}

std::any chipInfo(const std::any& data) {
    return data.has_value() ? data : fragmentSet();
}

/// As the fragment list's snatch button leaves it.
std::any snatchFragments(const std::any& data) {
    if (!$fragment_data) $fragment_data = fragmentSet();
    return data;
}

/// As a skill of the guild's research leaves its pop-ups: the first skill.
std::any guildSkill(std::string_view screen, const std::any& data) {
    if (data.has_value()) return data;
    const Value row = GuildSkillTexts::skillRows().front();
    if (screen == PANEL_GUILD_SKILL_MESSAGE)
        return Value::object({{"m_data", row}, {"m_id", row["id"]}, {"show", true}});
    if (screen == PANEL_GUILD_STUDY_SKILL || screen == PANEL_GUILD_UPGRADE_INFO) {
        return Value::object({{"data", row}, {"index", 0}});
    }
    return row;
}

/// As a rival's line-up button leaves it: a team of three, each as a fight's reply packs it.
std::any aRival(const std::any& data) {
    if (!$pvp_rival["data"].exists()) {
        $pvp_rival = Json::parse(R"({"name": "", "lv": 30, "data": [["A_1001_3", 30, 1], ["A_1002_3", 28, 1],
            ["A_1003_3", 27, 1]]})");
        $pvp_rival.set("name", GlobalLanguageStr::getLanguageStr("exploration_warden"));
    }
    return data;
}

using UsualData = std::function<std::any(const std::any&)>;

UsualData guildSkillOf(std::string_view screen) {
    return [screen](const std::any& data) { return guildSkill(screen, data); };
}

const std::map<std::string_view, UsualData> kUsualData{
    {PANEL_CHATROOM_SERVERPAY, paidLineQuestion},
    {PANEL_TEAM_AVATAR, pickerFromTheTeam},
    {CENTER_ACTIVITY_RANK_LIST, firstRace},
    {CENTER_EXPLORATION_BATTLE, explorationTeam},
    {EXPLORATION_MYTEAM, explorationOpponent},
    {CENTER_AVATAR_FOSTER, theLeader},
    {PANEL_AVATARTALENT_AVATAR, theLeader},
    {PANEL_DETAIL_AVATAR, theLeaderInDetail},
    {PANEL_EQUIPATTS, theLeadersPiece},
    {PANEL_EQUIPCHANGE, theLeadersPiece},
    {PANEL_EQUIPALCHEMY_SELECT, theLeadersPiece},
    {PANEL_EQUIPALCHEMY_START, theLeadersPiece},
    {PANEL_EQUIPALCHEMY_STUFF_SELECT, theLeadersPiece},
    {CENTER_PVP_CHIP_INFO, chipInfo},
    {CENTER_PVP_FRAGMENT, snatchFragments},
    {EQUIP_FUN_CHANGE_PVP, aRival},
    {PANEL_GUILD_SKILL_MESSAGE, guildSkillOf(PANEL_GUILD_SKILL_MESSAGE)},
    {PANEL_GUILD_SKILL_UP, guildSkillOf(PANEL_GUILD_SKILL_UP)},
    {PANEL_GUILD_SKILL_REPLACE, guildSkillOf(PANEL_GUILD_SKILL_REPLACE)},
    {PANEL_GUILD_STUDY_SKILL, guildSkillOf(PANEL_GUILD_STUDY_SKILL)},
    {PANEL_GUILD_UPGRADE_INFO, guildSkillOf(PANEL_GUILD_UPGRADE_INFO)},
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
