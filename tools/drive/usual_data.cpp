#include "drive/usual_data.h"

#include <functional>
#include <map>

#include "core/json.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/screen_ids.h"
#include "game/module/avatar.h"
#include "screens/teams/team_slots.h"

using namespace GlobalConstUIName;
using namespace GlobalData;

namespace {

/// The title that the team member card's portrait gives the hero picker.
constexpr MessageId kPickerTitle{90487};
constexpr int kExplorersPlaced = 3;

/// As the team member card's portrait leaves it: the leader's slot is the one to change.
void pickerFromTheTeam() {
    if ($tempChangeAvatarTitle.empty()) $tempChangeAvatarTitle = GlobalLanguageStr::getLanguageStr(kPickerTitle);
    if (!$tempTeamSelect) $tempTeamSelect = TeamSlots::recordOf(0);
}

/// As the exploration's own team screen leaves it: a run at its first stage, with the first heroes of the team placed.
void explorationTeam() {
    const Value team = $userData()["team"][0];
    if (!$exploration_team_avtId_arr.size()) {
        $exploration_team_avtId_arr = Value::array();
        $exploration_team_avatar = Value::array();
        for (int slot = 0; slot < kExplorersPlaced && team[slot]; ++slot) {
            $exploration_team_avtId_arr.push(team[slot]);
            const double power = Avatar(team[slot].text(), $userData()["avatars"][team[slot]]).getPower();
            $exploration_team_avatar.push(Value::object({{"id", team[slot]}, {"self_power", power}}));
        }
    }
    if (!$userData()["exploration"]["stage_mode"].exists()) {
        $userData().set("exploration",
                        Json::parse(R"({"stage": 1, "map_max": 10, "stage_mode": ["ap", "all", 1.2, 1], "army": {}})"));
    }
}

const std::map<std::string_view, std::function<void()>> kUsualData{
    {PANEL_TEAM_AVATAR, pickerFromTheTeam},
    {CENTER_EXPLORATION_BATTLE, explorationTeam},
};

}  // namespace

void supplyUsualData(std::string_view screenId) {
    if (const auto found = kUsualData.find(screenId); found != kUsualData.end()) found->second();
}
