#include "screens/heroes/hero_lists.h"

#include "game/global/heroes.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/teams.h"
#include "game/ui/router.h"
#include "rules/heroes/training.h"
#include "rules/player_record.h"

namespace HeroLists {

using GlobalData::$userData;

std::vector<TabItem> kindTabs(bool everyKind) {
    constexpr MessageId kLabels[] = {20236, 20165, 20255, 20256, 20257};
    std::vector<TabItem> tabs;
    for (int kind = kAll; kind <= kMaterials; ++kind) {
        if (kind == kBuildings && !everyKind && !MainConfig::$isHasBuilding) continue;
        tabs.emplace_back(GlobalLanguageStr::getLanguageStr(kLabels[kind]), kind);
    }
    return tabs;
}

Value rowOf(std::string_view key) {
    const Value row = $userData()[PlayerRecord::avatars][key].shallowCopy();
    if (row) row.set("id", key);
    return row;
}

std::vector<Value> rowsOfKind(int kind, const std::function<void(const Value&, const Avatar&)>& describe) {
    std::vector<Value> rows;
    for (const std::string& key : $userData()[PlayerRecord::avatars].keys()) {
        if (!GlobalFunction::checkSearchTypeByType(key, kind)) continue;
        const Value& row = rows.emplace_back(rowOf(key));
        describe(row, Avatar(key, row));
    }
    return rows;
}

bool isOnBoard(std::string_view key) {
    return GlobalFunction::check_dn_had_avatarID(key) >= 0;
}

bool isHeld(std::string_view key) {
    return GlobalFunction::checkIsTeamMember(key) || GlobalFunction::checkLock(key) || isOnBoard(key);
}

bool hasPendingFoster(std::string_view key) {
    return Rules::pendingFosterKey($userData()) == key;
}

void scrollToPick(List& list, int position) {
    constexpr int kInLine = 5;
    constexpr int kLineHeight = 124;
    list.scrollTo(std::max(position / kInLine * kLineHeight - kLineHeight / 2, 0));
}

List* heroScreenList() {
    const PanelBase* screen = openPanel(GlobalConstUIName::CENTER_SOCIAL_MAIN_AVATAR);
    return screen ? screen->mList.get() : nullptr;
}

}  // namespace HeroLists
