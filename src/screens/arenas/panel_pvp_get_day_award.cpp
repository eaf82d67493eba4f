// The arena's daily rewards by rank range.

#include "core/sort.h"
#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/screen_ids.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_center_main_avatar.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/icon_labels.h"
#include "platform/controls/list.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{97061}, kWhen{97057};
constexpr double kListTop = 95;
constexpr double kFootHeight = 60;
constexpr double kInfoWidth = 575;
constexpr double kRowHeight = 110;
constexpr double kListItemScale = 0.8;
constexpr double kIconGap = 8;
/// Award kinds whose value lists items, each with an icon of its own.
constexpr std::string_view kListedKinds[] = {"avatar", "avatar_soul", "equip_soul", "equip"};

/// {"sort_1": the range's first rank, "indexID_s": the range, "data_base": the reward}.
class ItemPVPAwardDay : public ItemBase {
    void init(const Value& row) override {
        const double width = $mStageWidth - 60;
        setName(concat("range", row["indexID_s"].text()));
        add(GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", width, kRowHeight, {30, 30, 30, 30}), {})
            ->setTouchable(false);
        add(GlobalTextStyle::getBitmapText(200, kRowHeight, row["indexID_s"].text(), 40, 0xFFCC66), {20, 0});

        double right = width - 16;
        const auto place = [&](AwardView view, double scale) {
            if (!view.ui) return;
            view.ui->setScale(scale);
            right -= view.ui->width();
            add(view.ui, {right, 0})->centerY(kRowHeight / 2);
            right -= kIconGap;
        };
        for (const auto& [kind, value] : row["data_base"].members()) {
            const bool listed = std::ranges::find(kListedKinds, kind) != std::end(kListedKinds);
            if (!listed) {
                place(GlobalFunction::getAwardByType(kind, value, {.list = list()}), 1);
                continue;
            }
            for (const Value& item : value.elements())
                place(GlobalFunction::getAwardByType(kind, item, {.list = list()}), kListItemScale);
        }
    }
    void layoutWH() override { setSize($mStageWidth - 60, kRowHeight); }
};

class PanelPVPGetDayAward : public PanelCenterMainAvatar {
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kTitle), {.height = static_cast<double>($center_height)});
        const Value config = $mConfig_ploy_system_simple["pvp_rank"];
        auto info = make<QOZ_IconText>(getLanguageStr(kWhen, config["time"][0]));
        info->setBgWidth(kInfoWidth);
        info->setName("when");
        add(info, {(_width - kInfoWidth) / 2, _height - kFootHeight});
        setList();
        addList();
    }

    void setList() override {
        delList();
        mList = add(makeList({_width - 30, _height - kListTop - kFootHeight}, ListLayout::vertical(4)), {15, kListTop});
    }

    void addList() override {
        std::vector<Value> rows;
        for (const auto& [range, reward] : $mConfig_ploy_system_simple["pvp_rank"]["lv_range_gift"].members()) {
            rows.push_back(
                Value::object({{"sort_1", split(range, "-").front()}, {"indexID_s", range}, {"data_base", reward}}));
        }
        sortOn(rows, {{"sort_1", SortAs::number, SortOrder::ascending}});
        setListTimer(std::move(rows), rowsOf<ItemPVPAwardDay>(), false);
    }

public:
    void update() override {
        setList();
        addList();
    }
};

const ScreenTable kScreens{Screen::popUp<PanelPVPGetDayAward>(GlobalConstUIName::PANEL_PVP_GET_DAY_AWARD)};

}  // namespace
