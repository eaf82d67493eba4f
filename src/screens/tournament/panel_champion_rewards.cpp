// The champion's rewards as the bracket previews them, one row for each kind.

#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/screen_ids.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_list_base.h"
#include "game/ui/screen_table.h"
#include "platform/controls/list.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

/// Heroes and equipment show smaller than the other kinds.
constexpr double kPartialScale = 0.8;
constexpr double kPreviewListHeight = 340;
constexpr Color kPreviewInk = 0x4B2C1B;

// One reward row, built left to right: the background goes in first and gives the row its size,
// then comes the award's picture, then its text in the width that is left.
class ItemPVPWinGift : public ItemBase {
protected:
    void init(const Value& row) override {
        Ref<Image> ground = createImage("UI_bg_vip_buy_2_0000");
        mSize = {ground->width(), ground->height()};
        add(ground, {})->setTouchable(false);
        const std::string kind = row["kind"].text();
        // The soul kinds are folded into their base kinds, so "avatar_soul" is looked up as
        // "avatar" while the value goes through unchanged. A kind outside these four keeps its own
        // name and passes -1 as its scale.
        const bool hero = kind == "avatar" || kind == "avatar_soul", piece = kind == "equip" || kind == "equip_soul";
        const AwardView view =
            getAwardByType(hero    ? "avatar"
                           : piece ? "equip"
                                   : kind,
                           row["value"], {.scale = hero || piece ? kPartialScale : -1, .list = list()});
        // The running left edge. A picture 100 wide at scale 0.8 moves it from 20 to 20 + 80 + 15
        // = 115; without a picture the text starts at 20.
        double x = 20;
        if (view.ui) {
            add(view.ui, {x, (mSize.height - view.height * view.ui->scaleX()) / 2});
            x += view.width * view.ui->scaleX() + 15;
        }
        auto* text = add(createTextField(mSize.width - x - 10, mSize.height, view.msg, {}, 30, kPreviewInk), {x, 0});
        text->setHAlign(HAlign::left);
        text->setName("text");
    }
    void layoutWH() override { setSize(mSize.width, mSize.height); }

private:
    Size mSize;
};

class PanelPVPWinGift : public PanelListBase {
    void initializeHandler() override {
        Ref<Image> ground = createImage("UI_bg_vip_buy_1_0000");
        _width = ground->width();
        _height = ground->height();
        add(ground, {0, 0});
        auto* close = add(make<QOZ_Scale9Button>(getLanguageStr(kCloseWord), 150, 70, "UI_btn_normalFun_0000"),
                          {(_width - 150) / 2, _height - 100});
        close->setName("close");
        close->onTap(this, [this] { closeSelf(); });
        std::vector<Value> rows;
        Value champion;
        // The champion's entry is the one whose key has exactly "1" as its first underscore field,
        // so a first field of "10" does not match. Should several match, the last one stays; with
        // none, the list gets no rows.
        for (const auto& [key, gift] : $mConfig_simple["extreme"]["battle_gift"].members()) {
            if (field(key, "_", 0) == "1") champion = gift;
        }
        // The names "kind" and "value" are what ItemPVPWinGift::init reads, so both places must
        // change together.
        for (const auto& [kind, value] : champion.members())
            rows.push_back(Value::object({{"kind", kind}, {"value", value}}));
        setList();
        mList->setLayout(ListLayout::vertical(0, {}));
        mList->setY(140);
        mList->setHeight(kPreviewListHeight);
        setListTimer(std::move(rows), rowsOf<ItemPVPWinGift>(), false);
        // Centred from the list's own width, hence after the layout and the rows are set.
        mList->setX((_width - mList->width()) / 2);
    }
    static constexpr MessageId kCloseWord{20121};
};

const ScreenTable kScreens{Screen::popUp<PanelPVPWinGift>(GlobalConstUIName::PANEL_PVPWINGIFT)};

}  // namespace
