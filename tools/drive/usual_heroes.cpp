#include "drive/usual_heroes.h"

#include <string>

#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/navigation.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "rules/player_record.h"
#include "screens/heroes/hero_lists.h"
#include "screens/teams/board_slot.h"
#include "screens/teams/team_slots.h"

using namespace GlobalData;

namespace {

/// The title that the team member card's portrait gives the hero picker.
constexpr MessageId kPickerTitle{90487};

std::string leaderKey() {
    return $userData()[PlayerRecord::team][0][0].text();
}

}  // namespace

namespace UsualHeroes {

/// As the team member card's portrait leaves it: the leader's slot is the one to change, under the card's title.
std::any pickerFromTheTeam(const std::any& data) {
    if (!$tempTeamSelect) $tempTeamSelect = TeamSlots::recordOf(0);
    if (data.has_value()) return data;
    return HeroPickerRequest{.isOnBoard = false, .title = GlobalLanguageStr::getLanguageStr(kPickerTitle)};
}

/// As the team member card's foster button leaves it: the leader.
std::any leaderToFoster(const std::any& data) {
    if (data.has_value()) return data;
    return TeamSlots::recordOf(0);
}

/// As a hero's row leaves its card: the leader of the first team.
std::any leaderCard(const std::any& data) {
    if (data.has_value()) return data;
    return HeroDetailRequest{HeroLists::rowOf(leaderKey())};
}

/// As a row of the rising list leaves it: the hero of {"id": key}, else the leader.
std::any heroToRise(const std::any& data) {
    if ($tempAvatarStarUp) return data;
    const Value* given = std::any_cast<Value>(&data);
    $tempAvatarStarUp = HeroLists::rowOf(given && (*given)["id"] ? (*given)["id"].text() : leaderKey());
    return data;
}

/// As a row of the feeding list leaves the feeding and its pick of food: the hero of {"id": key}, else the leader.
std::any heroToFeed(const std::any& data) {
    if ($tempAvatarBetter) return data;
    const Value* given = std::any_cast<Value>(&data);
    $tempAvatarBetter = HeroLists::rowOf(given && (*given)["id"] ? (*given)["id"].text() : leaderKey());
    return data;
}

/// As the talent picker's row leaves it: the leader, who is among the heroes that may draw.
std::any leaderTalent(const std::any& data) {
    if (data.has_value()) return data;
    return Value::object({{"aid", leaderKey()}});
}

/// As the transformation's picker leaves it: the leader chosen.
std::any chosenForMorph(const std::any& data) {
    if (!$tempMorphItem) $tempMorphItem = Value::object({{"id", leaderKey()}});
    return data;
}

/// As the team member card leaves it for its bonds: the leader's slot.
std::any teamMember(const std::any& data) {
    if (!$tempTeamSelect) $tempTeamSelect = TeamSlots::recordOf(0);
    return data;
}

/// As the formation board leaves it: its first open slot.
std::any boardSlot(const std::any& data) {
    if ($tempTeamSelect) return data;
    const Value board = BoardSlot::ownBoard();
    for (const std::string& key : $mConfig_simple["dn"].keys()) {
        if (BoardSlot(key, board).isLocked) continue;
        $tempTeamSelect = Value::object({{"indexID_s", key}});
        break;
    }
    return data;
}

}  // namespace UsualHeroes
