/*
 * Writes what the server has changed into the shared player data or the selected team slot, then
 * refreshes or announces what shows it.
 */
#include "screens/heroes/hero_changes.h"

#include "game/global/global_data.h"
#include "game/global/main_event.h"
#include "game/ports/top_bar.h"
#include "rules/heroes/training.h"
#include "rules/player_record.h"

namespace HeroChanges {

using namespace GlobalData;

void announce(std::string_view event, Value data) {
    if ($mEventDispatcher) $mEventDispatcher->dispatch(event, std::move(data));
}

void announceTeamSelection() {
    // Members that the slot has and the record lacks stay as they were, because the slot is filled
    // in rather than replaced.
    for (const auto& [field, value] : $userData()[PlayerRecord::avatars][$tempTeamSelect["id"]].members()) {
        $tempTeamSelect.set(field, value);
    }
    announce(MainEvent::CHANGE_TEAM_MEMBER, $tempTeamSelect);
}

Value recordFrom(const Value& given, std::string_view key) {
    // A missing or zero "lv" marks the reply as no record.
    return given["lv"] ? given : $userData()[PlayerRecord::avatars][key];
}

void removeHeroes(const Value& keys) {
    for (const Value& key : keys.elements()) Rules::removeHero($userData(), key.text());
}

void storeGold(const Value& gold) {
    PlayerRecord::storeIfFits($userData(), PlayerRecord::gold, gold);
    topBar().updateGold();
}

}  // namespace HeroChanges
