#include "drive/usual_data.h"

#include <functional>
#include <map>

#include "core/json.h"
#include "game/global/config_tables.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/navigation.h"
#include "game/global/screen_ids.h"
#include "game/module/avatar.h"
#include "game/ui/game.h"
#include "rules/player_record.h"
#include "screens/chat/chat_pay_request.h"
#include "screens/teams/team_slots.h"

using namespace GlobalConstUIName;
using namespace GlobalData;

namespace {

/// The title that the team member card's portrait gives the hero picker.
constexpr MessageId kPickerTitle{90487};
constexpr int kExplorersPlaced = 3;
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

const std::map<std::string_view, std::function<std::any(const std::any&)>> kUsualData{
    {PANEL_CHATROOM_SERVERPAY, paidLineQuestion},
    {PANEL_TEAM_AVATAR, pickerFromTheTeam},
    {CENTER_EXPLORATION_BATTLE, explorationTeam},
};

}  // namespace

std::any supplyUsualData(std::string_view screenId, const std::any& data) {
    const auto found = kUsualData.find(screenId);
    return found == kUsualData.end() ? data : found->second(data);
}
