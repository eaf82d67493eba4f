#include "game/global/global_data.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/ui/screen_table.h"
#include "screens/equipment/bag/panel_equip_select.h"
#include "screens/equipment/bag/panel_equip_sell_select.h"
#include "screens/equipment/common/panel_tab_host.h"

using GlobalData::$tempEquipFunId;
using enum EquipFunction;

namespace {

/// The equipment screen: a tab for each function. It opens on the tab that `$tempEquipFunId` names.
class PanelEquipBase : public PanelTabHost {
    void initializeHandler() override {
        setTabs({labelOf(rise), labelOf(wash), labelOf(book), labelOf(magic), labelOf(sell)}, $tempEquipFunId);
        for (const EquipFunction function : {wash, magic}) lockUntilOpen(tabOf(function), screenOf(function));
        tabBar_Change();
        GlobalData::$mEventDispatcher->on(MainEvent::UPDATE_PANEL_EQUIPBASE_INDEX, this, [this] {
            mTabBar->setSelectedIndex($tempEquipFunId);
            $tempEquipFunId = tab() + 1;
        });
    }

    void tabBar_Change() override {
        $tempEquipFunId = tab() + 1;
        const auto function = static_cast<EquipFunction>($tempEquipFunId);
        if (function == sell) return showContent(make<PanelEquipSellSelect>(), Layer::onStrip);
        showContent(make<PanelEquipSelect>(function), Layer::onStrip);
    }
};

const ScreenTable kScreens{
    Screen::centre<PanelEquipBase>(GlobalConstUIName::EQUIP_FUN_CHANGE_BASE),
    Screen::centre<PanelEquipSellSelect>(GlobalConstUIName::EQUIP_FUN_SELL),
};

}  // namespace
