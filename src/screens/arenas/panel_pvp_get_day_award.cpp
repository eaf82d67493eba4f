// The arena's daily rewards by rank range.

#include "game/global/config_tables.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/screen_ids.h"
#include "game/global/text_style.h"
#include "game/ui/panel_center_main_avatar.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/icon_labels.h"
#include "platform/controls/list.h"
#include "screens/arenas/item_pvp_award_day.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{97061}, kWhen{97057};
constexpr double kListTop = 95;
constexpr double kFootHeight = 60;
constexpr double kInfoWidth = 575;

// A list filled from the configuration tables, with no request to the server. The base calls
// setList and addList through the overrides here, and update runs the same pair again.
class PanelPVPGetDayAward : public PanelCenterMainAvatar {
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kTitle), {.height = static_cast<double>($center_height)});
        const Value config = $mConfig_ploy_system_simple["pvp_rank"];
        // The first entry of the configured "time" fills the gap in the message.
        auto info = make<QOZ_IconText>(getLanguageStr(kWhen, config["time"][0]));
        info->setBgWidth(kInfoWidth);
        info->setName("when");
        add(info, {(_width - kInfoWidth) / 2, _height - kFootHeight});
        setList();
        addList();
    }

    void setList() override {
        // Comes before the new list is made, so that update replaces the list instead of laying a
        // second one over it.
        delList();
        // The height is what the frame leaves between the list's top at 95 and the 60 kept for the
        // line at the foot: a frame 800 high gives 645.
        mList = add(makeList({_width - 30, _height - kListTop - kFootHeight}, ListLayout::vertical(4)), {15, kListTop});
    }

    void addList() override {
        setListTimer(ItemPVPAwardDay::rowsOf($mConfig_ploy_system_simple["pvp_rank"]["lv_range_gift"]),
                     rowsOf<ItemPVPAwardDay>(), false);
    }

public:
    void update() override {
        setList();
        addList();
    }
};

const ScreenTable kScreens{Screen::popUp<PanelPVPGetDayAward>(GlobalConstUIName::PANEL_PVP_GET_DAY_AWARD)};

}  // namespace
