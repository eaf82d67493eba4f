// The group buy's lists: the tiers and the rewards of the places, and the spending ranking.

#include <algorithm>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/global_config.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/global/vip.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_list_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/scrolling_texts.h"
#include "game/ui/widgets/time_status.h"
#include "net/server_clock.h"
#include "platform/controls/list.h"
#include "platform/render/filter.h"
#include "rules/event_milestones.h"
#include "rules/player_record.h"
#include "screens/events/group_buy.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Builds two pop-ups of the group buy, one with the gifts for tiers and places, the other with the
// spending ranking, and registers both for the router. Each panel turns its source, the
// configuration tables or the ranking handed to it, into a vector of plain values, sorts it and
// passes it to the list with a row class. The list's rows then read their fields by key in init,
// so the keys written by a panel and those read by its row class must agree. Gift pictures of both
// reward tabs go through one shared helper.
constexpr MessageId kRewardsTitle{97903}, kTiersTab{97047}, kPlacesTab{97048}, kHeader{97646}, kFrom{97062};
constexpr MessageId kRebateTo{97067}, kRankingTitle{20469}, kTimeLeft{97060}, kSettled{97059}, kMyPlace{97644};
constexpr MessageId kNotRanked{90135}, kNobodyYet{97069}, kNobody{96556}, kSpentRow{97068}, kLotsRow{96554};
constexpr MessageId kRebateStamp{98250};

// Shared by the three row classes; offsets such as kRow.width - 110 are measured back from the
// right edge, here 470.
constexpr Size kRow{580, 110};
/// Full-width characters to a line of a tier's reward name.
constexpr int kGiftLineMax = 12;
constexpr double kDiscountScale = 0.85, kDiscountTop = 6;

/// The ink of the light cards, under which a rebate's figure is written.
constexpr Color kCardInk = 0x4B2C1B;

/// A gift in a row: its view by the gift-entry rule and, for a rebate, the discount under it in `ink`, which must stand
/// out from the row's card.
double addGiftView(Container* row, const std::string& type, const Value& value, double x, Color ink = 0xFFFFFF) {
    // A rebate does not go through giftView: it needs a smaller picture and a figure that names
    // the percentage under it.
    if (type == "discount") {
        AwardView view = getAwardByType("discount", value);
        // The picture is drawn smaller, so that the figure under it clears the row's frame.
        if (view.ui) {
            view.ui->setScale(kDiscountScale);
            // Shifting by half of the lost width keeps the scaled picture in the middle of its
            // slot: a view 80 wide loses 12 and moves 6 to the right.
            row->add(view.ui, {x + view.width * (1 - kDiscountScale) / 2, kDiscountTop});
        }
        // Longer languages shrink to the line under the view rather than run onto the next row.
        Ref<TextField> figure = createTextField(90, 22, GroupBuy::discountText(value.number()), {}, 15, ink, true);
        figure->setWordWrap(false);
        figure->setAutoScale(true);
        figure->setName("discount_figure");
        // Stands below the scaled height, not the full one: for a view 80 high the figure begins
        // at 6 + 68 + 2 = 76 and its 22 end at 98, inside the row's 110.
        row->add(figure, {x - 10, kDiscountTop + view.height * kDiscountScale + 2});
        return view.width;
    }
    AwardView view = GroupBuy::giftView(type, value);
    if (view.ui) row->add(view.ui, {x, 12});
    return view.width;
}

// A row of the tiers tab. It reads the sort_1 and data_base that showTab puts into each row, and
// shows one gift, either a rebate or the entry that giftEntry picks.
class ItemActivityGroupBuyAwardInfo : public ItemBase {
protected:
    void init(const Value& row) override {
        // A light card, for the dark texts.
        Ref<SlicedImage> card = getUI_BG_9SLICE_0();
        card->setSize(kRow.width, kRow.height);
        card->setTouchable(false);
        add(card, {0, 0});
        auto from = make<QOZ_HtmlText>(160, 40, 20, kCardInk);
        from->format(getLanguageStr(kFrom, row["sort_1"]), GlobalTextStyle::COLOR_B_Y_Y_Y);
        // The columns follow one another without overlap: this text takes 24 to 184, the reward's
        // words 185 to 405, and the picture starts at 470.
        add(from, {24, 38});
        const Value gift = row["data_base"];
        auto middle = make<QOZ_HtmlText>(220, 80, 17, kCardInk, false, HAlign::center);
        if (gift.has("discount")) {
            // The ink is passed on purpose: the helper's default white is meant for the dark rows
            // and would hardly show on this light card.
            addGiftView(this, "discount", gift["discount"], kRow.width - 110, kCardInk);
            middle->format(getLanguageStr(kRebateTo, Rules::discountFigure(gift["discount"].number())),
                           GlobalTextStyle::COLOR_G_G_R_R, 10);
        } else {
            const auto [type, value] = GroupBuy::giftEntry(gift);
            addGiftView(this, type, value, kRow.width - 110);
            // A long reward name wraps onto a second line rather than shrink out of reading.
            middle->format(GroupBuy::giftView(type, value).msg, GlobalTextStyle::COLOR_G_G_R_R, kGiftLineMax);
        }
        middle->setAutoScale(true);
        // One line or two, the words stand level with the tier's name beside them.
        middle->setVAlign(VAlign::center);
        // Centred by the field's own height, so a field 80 high starts at 15 in the row of 110.
        add(middle, {185, (kRow.height - middle->height()) / 2});
    }
    void layoutWH() override { setSize(kRow.width, kRow.height); }
};

// A row of the places tab. Unlike a tier, a place can bring several awards, so the members of its
// gift are walked here instead of asking giftEntry for a single one.
class ItemActivityGroupBuyRankInfo : public ItemBase {
protected:
    void init(const Value& row) override {
        add(createScale9Image(UI_BG_BOX_0_, kRow.width, kRow.height, {40, 40, 50, 50}), {0, 0})->setTouchable(false);
        // Shows the table's key as it is written, while sort_1 holds the number taken from it and
        // serves the order alone.
        add(GlobalTextStyle::getTextField(row["indexID_s"].text(), 40, 0xFFFF33, HAlign::left, 160, 56,
                                          GlobalConfig::FONT_LIMIT_2),
            {24, 28});
        double x = kRow.width - 90;
        // The pictures run from right to left in the order of the members: 490, 410, 330, 250. The
        // place's text ends at 184, so a fifth at 170 would run into it.
        for (const auto& [type, value] : row["data_base"].members()) {
            // These four types list their reward in an array and the view takes its first element;
            // a value that is no array is passed on unchanged.
            const bool listed = type == "avatar" || type == "avatar_soul" || type == "equip_soul" || type == "equip";
            addGiftView(this, type, listed && value.isArray() ? value[0] : value, x);
            x -= 80;
        }
    }
    void layoutWH() override { setSize(kRow.width, kRow.height); }
};

// A row of the ranking, drawn straight from one entry of rank_list. Children added later lie over
// earlier ones, so the frame goes in first.
class ItemActivityGroupBuyRankList : public ItemBase {
protected:
    void init(const Value& entry) override {
        add(createScale9Image(UI_BG_BOX_0_, kRow.width, kRow.height, {40, 40, 50, 50}), {0, 0})->setTouchable(false);
        add(GlobalTextStyle::getTextField(entry["rank"].text(), 50, 0xFFFF33, HAlign::center, 90, 60,
                                          GlobalConfig::FONT_LIMIT_2),
            {10, 25});
        // The entry carries the zone's key; its name is the first element of that zone's
        // configuration row.
        const std::string zone = $mConfig_zones[entry["zone"].text()][0].text();
        // What players chose as names is shown as it is.
        add(GlobalTextStyle::getTextField(concat(entry["name"].text(), "(", zone, ")"), 20, 0xFFFFFF, HAlign::left, 260,
                                          30, GlobalConfig::FONT_1),
            {110, 14})
            ->setName("name");
        if (checkIOSvip()) {
            Ref<Image> badge = getVipImg(entry[PlayerRecord::vip_lv].integer(), entry["uid"].text());
            badge->setScale(0.9);
            add(badge, {150, 62});
        }
        add(createTextField(200, 26, getLanguageStr(kSpentRow, entry["consume_coin"]), {}, 18, 0xFFCC66), {250, 44});
        add(createTextField(200, 26, getLanguageStr(kLotsRow, entry["num"]), {}, 18, 0xFFFFFF), {250, 72});
        // A player who gets no coins back has no stamp.
        if (entry["recoin"].number() != 0) {
            Container* stamp = add<Container>();
            // The stamp says what its figure is: the coins that come back to this player.
            Ref<TextField> figure =
                createTextField(120, 36, getLanguageStr(kRebateStamp, entry["recoin"]), {}, 30, 0xFF6633, true);
            figure->setAutoScale(true);
            figure->setFilter(getShadowFilters());
            // Half of the 120 by 36 field is taken off, which puts its middle on the container's
            // origin. The rotation below then turns the stamp about its own middle.
            stamp->add(figure, {-60, -18});
            // The middle lies at 510, so before it is turned the stamp covers 450 to 570 and
            // begins where the two texts end.
            stamp->setPosition(kRow.width - 70, kRow.height / 2);
            // The angle is in radians, hence the conversion from 15 degrees.
            stamp->setRotation(-15 * M_PI / 180);
            stamp->setName("rebate_stamp");
        }
        // The uid and the zone must both match for the row to count as the player's own. The
        // ranking panel finds the player's place by the same pair of tests, so change the two
        // together.
        if (entry["uid"].looseEquals($userData()["uid"]) && entry["zone"].looseEquals(Value($mServiceID))) {
            add(createImage(UI_PVP_BG_4_), {0, 0});
            setName("own");
        }
    }
    void layoutWH() override { setSize(kRow.width, kRow.height); }
};

// The pop-up with the two reward tabs. Both share one list area, which showTab fills from the
// configuration for the tab that is selected.
class PanelActivityGroupBuyAwardInfo : public PanelListBase {
private:
    void initializeHandler() override {
        // The background comes first, because the positions that follow are measured from
        // mImg9_baseBg.
        setPopPanelBg(getLanguageStr(kRewardsTitle), {.height = static_cast<double>($center_height)});
        auto header = make<QOZ_HtmlText>(560, 60, 20, 0xFFFFFF);
        header->format(getLanguageStr(kHeader), GlobalTextStyle::COLOR_W_Y_B_R, 28);
        header->setName("header");
        add(header, {40, mImg9_baseBg->y() + 130});
        setSmallTabBar(
            {{getLanguageStr(kTiersTab), 0}, {getLanguageStr(kPlacesTab), 1}}, [this] { showTab(); },
            [this] { showTab(); }, {158, 55})
            ->setPosition({30, mImg9_baseBg->y() + 70});
    }

    void showTab() {
        // Without a tab bar the tiers are shown, as they are with index 0.
        const bool places = mTabBar && mTabBar->selectedIndex() == 1;
        std::vector<Value> rows;
        const Value table = GroupBuy::config()[places ? "rank_range" : "count_range"];
        for (const auto& [key, gift] : table.members()) {
            // The key's starting number is kept beside the gift, so that the sort compares
            // numbers; as text, 10 would come before 2.
            Value row = Value::object({{"sort_1", Rules::tierStart(key)}, {"data_base", gift}});
            row.set(places ? "indexID_s" : "id", key);
            rows.push_back(row);
        }
        // Places rise and tiers fall, so the best reward heads either tab: places starting at 1,
        // 2, 4, but tiers at 500, 100, 10.
        std::ranges::sort(rows, [places](const Value& a, const Value& b) {
            return places ? a["sort_1"].number() < b["sort_1"].number() : a["sort_1"].number() > b["sort_1"].number();
        });
        setList();
        mList->setName("rows");
        mList->setLayout(ListLayout::vertical(5));
        mList->setPosition({10, mImg9_baseBg->y() + 200});
        // The height leaves out the 200 above the list and a margin of 20 below it.
        mList->setSize($mStageWidth - 20, mImg9_baseBg->height() - 220);
        // The row class must follow the tab, since the two tables hold differently shaped gifts.
        if (places) {
            setListTimer(std::move(rows), rowsOf<ItemActivityGroupBuyRankInfo>(), false);
        } else {
            setListTimer(std::move(rows), rowsOf<ItemActivityGroupBuyAwardInfo>(), false);
        }
    }
};

// The ranking pop-up. Its data is handed over on opening, and the server's clock decides whether a
// countdown or the player's own place heads the list.
class PanelActivityGroupBuyRankList : public PanelListBase {
public:
    explicit PanelActivityGroupBuyRankList(Value data) : ui_data(std::move(data)) {}

private:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kRankingTitle), {.height = static_cast<double>($center_height)});
        endTime = GroupBuy::windowEndMs();
        // Read once, so that the line above the list and the tip for an empty list are judged by
        // the same moment.
        _now = SendAndSelect::serverNowMs();
        const Value ranking = ui_data["rank_list"];
        const double lineY = mImg9_baseBg->y() + 80;
        if (_now < endTime) {
            // The window's end and the clock are in milliseconds, the timer takes seconds: 90000
            // left gives 90.
            const double seconds = (endTime - _now) / 1000;
            auto timer = make<QOZ_TimeStatus>("panelgroupbuy2");
            timer->setName("countdown");
            add(timer, {40, lineY});
            timer->refresh(seconds, getLanguageStr(kSettled), getLanguageStr(kTimeLeft));
        } else if (_now > endTime) {
            // Stays as the answer unless an entry of the player is found, so an empty ranking
            // needs no case of its own.
            std::string text = getLanguageStr(kNotRanked);
            for (const Value& entry : ranking.elements()) {
                if (entry["uid"].looseEquals($userData()["uid"]) && entry["zone"].looseEquals(Value($mServiceID)))
                    text = getLanguageStr(kMyPlace, entry["rank"]);
            }
            _icon_bg = make<QOZ_IconText>(text);
            _icon_bg->setName("own_place");
            add(_icon_bg, {40, lineY});
        }
        std::vector<Value> rows = ranking.elements();
        // Sorted here by rank, so the order of the entries in the data does not matter.
        std::ranges::sort(rows, {}, [](const Value& entry) { return entry["rank"].number(); });
        // During the window an empty list says that nobody is in it yet; afterwards, that nobody
        // was.
        if (rows.empty()) setTips(getLanguageStr(_now < endTime ? kNobodyYet : kNobody));
        setList();
        mList->setName("rows");
        mList->setLayout(ListLayout::vertical(5));
        mList->setPosition({10, mImg9_baseBg->y() + 130});
        mList->setSize($mStageWidth - 20, mImg9_baseBg->height() - 150);
        setListTimer(std::move(rows), rowsOf<ItemActivityGroupBuyRankList>(), false);
    }

    Value ui_data;
    double endTime = 0;
    double _now = 0;
    Ref<QOZ_IconText> _icon_bg;
};

// The second entry names Value as its argument, which goes to the panel's constructor; the rewards
// pop-up takes none.
const ScreenTable kScreens{Screen::popUp<PanelActivityGroupBuyAwardInfo>(PANEL_ACTIVITY_AWARD_INFO),
                           Screen::popUp<PanelActivityGroupBuyRankList, Value>(PANEL_ACTIVITY_RANK_LIST)};

}  // namespace
