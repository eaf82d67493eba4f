#include "game/global/screen_shortcuts.h"

#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/ui/game.h"
#include "game/ui/router.h"

namespace ScreenShortcuts {

void openHeroes(HeroTab tab) {
    game().closePopForPanel();
    if (tab != HeroTab::lastShown) GlobalData::$heroScreenTab = static_cast<int>(tab);
    showScreen(GlobalConstUIName::CENTER_SOCIAL_MAIN_AVATAR);
}

void openEquipment(EquipmentTab tab) {
    game().closePopForPanel();
    // While that screen is shown the router ignores the request, and the variable tells its rows what they are for.
    if (router() && router()->mCurrPanel == GlobalConstUIName::EQUIP_FUN_CHANGE_BASE) return;
    GlobalData::$tempEquipFunId = static_cast<int>(tab);
    showScreen(GlobalConstUIName::EQUIP_FUN_CHANGE_BASE);
}

}  // namespace ScreenShortcuts
