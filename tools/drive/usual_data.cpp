#include "drive/usual_data.h"

#include <algorithm>
#include <functional>
#include <map>

#include "core/clock.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/strings.h"
#include "drive/usual_heroes.h"
#include "game/global/config_tables.h"
#include "game/global/fight_state.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/module/avatar.h"
#include "game/ui/game.h"
#include "game/ui/panel_base.h"
#include "game/ui/screen_table.h"
#include "net/request_layer.h"
#include "net/server_clock.h"
#include "rules/activity_schedule.h"
#include "rules/peak.h"
#include "rules/player_record.h"
#include "rules/shop_offers.h"
#include "rules/workshop.h"
#include "screens/activities/activity_hub.h"
#include "screens/activities/activity_tabs.h"
#include "screens/arenas/peak/peak_view.h"
#include "screens/campaign/campaign_lists.h"
#include "screens/chat/chat_pay_request.h"
#include "screens/equipment/common/bag.h"
#include "screens/guild/economy/skill_texts.h"
#include "screens/wilds/exploration/exploration_run.h"

using namespace GlobalConstUIName;
using namespace GlobalData;

namespace {

constexpr int kExplorersPlaced = 3;
constexpr MessageId kRaceNames{20385};
constexpr MessageId kNotice{90010};
constexpr MessageId kPaidQuestion{90732};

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

/// The army that a run picks at its start, when the run has none: the heroes of the first team, unhurt.
void armyOfTheTeam() {
    const Value run = ExplorationRun::run();
    if (!run.isObject() || !run[PlayerRecord::army].empty()) return;
    const Value army = Value::object();
    for (const Value& key : $userData()[PlayerRecord::team][0].elements()) {
        if (!key.truthy()) continue;
        const Value entry = $userData()[PlayerRecord::avatars][key].clone();
        Avatar hero(key.text(), entry);
        hero.initFightAttr();
        entry.set("id", key);
        entry.set("current_hp", hero.hpMax);
        entry.set("max_hp", hero.hpMax);
        army.set(key.text(), entry);
    }
    run.set(PlayerRecord::army, army);
}

/// As the run's map leaves it: the opponent of the stage, a warden of three heroes, and the run's army to meet it.
std::any explorationOpponent(const std::any& data) {
    armyOfTheTeam();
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

/// A piece that alchemy takes when there is one, else the first that a hero wears.
std::string pieceToShow() {
    const Bag::Keys refinable =
        Bag::ranked([](const Equip& piece) { return Rules::isAlchemyTarget(tables(), piece.my_data); },
                    [](const Equip& piece) { return Bag::isWorn(piece.id); });
    if (!refinable.empty()) return refinable.front();
    const Bag::Keys worn = Bag::ranked([](const Equip& piece) { return Bag::isWorn(piece.id); },
                                       [](const Equip& piece) { return piece.lv; });
    return worn.empty() ? std::string{} : worn.front();
}

/// As a piece's row or slot leaves it: the piece, described.
std::any pieceCard(const std::any& data) {
    if (data.has_value()) return data;
    const std::string key = pieceToShow();
    if ($tempEquipCurrSelected.empty()) $tempEquipCurrSelected = key;
    return Bag::described(key);
}

/// As a piece's row or slot selects it before opening a workshop: the piece to work on.
std::any selectedPiece(const std::any& data) {
    if ($tempEquipCurrSelected.empty()) $tempEquipCurrSelected = pieceToShow();
    return data;
}

/// As a book's row of the study list selects it: the highest book that can still learn.
std::any selectedBook(const std::any& data) {
    if (!$tempEquipCurrSelected.empty()) return data;
    const Bag::Keys books =
        Bag::ranked([](const Equip& piece) { return piece.isBook() && piece.slv < tables().books().topLevel(); },
                    [](const Equip& piece) { return piece.slv; });
    if (!books.empty()) $tempEquipCurrSelected = books.front();
    return data;
}

Value firstSkill() {
    const std::vector<Value> rows = GuildSkillTexts::skillRows();
    return rows.empty() ? Value::object() : rows.front();
}

/// As a level icon of the research tab leaves it: the first skill, at its first level.
std::any skillRow(const std::any& data) {
    return data.has_value() ? data : firstSkill();
}

std::any skillLevel(const std::any& data) {
    return data.has_value() ? data : Value::object({{"data", firstSkill()}, {"index", 0}});
}

std::any skillTable(const std::any& data) {
    if (data.has_value()) return data;
    const Value row = firstSkill();
    return Value::object({{"m_data", row}, {"m_id", row["id"]}, {"show", true}});
}

const std::map<std::string_view, std::function<std::any(const std::any&)>> kUsualData{
    {PANEL_CHATROOM_SERVERPAY, paidLineQuestion},
    {PANEL_TEAM_AVATAR, UsualHeroes::pickerFromTheTeam},
    {CENTER_ACTIVITY_RANK_LIST, firstRace},
    {CENTER_EXPLORATION_BATTLE, explorationTeam},
    {EXPLORATION_MYTEAM, explorationOpponent},
    {CENTER_PVP_CHIP_INFO, heldSet},
    {CENTER_PVP_FRAGMENT, setToSnatch},
    {CENTER_AVATAR_FOSTER, UsualHeroes::leaderToFoster},
    {CENTER_PVE_COMBAT_MAIN, openingChapter},
    {CENTER_BOSS_LASTACTION, escapedBoss},
    {CENTER_ACTIVITY_EXPEDITIONAWARD, expeditionReturn},
    {CENTER_SHOP_VIP_GIFT, ownVipPack},
    {PANEL_DETAIL_AVATAR, UsualHeroes::leaderCard},
    {CENTER_STARUP_START, UsualHeroes::heroToRise},
    {CENTER_BETTER_START, UsualHeroes::heroToFeed},
    {CENTER_BETTER_SELECT, UsualHeroes::heroToFeed},
    {PANEL_AVATARTALENT_AVATAR, UsualHeroes::leaderTalent},
    {"morph_up", UsualHeroes::chosenForMorph},
    {PANEL_DETAILALL, UsualHeroes::teamMember},
    {PANEL_DETAILDN, UsualHeroes::boardSlot},
    {PANEL_EQUIPATTS, pieceCard},
    {PANEL_EQUIPCHANGE, pieceCard},
    {PANEL_EQUIPALCHEMY_START, pieceCard},
    {PANEL_EQUIPALCHEMY_STUFF_SELECT, pieceCard},
    {EQUIP_FUN_RISE, selectedPiece},
    {EQUIP_FUN_WASH, selectedPiece},
    {EQUIP_FUN_MAGIC, selectedPiece},
    {EQUIP_FUN_BOOK, selectedBook},
    {EQUIP_FUN_BOOK_SELECT, selectedBook},
    {PANEL_GUILD_SKILL_UP, skillRow},
    {PANEL_GUILD_SKILL_REPLACE, skillRow},
    {PANEL_GUILD_STUDY_SKILL, skillLevel},
    {PANEL_GUILD_UPGRADE_INFO, skillLevel},
    {PANEL_GUILD_SKILL_MESSAGE, skillTable},
};

}  // namespace

std::any supplyUsualData(std::string_view screenId, const std::any& data) {
    const auto found = kUsualData.find(screenId);
    return found == kUsualData.end() ? data : found->second(data);
}

std::optional<TapRequest> tapRequest(std::string_view screenId, const AskServer& askBefore) {
    using Fetch = std::function<std::optional<TapRequest>(const AskServer&)>;
    const auto whole = [](const char* method) -> Fetch {
        return [method](const AskServer&) -> std::optional<TapRequest> {
            return TapRequest{method, Value::object(), [](const Value& reply) -> std::any { return reply; }};
        };
    };
    // As the peak's ranking opens the card of its first player who is not a robot.
    const Fetch firstCard = [](const AskServer& ask) -> std::optional<TapRequest> {
        for (const Value& row : ask("user.get_cross_server_pvp_rank_info", Value::object())["data"].elements()) {
            if (Rules::isRobotId(row[0].text())) continue;
            return TapRequest{"user.get_server_pvp_userinfo",
                              Value::object({{"uid", row[0]}, {"zone", row[1]}, {"rank", row[2]}}),
                              [rank = row[2]](const Value& reply) -> std::any {
                                  reply["data"].set("rank", rank);
                                  return reply;
                              }};
        }
        return std::nullopt;
    };
    // As the peak's tab opens its ranking: the robots' levels raised.
    const Fetch ranking = [](const AskServer&) -> std::optional<TapRequest> {
        return TapRequest{"user.get_cross_server_pvp_rank_info", Value::object(), [](const Value& reply) -> std::any {
                              const int raise = $mConfig_simple["cross_pvp"]["robot_lv"].integer();
                              for (const Value& row : reply["data"].elements()) {
                                  if (Rules::isRobotId(row[0].text())) row.set(4, row[4].number() + raise);
                              }
                              return reply;
                          }};
    };
    // As a rival's row of the peak's tab opens the attack on him: the first player of the ranking.
    const Fetch attackOnFirst = [](const AskServer& ask) -> std::optional<TapRequest> {
        for (const Value& row : ask("user.get_cross_server_pvp_rank_info", Value::object())["data"].elements()) {
            if (Rules::isRobotId(row[0].text())) continue;
            const Value rival = Value::object({{"uid", row[0]}, {"zone", row[1]}, {"rank", row[2]}, {"name", row[3]}});
            return TapRequest{"user.get_cross_server_pvp_info",
                              Value::object({{"uid", row[0]}, {"zone", row[1]}, {"rank", row[2]}}),
                              [rival](const Value& reply) -> std::any {
                                  const Value input = reply.shallowCopy();
                                  for (const char* key : {"uid", "zone", "rank", "name"}) input.set(key, rival[key]);
                                  return input;
                              }};
        }
        return std::nullopt;
    };
    const Fetch groupBuyRanking = [](const AskServer&) -> std::optional<TapRequest> {
        return TapRequest{"user.groupon_info", Value::object(),
                          [](const Value& reply) -> std::any { return reply["data"]; }};
    };
    // As the exploration's tab is entered, whose reply opens the run's map when an army is out: the map reads the run
    // from the record, and the request changes nothing, however often it is sent.
    const Fetch enterTheRun = [](const AskServer&) -> std::optional<TapRequest> {
        return TapRequest{"user.exploration_start", Value::object(), [](const Value&) -> std::any { return {}; }};
    };
    const std::map<std::string_view, Fetch> requests{
        {EXPLORATION_SELECT_GAME, enterTheRun},
        {PVP_DEFENSE_TEAM, attackOnFirst},
        {PVP_RANK_LIST, ranking},
        {PANEL_BOSS_ALL_FIGHT, whole("user.get_associationboss")},
        {PANEL_BOSS_HERT_RANK, whole("user.get_association_boss_ranks")},
        {PANEL_PVP15_RECORD, whole("user.get_msg")},
        {PANEL_PVP15_RANK_IN, firstCard},
        {PANEL_ACTIVITY_RANK_LIST, groupBuyRanking},
        {PANEL_CHATROOM_BLACKLIST, whole("user.chat_black_info")},
        {PANEL_GUILD_DAY, whole("user.get_guild_log")},
        {PANEL_GUILD_RANKING, whole("user.association_rank_index")},
        {PANEL_GUILD_ATHER, whole("user.association_is")},
        {PANEL_MEMBERMANAGE, whole("user.association_is")},
        {PANEL_GUILDAPPLY, whole("user.get_apply_info")},
        {PANEL_GUILD_RANKLIST, whole("user.get_war_rank")},
        {PANEL_GVG_PRIZES, whole("user.get_reward_data")},
        {PANEL_LOOK_LOGBUCH, whole("user.get_fight_result")},
        {PANEL_GUILD_ADD, whole("user.get_inspire_data")},
        {PANEL_GUILD_HEARTEN_RECORD, whole("user.get_inspire_history")},
    };
    const auto found = requests.find(screenId);
    return found == requests.end() ? std::nullopt : found->second(askBefore);
}

std::any usualReply(std::string_view screenId, const AskServer& ask) {
    if (const std::optional<TapRequest> request = tapRequest(screenId, ask))
        return request->input(ask(request->method, request->params));
    using Fetch = std::function<std::any(const AskServer&)>;
    // As the record list opens a match: its first row, as the list makes it.
    const Fetch firstMatch = [](const AskServer& ask) -> std::any {
        const Value message = ask("user.get_msg", Value::object())["data"]["pvp_msg"]["server_pvp"][0];
        if (!message["data"].exists()) return {};
        return PeakView::recordRow(message, 0);
    };
    // As the war's reports open their first round that has duels.
    const Fetch firstRound = [](const AskServer& ask) -> std::any {
        for (const Value& fight : ask("user.get_fight_result", Value::object())["data"]["result"]["fight"].elements()) {
            if (fight["list"].empty()) continue;
            const Value row = fight.shallowCopy();
            row.set("lun", fight["cycle_num"]);
            return row;
        }
        return {};
    };
    // As a member's row opens his pop-up: another member's, when the guild has one.
    const Fetch otherMember = [](const AskServer& ask) -> std::any {
        const Value data = ask("user.association_is", Value::object())["data"];
        Value chosen;
        for (const Value& member : data["member_list"].elements()) {
            if (!chosen || !member["uid"].looseEquals($userData()["uid"])) chosen = member.clone();
            if (!member["uid"].looseEquals($userData()["uid"])) break;
        }
        if (!chosen) return {};
        chosen.set("worship_info", data["user"]["worship_info"].clone());
        chosen.set("method", "chat_private");
        return chosen;
    };
    // As the war's prizes open the first division's places.
    const Fetch firstDivision = [](const AskServer& ask) -> std::any {
        const Value own = ask("user.get_reward_data", Value::object())["data"];
        return Value::object(
            {{"index", 1}, {"rank", own["rank"]}, {"status", own["status"]}, {"war_zone", own["war_zone"]}});
    };
    // The callers of these open them with what they show, asking nothing at the tap.
    const std::map<std::string_view, Fetch> shown{
        {PANEL_REWARD_PREVIEW, firstDivision},   {PANEL_GVG_SCORE, firstRound},
        {PANEL_GUILD_USER_SETTING, otherMember}, {PANEL_MEM, otherMember},
        {PANEL_PVP15_RECORD_FIGHT, firstMatch},
    };
    const auto found = shown.find(screenId);
    return found == shown.end() ? std::any{} : found->second(ask);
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
        // As the hub does, the tabs that are filled by a reply ask for it when their event comes, and the task list's
        // event is sent at once.
        const char* event = mId == ActivityHub::ACTIVITY_FUN_ID_TASK      ? MainEvent::UPDATE_AVATAR_AWARD
                            : mId == ActivityHub::ACTIVITY_FUN_ID_RANK_LV ? MainEvent::UPDATE_AVATAR_AWARD_RANK_LV
                                                                          : nullptr;
        if (!event) return;
        $mEventDispatcher->on(event, this, [shown = weak(panel.get())] {
            if (PanelBase* content = shown.get()) content->update();
        });
        if (mId == ActivityHub::ACTIVITY_FUN_ID_TASK) $mEventDispatcher->dispatch(event);
    }

    std::string mId;
};

const ScreenTable kHost{Screen::centre<ActivityTabHost, std::string>("activity_tab")};

}  // namespace
