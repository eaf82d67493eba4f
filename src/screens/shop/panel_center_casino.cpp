// The draw screen: the ways to the draws for friendship and for gems and to the medal exchange, with what the player
// can afford, the free draws that are due, and the draw and exchange events that run.

#include <cmath>

#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/ports/guide.h"
#include "game/ui/panel_center_main_avatar.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/scrolling_texts.h"
#include "game/ui/widgets/time_status.h"
#include "net/server_clock.h"
#include "platform/scene/timer.h"
#include "rules/player_record.h"
#include "screens/shop/draw_notices.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{20058};

constexpr std::string_view BTN_NAME_CASINO_A = "btn_name_casino_A";
constexpr std::string_view BTN_NAME_CASINO_B = "btn_name_casino_B";
constexpr std::string_view BTN_NAME_CASINO_C = "btn_name_casino_C";

// In the 850 units of the design screen's centre area.
constexpr double kButtonsY = 85;
constexpr double kButtonGap = 15;
constexpr double kDesignCentre = 850;
constexpr double kInfoDesignHeight = 200;
constexpr double kBottomMenu = 121;
constexpr double kInfoWidth = 618;
constexpr double kTextWidth = 580;
constexpr double kTextInset = 15;
constexpr double kTextTop = 30;
/// The text is this much lower than its panel.
constexpr double kTextShorter = 70;
constexpr int kTextLineMax = 1000;
/// The mark of more text below stands this far above the panel's foot, clear of the bottom menu.
constexpr double kMoreAbove = 22;
constexpr double kTextSize = 30;
/// The badge's centre, in from the button's upper right corner.
constexpr Point kBadgeIn{40, -15};
/// The countdown's box, and how far its top and the free tag's bottom stand above the button's foot.
constexpr double kCountdownWidth = 109;
constexpr double kCountdownLeft = 5;
constexpr double kCountdownAbove = 80;
constexpr double kFreeTagAbove = 5;
constexpr double kFreeCheckSeconds = 30;

constexpr int kScore = 0;
constexpr int kCoin = 1;

class PanelCenterCasino : public PanelCenterMainAvatar {
public:
    /// The router calls it right after placing the screen: the free draws' countdowns and tags.
    void update() override;

private:
    void initializeHandler() override;
    void setUI();
    void addInfo();
    void addBadge(QOZ_Button* button, int affordable);
    void placeFreeMarkers(int kind, QOZ_Button* button);
    void checkFree();
    void onButton(std::string_view name);
    void openDraw(int kind);

    QOZ_Button* mBtn_a = nullptr;
    QOZ_Button* mBtn_b = nullptr;
    QOZ_Button* mBtn_c = nullptr;
    Ref<QOZ_TimeStatus> mTime[2];
    DisplayObject* mFree[2] = {};
    Timer mTimer{this, kFreeCheckSeconds, [this] { checkFree(); }};
};

void PanelCenterCasino::initializeHandler() {
    setHeaderFun(getLanguageStr(kTitle), {}, true);
    mStatus_back = GlobalConfig::STATUS_NORMAL;
    setUI();
}

void PanelCenterCasino::setUI() {
    const auto button = [this](std::string_view skin, std::string_view name, double x) {
        QOZ_Button* made = add(make<QOZ_Button>("", skin, true), {});
        made->setName(std::string(name));
        made->setPosition({x - made->width() / 2, static_cast<double>(formatVScaleY_center(kButtonsY))});
        made->onTap(this, [this, name] { onButton(name); });
        return made;
    };
    const double middle = $mStageWidth / 2;
    const double step = getTexture(UI_BTN_1_2_).width() + kButtonGap;
    mBtn_b = button(UI_BTN_1_2_, BTN_NAME_CASINO_B, middle);
    mBtn_a = button(UI_BTN_1_1_, BTN_NAME_CASINO_A, middle - step);
    mBtn_c = button(UI_BTN_1_3_, BTN_NAME_CASINO_C, middle + step);
    Ref<Image> icon = createImage("UI_exchange_icon_0_0000");
    icon->setTouchable(false);
    GlobalFunction::setPivot(icon.get());
    mBtn_c->add(icon, {mBtn_c->width() / 2, mBtn_c->height() * 0.4});

    addInfo();
    addBadge(mBtn_a, getWagerScoreTimes());
    addBadge(mBtn_b, getWagerCoinTimes());
    if (checkIsSale(CENTER_CASINO)) {
        Ref<Image> sale = createImage("UI_sale_bg_2_0000");
        sale->setTouchable(false);
        sale->setName("sale");
        mBtn_b->add(sale, {mBtn_b->width() - sale->width(), 0});
    }
}

void PanelCenterCasino::addInfo() {
    const double now = SendAndSelect::$systemTimer_nowSecond;
    const std::string text =
        DrawNotices::festivalDraws(now) + DrawNotices::festivalExchanges(now) + DrawNotices::exchangeCycle(now);
    const double height = std::floor($center_height_curr * kInfoDesignHeight / kDesignCentre);
    const double top = $center_height_curr - kBottomMenu - height;

    Ref<SlicedImage> panel = getUI_BG_9SLICE_0();
    panel->setWidth(kInfoWidth);
    panel->setHeight(height);
    add(panel, {($mStageWidth - kInfoWidth) / 2, top});

    auto info =
        make<ScrollScreenForTxt>(Tools::formatLineX(text, GlobalTextStyle::COLOR_B_R_R_R, kTextLineMax, kTextSize),
                                 kTextWidth, heightOfWholeLines(height - kTextShorter, kTextSize));
    info->setName("notices");
    add(info, {($mStageWidth - kTextWidth) / 2 + kTextInset, top + kTextTop});
    addMoreMark(*this, *info, {$mStageWidth / 2, top + height - kMoreAbove});
}

void PanelCenterCasino::addBadge(QOZ_Button* button, int affordable) {
    Ref<Container> badge = getTagPopTip(affordable, false);
    badge->setName("affordable");
    badge->setVisible(affordable > 0);
    button->add(badge, {button->width() - kBadgeIn.x, kBadgeIn.y});
}

void PanelCenterCasino::update() {
    placeFreeMarkers(kScore, mBtn_a);
    placeFreeMarkers(kCoin, mBtn_b);
    checkFree();
    mTimer.restart();
}

void PanelCenterCasino::placeFreeMarkers(int kind, QOZ_Button* button) {
    if (!button) return;
    // Each countdown of a screen ticks under a name of its own.
    const std::string tick = kind == kScore ? "casino_free_score" : "casino_free_coin";
    mTime[kind] = setWagerTime(tick, mTime[kind].get(), kind, [this] { checkFree(); });
    mTime[kind]->setName("countdown");
    button->add(mTime[kind],
                {button->width() / 2 - kCountdownLeft - kCountdownWidth / 2, button->height() - kCountdownAbove});

    if (mFree[kind]) mFree[kind]->dispose();
    Ref<Image> tag = createImage("UI_tag_7_0000");
    tag->setTouchable(false);
    tag->setName("free");
    tag->setAlpha(0);
    mFree[kind] =
        button->add(tag, {(button->width() - tag->width()) / 2, button->height() - kFreeTagAbove - tag->height()});
}

void PanelCenterCasino::checkFree() {
    // The tag stands for the wait being over; whether a free draw is left today is the server's to say.
    for (int kind : {kScore, kCoin}) {
        if (!mTime[kind] || !mFree[kind]) continue;
        if (mTime[kind]->visible() && mTime[kind]->time() <= 0) mTime[kind]->setVisible(false);
        mFree[kind]->setAlpha(mTime[kind]->visible() ? 0 : 1);
    }
}

void PanelCenterCasino::onButton(std::string_view name) {
    if (name == BTN_NAME_CASINO_C) return showPopUp(CENTER_EXCHANGE);
    const int heroes = $userData_avatarNum();
    if (heroes >= $userData()[PlayerRecord::attrs][PlayerRecord::avatar_len].integer()) return popAvatarLen();
    openDraw(name == BTN_NAME_CASINO_A ? kScore : kCoin);
}

/// The pop-ups open without becoming the router's current screen, so that each can be opened again once closed. A
/// free draw whose wait is over is asked for at once, with no look at the day's allowance: the server decides.
void PanelCenterCasino::openDraw(int kind) {
    showPopUp(kind == kScore ? CENTER_CASINO_A : CENTER_CASINO_B);
    const bool free = checkWagerTime(kind) <= 0;
    using namespace MainEvent;
    const char* event = kind == kScore ? (free ? UPDATE_CASINO_FREE_A : UPDATE_CASINO_A)
                                       : (free ? UPDATE_CASINO_FREE_B : UPDATE_CASINO_B);
    $mEventDispatcher->dispatch(event);
}

const ScreenTable kScreens{
    Screen::centre<PanelCenterCasino>(CENTER_CASINO).afterPlacing([] {
        if (auto* shown = openPanel(CENTER_CASINO)) shown->update();
        guide().nextGuideStep();
    }),
};

}  // namespace
