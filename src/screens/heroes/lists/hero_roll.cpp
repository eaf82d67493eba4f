// The plain roll of the player's heroes. No button of the game leads to it, but the router opens it by its id.

#include "game/global/global_data.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/ui/panel_center_main_avatar.h"
#include "game/ui/screen_table.h"
#include "platform/controls/list.h"

namespace {

/// The band under the list that counts the heroes against the bag's room.
constexpr double kCounterHeight = 36;

/// The roll ends above its counter, so that no row runs under the count.
class PanelHeroRoll : public PanelCenterMainAvatar {
    void setList() override {
        PanelCenterMainAvatar::setList();
        setListHeight(mList->y() + kCounterHeight);
    }
};

const ScreenTable kScreens{
    Screen::centre<PanelHeroRoll>(GlobalConstUIName::CENTER_MAIN_AVATAR)
        .updatedBy(MainEvent::UPDATE_CENTER_AVATAR)
        // The list comes with the screen's update, so that a screen opened by its id is not an empty page.
        .afterPlacing([] { GlobalData::$mEventDispatcher->dispatch(MainEvent::UPDATE_CENTER_AVATAR); }),
};

}  // namespace
