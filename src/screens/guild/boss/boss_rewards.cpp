// The guild boss's daily rewards, by range of damage ranks.

#include "game/global/language.h"
#include "game/global/message_id.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/ui/panel_base.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/lists.h"
#include "screens/arenas/item_pvp_award_day.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kRewardsTitle{97908};

/// The daily rewards by range of damage ranks.
class PanelGuildBossGetDayAward : public PanelBase {
private:
    // The order matters: update() writes through mRewards, which stays null until the list has
    // been made and added.
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kRewardsTitle),
                      {.height = static_cast<double>($center_height_curr), .width = 640, .guild = true});
        // The list starts at y 90 and is _height - 110 high, so it ends at _height - 20.
        Ref<List> list = Guild::makeList({600, _height - 110}, 4);
        list->setName("boss_rewards");
        mRewards = add(list, {Guild::popUpLeft(_width) + 20, 90});
        update();
    }

    void update() override {
        // The gift ranges are read from the guild settings on each call, so a later update() works
        // from the settings as they are then.
        mRewards->setItems(ItemPVPAwardDay::rowsOf(Guild::settings()["guild_BOSS"]["gift"]["hurt_range_gift"], true),
                           rowsOf<ItemPVPAwardDay>());
    }

    List* mRewards = nullptr;
};

// Ties the panel to PANEL_BOSS_GIFT, the id that the boss tab's rewards button passes to
// showPopUp.
const ScreenTable kScreens{
    Screen::popUp<PanelGuildBossGetDayAward>(PANEL_BOSS_GIFT),
};

}  // namespace
