// The peak's rewards by place: every day, and at the end of a season.

#include "game/global/config_tables.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/ui/panel_list_base.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/icon_labels.h"
#include "screens/arenas/item_pvp_award_day.h"

using namespace GlobalData;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{97764};
constexpr MessageId kDaily{98051};
constexpr MessageId kSeason{98052};
constexpr MessageId kDailyInfo{96561};
constexpr MessageId kSeasonInfo{96569};

constexpr double kInfoWidth = 560;

/// A row of the peak's rewards by place.
class ItemRewardPreviewDay : public ItemPVPAwardDay {
public:
    ItemRewardPreviewDay() : ItemPVPAwardDay(Form::peakPreview) {}
};

// Both tabs share one list and one info line. A change of tab runs update(), which reads the
// selected tab and builds the list anew from the table that goes with it.
class PanelRewardPreviewDay : public PanelListBase {
public:
    void update() override {
        // Without a tab bar, the daily rewards are the ones shown. Index 1 is the season because
        // its tab is the second one given to setSmallTabBar().
        const bool season = mTabBar && mTabBar->selectedIndex() == 1;
        const Value table = $mConfig_ploy_system_simple[season ? "server_pvp_rank_cycle" : "server_pvp_rank"];
        const Value daily = $mConfig_ploy_system_simple["server_pvp_rank"];
        mInfo->setText(season ? getLanguageStr(kSeasonInfo) : getLanguageStr(kDailyInfo, daily["time"][0]));

        setList();
        mList->setName("rewards");
        mList->setLayout(ListLayout::vertical(8, {.top = 6}));
        const double top = mImg9_baseBg->y() + 140;
        mList->setPosition({25, top});
        // The list fills the space from 140 below the background's top to 10 above the info line.
        mList->setSize($mStageWidth - 50, mInfo->y() - top - 10);
        setListTimer(ItemPVPAwardDay::rowsOf(table["lv_range_gift"]), rowsOf<ItemRewardPreviewDay>(), false);
    }

private:
    void initializeHandler() override {
        // The background comes first, since the places of the info line and the tabs are measured
        // from it. The info line must be there before the tab bar, whose callbacks run update(),
        // which writes to mInfo and takes the list's height from it.
        setPopPanelBg(getLanguageStr(kTitle), {.height = static_cast<double>($center_height)});
        auto info = make<QOZ_IconText>("");
        info->setBgWidth(kInfoWidth);
        info->setName("info");
        mInfo = add(info, {($mStageWidth - kInfoWidth) / 2, mImg9_baseBg->y() + mImg9_baseBg->height() - 70});
        setSmallTabBar(
            {{getLanguageStr(kDaily), 0}, {getLanguageStr(kSeason), 1}}, [this] { update(); }, [this] { update(); })
            ->setPosition({30, mImg9_baseBg->y() + 70});
    }

    QOZ_IconText* mInfo = nullptr;
};

const ScreenTable kScreens{Screen::popUp<PanelRewardPreviewDay>(PVP_REWARD_PREVIEW_DAY)};

}  // namespace
