// The monthly check-in: a cell for each day of the month with its reward; today's cell checks in once, and on a
// doubled day a player of the day's VIP level gets the reward a second time.

#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/teams.h"
#include "game/global/text_markup.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/web_pages.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/panel_base.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/icon_labels.h"
#include "net/operations.h"
#include "platform/controls/scroll_container.h"
#include "platform/scene/quad.h"
#include "platform/text/text_field.h"
#include "rules/player_record.h"
#include "rules/wild_area.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{90682}, kDaysDone{90683}, kRules{90684}, kVipTooLow{90685}, kDoneToday{90686},
    kDouble{90687};

constexpr double kFrameHeight = 680;
constexpr int kColumns = 5;
constexpr Size kCell{116, 152};
// Smaller than the cell, so neighbours overlap by 2 across and 3 down.
constexpr Size kStep{114, 149};
constexpr Color kWaiting = 0x62CD62, kDoubleWaits = 0x6B0C87, kPlate = 0xC19457;
constexpr Palette kCountColors{kWaiting, 0xFFCC66, 0xFFCC66, 0xFFCC66};

// Fetched anew at each use, because `store` puts a new record in the player's data after a
// check-in.
Value checkInRecord() {
    return $userData()[PlayerRecord::attrs][PlayerRecord::check_in];
}

Value monthDays(const Value& record) {
    return $mConfig_check_in[record["m"].text()];
}

/// One day of the month; a blank filler without a day.
class ItemSign : public Container {
public:
    // Despite its name, `m_empty_panel` is true for a real day and false for a filler, whose day
    // is no object.
    ItemSign(int id, const Value& day) : m_id(id), m_empty_panel(day.isObject()) {
        setName(concat("checkInDay", id));
        // The cell's brown plate, under its box; the whole cell takes the touch, whatever lies on it.
        add(make<Quad>(kCell.width, kCell.height, kPlate), {0, 0});
        Image* box = add(GlobalFunction::createImage("UI_checkin_box0000"), {});
        box->centerAt({kCell.width / 2, kCell.height / 2});
        box->setTouchable(false);
        // A filler ends here with plate and box alone: it gets no touch handler and no mask.
        if (!m_empty_panel) return;
        // One type and one item are kept; if a reward held several members, the last would win.
        for (const auto& [type, item] : day["reward"].members()) {
            _awardType = type;
            _AwardItem = item;
        }
        m_double_need_vip = day["vip_double"].integer();
        const bool isHero = _awardType == "avatar" || _awardType == "avatar_soul";
        AwardLook look;
        look.scale = isHero ? 0.8 : 1;
        AwardView view = GlobalFunction::getAwardByType(_awardType, _AwardItem, look);
        _msg = view.msg;
        _check_in_msg = view.check_in_msg;
        _gift_ui = view.ui;
        if (_gift_ui) {
            addChild(_gift_ui);
            const Rect box = _gift_ui->bounds();
            // Centres what is drawn, not the origin, since a reward may draw left of or above its
            // own position. With x 0, box.x -10 and width 80, x becomes 0 + 18 + 10 = 28, so the
            // picture spans 18 to 98 of 116.
            _gift_ui->setPosition(_gift_ui->x() + (kCell.width - box.width) / 2 - box.x,
                                  _gift_ui->y() + (kCell.height - box.height) / 2 - box.y);
        }
        // A need of 0 marks a day without doubling, so no ribbon.
        if (m_double_need_vip != 0) {
            Container* ribbon = add<Container>();
            ribbon->setTouchable(false);
            ribbon->add(GlobalFunction::createImage("UI_checkin_vipinfo_0000"), {0, 0});
            auto* label = ribbon->add(
                GlobalFunction::createTextField(64, 18, getLanguageStr(kDouble, m_double_need_vip), {}, 13, 0xFFFFFF),
                {});
            // The pivot moves to the middle first, so that the label turns about its centre and
            // that centre lands on 19, 19.
            label->centerPivot();
            label->setPosition(19, 19);
            label->setRotation(-45 * 3.14159265358979323846 / 180);
            ribbon->setName("checkInVip");
        }
        onTouchEnded(this, &ItemSign::getGift);
        updateMask();
    }

    // Draws the cell's state from the current record. It runs once while the cell is built and
    // again after its own check-in, so it first removes the mask and tick of the previous run.
    void updateMask() {
        if (m_mask_bg) m_mask_bg->dispose();
        if (m_get_icon) m_get_icon->dispose();
        m_mask_bg = nullptr;
        m_get_icon = nullptr;
        const Value record = checkInRecord();
        const Rules::CheckInDay day = Rules::checkInDay(record, monthDays(record).size());
        // `getGift` trusts this flag, so only the current day's cell can send a request.
        m_get_status = m_id == day.current;
        // On the current day the reward lets touches through to the cell's own handler; on other
        // days it keeps them for itself.
        if (_gift_ui) _gift_ui->setTouchable(!m_get_status);
        if (m_id > day.current) return;
        // With current 4, cells 0 to 3 are dimmed and ticked, 5 and later stay plain, and 4 is
        // ticked only once both the check-in and the doubling are done.
        if (m_id < day.current || (day.checked && day.doubled)) {
            m_mask_bg = add(make<Quad>(kCell.width, kCell.height, 0x111111, 0.5), {0, 0});
            m_mask_bg->setTouchable(false);
            m_get_icon = add(GlobalFunction::createImage("UI_checkin_ok_0000"), {(kCell.width - 70) / 2, 40});
            m_get_icon->setTouchable(false);
            m_get_icon->setName("checkInTick");
            return;
        }
        // Purple means the first reward was taken and the VIP one is still open; otherwise the
        // current day is green.
        const bool doubleWaits = m_double_need_vip != 0 && day.checked && !day.doubled;
        m_mask_bg = make<Quad>(kCell.width, kCell.height, doubleWaits ? kDoubleWaits : kWaiting, 0.4);
        m_mask_bg->setName(doubleWaits ? "checkInPurple" : "checkInGreen");
        m_mask_bg->setTouchable(false);
        // Over the cell's box and under the reward: after the touch area and the box.
        addChildAt(m_mask_bg.get(), 2);
        tween(m_mask_bg.get(), 1).fadeTo(0.15).reverse().repeat(0);
    }

private:
    // Chooses the request from "had_check", whose first number is the check-in and whose second is
    // the VIP repeat. With 0 first, a plain check-in is sent; 1 and 0 asks for the repeat, if the
    // VIP level allows it; 1 and 1 only shows a notice.
    void getGift() {
        if (!m_get_status) return;
        const Value record = checkInRecord();
        const Value had = record["had_check"];
        const int vip = $userData()[PlayerRecord::vip_lv].integer();
        // True only if the first check-in already earns the doubled reward. With a need of 3 and
        // VIP 5 it is true before the check-in, but false for a later repeat, which brings one
        // share and so uses the plain message.
        _double_gift = m_double_need_vip != 0 && vip >= m_double_need_vip && had[0].integer() == 0;
        if (had[0].integer() == 1 && had[1].integer() == 0) {
            if (vip < m_double_need_vip) return GlobalFunction::popAlert("", getLanguageStr(kVipTooLow));
            return send(Value::object({{"is_vip", true}}));
        }
        if (had[0].integer() == 1 && had[1].integer() == 1) return void(overlay().popWords(getLanguageStr(kDoneToday)));
        send(Value::object());
    }

    // `store` is static and receives the reward's details as arguments, so it needs nothing from
    // the cell; only the redraw is tied to it.
    void send(const Value& params) {
        SendServiceAMFFun::send_user_check_in(
            params,
            RecordHalf::keeping(&ItemSign::store, _awardType, _AwardItem, _double_gift ? _check_in_msg : _msg,
                                m_double_need_vip),
            drawOn(this, &ItemSign::updateMask));
    }

    static void store(const Value& reply, const std::string& type, const Value& item, const std::string& msg,
                      int needsVip) {
        SoundManager::getOnlyExample().playSound("sound03");
        const Value data = reply["data"];
        // Without data, no award is shown and the record stays as it was.
        if (!data.exists()) return;
        AwardCard card{.type = type, .msg = msg, .item = item};
        if (needsVip != 0) card.vipRequirement = Value::object({{"need_vip", needsVip}});
        GlobalFunction::popAward(card);
        // Must come before the dispatch: the panel's listener reads the record again to count the
        // days.
        PlayerRecord::storeIfFits($userData()[PlayerRecord::attrs], PlayerRecord::check_in,
                                  data[PlayerRecord::check_in]);
        $mEventDispatcher->dispatch(MainEvent::UPDATE_CHECK_IN);
        GlobalFunction::update_UserData(data);
    }

    int m_id;
    bool m_empty_panel;
    std::string _awardType;
    Value _AwardItem;
    int m_double_need_vip = 0;
    std::string _msg;
    // Shown in place of `_msg` when `_double_gift` is set.
    std::string _check_in_msg;
    bool m_get_status = false;
    bool _double_gift = false;
    Ref<Container> _gift_ui;
    Ref<Quad> m_mask_bg;
    Ref<Image> m_get_icon;
};

// Builds the month's grid once at opening. After a check-in the event refreshes only the count
// line, while the touched cell redraws its own mask.
class PanelEveryDaySign : public PanelBase {
protected:
    void initializeHandler() override {
        // The month as it stood at opening; it sets the title and the grid, while `updateUIdate`
        // reads the record afresh.
        m_user_check_in = checkInRecord();
        m_config_chech_in = monthDays(m_user_check_in);
        setPopPanelBg(getLanguageStr(kTitle, Tools::monthOfYear(m_user_check_in["m"].integer())),
                      {.height = kFrameHeight});
        $mEventDispatcher->on(MainEvent::UPDATE_CHECK_IN, this, &PanelEveryDaySign::updateUIdate);

        const double barWidth = MainConfig::$isEA ? 470 : MainConfig::$isEnglish ? 370 : 230;
        m_iconTxt = add(make<QOZ_IconText>("", 0x62CD62), {MainConfig::$isEA ? 20.0 : 80.0, 90});
        m_iconTxt->setBgWidth(barWidth);
        m_iconTxt->setName("checkInCount");

        const int days = m_config_chech_in.size();
        // Rounds up to full rows by integer division: 31 days give 35 / 5 * 5 = 35 cells, four of
        // them fillers, and 30 days stay 30.
        const int cells = (days + kColumns - 1) / kColumns * kColumns;
        m_scrollContainer = add(make<ScrollContainer>(Size{600, kFrameHeight - 200}), {20, 140});
        m_scrollContainer->setName("checkInGrid");
        // The month rests where it is let go: no throw and no stretch at its ends.
        m_scrollContainer->setMomentum(false);
        m_scrollContainer->setElasticEdges(false);
        auto grid = make<Container>();
        for (int i = 0; i < cells; ++i) {
            auto cell = make<ItemSign>(i, i < days ? m_config_chech_in[i] : Value());
            // Index 7 falls in column 2 of row 1, at 228, 149.
            grid->add(cell, {(i % kColumns) * kStep.width, (i / kColumns) * kStep.height});
        }
        // Centres the five columns: they take 4 * 114 + 116 = 572 of 600, leaving 14 on each side.
        grid->setX((600 - (kColumns - 1) * kStep.width - kCell.width) / 2);
        m_scrollContainer->content()->addChild(grid);

        const auto link = GlobalFunction::get_HelpLink(getLanguageStr(kRules));
        // The link's own width places it, so that it ends 40 before the right edge in any
        // language.
        m_spRule = add(link.ui, {_width - link.w - 40, 96});
        m_spRule->setName("checkInRules");
        m_spRule->onTouchEnded(this, [] { GlobalFunction::popPanelHelp(MainConfig::SERVER_ADDRESS_EVERYDAYSIGN); });
        updateUIdate();
    }

private:
    void updateUIdate() {
        const Value record = checkInRecord();
        const int done = Rules::checkInDay(record, monthDays(record).size()).done;
        m_iconTxt->setText(Tools::formatLineX(getLanguageStr(kDaysDone, done), kCountColors, 40));
    }

    Value m_user_check_in;
    Value m_config_chech_in;
    Ref<QOZ_IconText> m_iconTxt;
    Ref<ScrollContainer> m_scrollContainer;
    Ref<DisplayObject> m_spRule;
};

const ScreenTable kScreens{Screen::popUp<PanelEveryDaySign>(GlobalConstUIName::PANEL_EVERYDAYSIGN)};

}  // namespace
