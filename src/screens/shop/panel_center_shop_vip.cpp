// The shop's hub: the ways into the draws and exchanges with their free draws, the shop's refills and slots, the VIP
// levels and the VIP packs, under one tab bar, with the way to buy coins in its corner.

#include <cmath>
#include <utility>

#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/ports/guide.h"
#include "game/ui/game.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/layout_ui_pop.h"
#include "game/ui/panel_list_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/qoz_text_field.h"
#include "game/ui/widgets/scrolling_texts.h"
#include "game/ui/widgets/time_status.h"
#include "net/server_clock.h"
#include "platform/scene/quad.h"
#include "rules/player_record.h"
#include "rules/shop_offers.h"
#include "screens/shop/draw_call.h"
#include "screens/shop/draw_notices.h"
#include "screens/shop/lottery.h"
#include "screens/shop/shop_rows.h"
#include "screens/shop/vip_box.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kDrawsTab{20477}, kShopTab{20093}, kVipTab{20186}, kPacksTab{20315};
constexpr MessageId kScoreDraw{20059}, kCoinDraw{20068}, kLottery{97926}, kLotteryFrom{97982};
constexpr MessageId kHeader1{90382}, kHeader2{97941}, kMedalShop{90383}, kPointsShop{97680};
constexpr MessageId kCoinShop{20094};
constexpr MessageId kScoreFree{90436}, kCoinFree{90441}, kLotteryLocked{97971};

constexpr std::string_view BTN_A = "btn_name_casino_A", BTN_B = "btn_name_casino_B", BTN_C = "btn_name_casino_C",
                           BTN_D = "btn_name_casino_D", BTN_E = "btn_name_casino_E";

// The values are positions in the tab bar, so they must keep the order in which initializeHandler
// pushes the captions. The last two exist only when checkIOSvip() holds, and standing at the end
// they leave the first two unmoved.
enum Tab { kDraws = 0, kShop = 1, kLevels = 2, kPacks = 3 };
// The draw kinds, which are also the indices into mCard, mTime and mFree and the kind handed to
// checkWagerTime and setWagerTime, so they must stay 0 and 1.
constexpr int kScore = 0, kCoin = 1;
// Places in the show_avatar setting. The first two entries are lists, of which the first hero is
// shown; the lottery's entry is the hero id itself.
constexpr int kShowScore = 0, kShowCoin = 1, kShowLottery = 2;
constexpr int kSaleMark = 10, kFreeScoreDraws = 15;

constexpr Size kCard{190, 330};
constexpr double kCardGap = 15;
constexpr double kHeroScale = 0.85;
/// The frame's gold starts this far inside its picture; the ground and the hero stop there.
constexpr double kFrameInset = 5;
/// The hero stands this much below the middle, so that the captions above read on the ground, not on a head.
constexpr double kHeroBelowCaption = 20;
// The shade reaches 4 units below the last caption's box: 14 + 36 + 4 = 54 units for a card with
// one caption, 44 + 36 + 4 = 84 for one with two.
constexpr double kCaptionTop = 14, kSubCaptionTop = 44, kCaptionBox = 36, kCaptionShade = 0.45;
constexpr Size kButton{280, 70};
constexpr double kVipBand = 120;
constexpr double kInfoStripY = 75, kInfoStripHeight = 40;
constexpr double kBoxWidth = 600;
constexpr double kMarkerScale = 0.7, kMarkerWidth = 170;
constexpr double kNoticeWidth = 618;
constexpr double kNoticeSize = 22;
constexpr double kBottomMenu = 121;

// Reads the number after the last underscore, so an id ending in "_5" gives 5. An id with no
// underscore, or with no digits after it, gives 0.
int starsOf(const std::string& id) {
    const auto cut = id.rfind('_');
    return cut == std::string::npos ? 0 : std::atoi(id.c_str() + cut + 1);
}

// The allowance from the settings less the count in the player's record. It goes below zero if the
// count exceeds the allowance, so callers test for <= 0 and not for == 0.
int freeScoreDrawsLeft() {
    return $mConfig_simple["wager_avatar"][kFreeScoreDraws].integer() -
           $userData()[PlayerRecord::records][PlayerRecord::free_wager_count].integer();
}

// Each update builds the selected tab's content again: addList picks by tab() between the draw
// cards, which stand in a container of their own, and rows in the inherited mList, with the VIP
// box above the rows on the last two tabs. A tab must clear away what another may have left, the
// draws through delCasinoUI and the box through delVIPInfoBox.
class PanelCenterShopVIP : public PanelListBase {
public:
    // On the VIP tabs addList moves the list down from wherever it finds it, so running addList
    // again on a list already moved would push it down by another 120 units.
    void update() override {
        setList();
        addList();
    }

private:
    void initializeHandler() override;
    void addList() override;
    // Until setTabBar has made the bar, the remembered tab stands in for the selection.
    int tab() const { return mTabBar ? mTabBar->selectedIndex() : $shopHubTab; }

    void setCasinoUI();
    void delCasinoUI();
    /// `captions` is the number of caption lines, which stand on a shade across the card's top.
    Container* addCard(std::string_view name, std::string_view ground, const std::string& hero, double x, int captions);
    void placeFree(int kind, Container* card);
    void showFreeMarker(int kind);
    void onCard(std::string_view name);
    void setVIPUI(bool noPacksLeft = false);
    void delVIPInfoBox();

    // Holds everything the draws tab adds, so disposing of this one container takes the whole tab
    // down.
    Ref<Container> mCasino;
    // Plain pointers to cards that belong to mCasino. They must be cleared whenever it is disposed
    // of; a null card tells showFreeMarker that the tab is gone.
    Container* mCard[2] = {};
    Ref<QOZ_TimeStatus> mTime[2];
    Ref<QOZ_IconText> mFree[2];
    Ref<Container> mVipBox;
};

void PanelCenterShopVIP::initializeHandler() {
    // Both events rebuild whichever tab is shown, not only the one that lists the changed offers.
    $mEventDispatcher->on(MainEvent::UPDATE_VIP_GIFT, this, [this] { update(); });
    $mEventDispatcher->on(MainEvent::UPDATE_SHOP_LIST, this, [this] { update(); });
    addChild(getImg_headBg());
    std::vector<TabItem> tabs{getLanguageStr(kDrawsTab), getLanguageStr(kShopTab)};
    if (checkIOSvip()) {
        tabs.push_back(getLanguageStr(kVipTab));
        tabs.push_back(getLanguageStr(kPacksTab));
    }
    // The remembered tab may not exist now: with only two tabs, a remembered 3 becomes 1, the last
    // one there is.
    const int first = std::clamp($shopHubTab, 0, static_cast<int>(tabs.size()) - 1);
    setTabBar(
        tabs, [this] { update(); }, [this] { update(); })
        ->setY(20);
    mTabBar->setSelectedIndex(first);
    mImg3_info = add(getImg3_info(), {0, kInfoStripY});
    mImg3_info->setHeight(kInfoStripHeight);
    QOZ_Button* pay = add(make<QOZ_Button>("", "UI_btn_pay_0_0000"), {});
    pay->setName("pay_btn");
    // The button keeps 8 units from the stage's right edge, and its foot overlaps the top of the
    // strip by 8, whatever the height of its picture.
    pay->setPosition({$mStageWidth - pay->width() - 8, kInfoStripY - pay->height() + 8});
    pay->onTap(this, [] { showPopUp(CENTER_PVP_PAY); });

    // The way to the coin shop, whose Back then leads to the shop menu.
    Ref<QOZ_ButtonBase> coinShop = make<QOZ_Scale9Button>(getLanguageStr(kCoinShop), 160, 34, "UI_btn_normalFun_0000");
    coinShop->setName(std::string(CENTER_SHOP_COIN));
    coinShop->setFontSize(18);
    coinShop->onTap(this, [] {
        $shopInByMain = false;
        showScreen(CENTER_SHOP_COIN);
    });
    add(coinShop, {$mStageWidth - 170, kInfoStripY + 3});
}

void PanelCenterShopVIP::addList() {
    const int shown = tab();
    if (shown == kLevels || shown == kPacks) {
        // Clears a band of 120 units above the rows for the VIP box. This has to come before
        // setVIPUI, which places the box by the list's new position.
        mList->setY(mList->y() + kVipBand);
        setListHeight(kVipBand + mList->y() - kVipBand);
    }
    if (shown == kDraws) {
        // Only the VIP box needs removing here, since setCasinoUI clears the earlier cards itself.
        // This tab puts no rows into mList.
        delVIPInfoBox();
        return setCasinoUI();
    }
    delCasinoUI();
    delVIPInfoBox();
    if (shown == kShop) return mList->setItems(ShopRows::hubMenuItems(), ShopRows::hubMenuRows());
    if (shown == kLevels) {
        mList->setItems(ShopRows::vipLevelItems(), ShopRows::vipLevelRows());
        ShopRows::stackByPosition(*mList, this);
        return setVIPUI();
    }
    std::vector<Value> packs = ShopRows::vipPackItems(Rules::shopVipPacks(tables(), $userData()));
    // Asked before the move below, after which the vector's content can no longer be relied on.
    // With no packs the list stays empty and the status box is told so.
    const bool none = packs.empty();
    mList->setItems(std::move(packs), ShopRows::vipPackRows());
    setVIPUI(none);
}

// Replaces the box with a new one for the current tab. Its top is 4 units below where the list
// stood before addList lowered it, so calling this without that shift would lay the box over
// whatever is above the list. Only the packs tab can pass true.
void PanelCenterShopVIP::setVIPUI(bool noPacksLeft) {
    delCasinoUI();
    if (mVipBox) mVipBox->dispose();
    const VipBox::Tab which = tab() == kPacks ? VipBox::Tab::packs : VipBox::Tab::levels;
    mVipBox = add(VipBox::statusBox(VipBox::Host::shopHub, which, kBoxWidth, noPacksLeft),
                  {($mStageWidth - kBoxWidth) / 2, mList->y() - kVipBand + 4});
}

// Does nothing when there is no box, so addList can call it on any change of tab.
void PanelCenterShopVIP::delVIPInfoBox() {
    if (mVipBox) mVipBox->dispose();
    mVipBox = nullptr;
}

// The pointers and references are dropped together with the container. Otherwise a countdown that
// ends later could reach a disposed card through mCard, and the next placeFree would hand an old
// countdown to setWagerTime.
void PanelCenterShopVIP::delCasinoUI() {
    if (mCasino) mCasino->dispose();
    mCasino = nullptr;
    mCard[0] = mCard[1] = nullptr;
    mTime[0] = mTime[1] = nullptr;
    mFree[0] = mFree[1] = nullptr;
}

// Builds a card from back to front: the clipped ground, hero and shade, then the frame, then a
// button over the whole face. What callers add afterwards lies above that button, which is why the
// captions, the sale tag and the free marker are made untouchable. It needs mCasino to exist.
Container* PanelCenterShopVIP::addCard(std::string_view name, std::string_view ground, const std::string& hero,
                                       double x, int captions) {
    // 75 + 40 + 70 = 185. The two headings fill the gap of 70, ending at 179. setCasinoUI repeats
    // this sum to place the buttons, so the two must change together.
    const double top = kInfoStripY + kInfoStripHeight + 70;
    Container* card = mCasino->add(make<Container>(), {x - kCard.width / 2, top});
    card->setName(std::string(name));
    Container* clip = card->add<Container>();
    clip->setName("picture");
    // Leaves 180 by 320 units of the card's 190 by 330, cutting off whatever part of the ground or
    // hero reaches further.
    clip->setClipRect(Rect{kFrameInset, kFrameInset, kCard.width - 2 * kFrameInset, kCard.height - 2 * kFrameInset});
    clip->setTouchable(false);
    Ref<Image> backdrop = createImage(ground);
    const Point middle{kCard.width / 2, kCard.height / 2};
    clip->add(backdrop, {middle.x - backdrop->width() / 2, middle.y - backdrop->height() / 2});
    Ref<Image> heroImage = GameMapTools::newAvatarImgById(hero, middle.x, middle.y + kHeroBelowCaption);
    heroImage->setScale(kHeroScale);
    clip->addChild(heroImage);
    // A shade under the captions, so that their words read on any hat or hair.
    const double shaded = (captions > 1 ? kSubCaptionTop : kCaptionTop) + kCaptionBox + 4;
    clip->add(make<Quad>(kCard.width, shaded, 0x000000, kCaptionShade), {0, 0})->setName("shade");
    card->add(createScale9Image("UI_bg_box_0_0000", kCard.width, kCard.height, {40, 40, 50, 50}), {})
        ->setTouchable(false);
    auto hit = make<QOZ_Scale9Button>("", static_cast<int>(kCard.width), static_cast<int>(kCard.height),
                                      QOZ_Scale9Button::BUTTON_NULL);
    hit->setName("tap");
    // The handler keeps a view of the name, not a copy, so callers must pass text that outlives
    // the card, as the BTN_ constants do.
    hit->onTap(this, [this, name] { onCard(name); });
    card->add(hit, {});
    return card;
}

// Starts from nothing each time, so the heroes, notices, sale tag and free markers follow the
// current settings, clock and player record. The cards must be in mCard before placeFree runs at
// the end.
void PanelCenterShopVIP::setCasinoUI() {
    delCasinoUI();
    mCasino = add(make<Container>(), {0, 0});
    mCasino->setName("draws");
    const Value show = $mConfig_simple["show_avatar"];
    const std::string heroB = show[kShowCoin][0].text();
    const double middle = $mStageWidth / 2;
    const double step = kCard.width + kCardGap;
    // The ground follows the hero's number: 5 or less takes the second ground, 6 or more the
    // third. An id without a number counts as 0 and takes the second.
    mCard[kCoin] =
        addCard(BTN_B, starsOf(heroB) < 6 ? "UI_bg_colorbottom_2_0000" : "UI_bg_colorbottom_3_0000", heroB, middle, 1);
    mCard[kScore] = addCard(BTN_A, "UI_bg_colorbottom_1_0000", show[kShowScore][0].text(), middle - step, 1);
    // Kept out of mCard because the lottery has neither a countdown nor a free marker.
    Container* lottery = addCard(BTN_D, "UI_bg_colorbottom_3_0000", show[kShowLottery].text(), middle + step, 2);
    const auto caption = [](Container* card, const std::string& text, double y, double size) {
        Ref<QOZ_TextField> label =
            GlobalTextStyle::getBitmapText(kCard.width, kCaptionBox, text, size, 0xFFFFFF, HAlign::center);
        label->setTouchable(false);
        label->setFilter(getShadowFilters());
        label->setName("caption");
        card->add(label, {0, y});
    };
    const double captionSize = MainConfig::$isEnglish ? 20 : 24;
    caption(mCard[kScore], getLanguageStr(kScoreDraw), kCaptionTop, captionSize);
    caption(mCard[kCoin], getLanguageStr(kCoinDraw), kCaptionTop, captionSize);
    caption(lottery, getLanguageStr(kLottery), kCaptionTop, captionSize);
    // The level named here is the same setting that onCard checks, so the caption and the lock
    // agree.
    caption(lottery, getLanguageStr(kLotteryFrom, Lottery::config()["start_vip_level"].integer()), kSubCaptionTop, 16);

    const double cardsTop = kInfoStripY + kInfoStripHeight + 70;
    mCasino->add(
        GlobalTextStyle::getBitmapText($mStageWidth, 30, getLanguageStr(kHeader1), 20, 0xFFCC66, HAlign::center),
        {0, kInfoStripY + kInfoStripHeight + 4});
    mCasino->add(
        GlobalTextStyle::getBitmapText($mStageWidth, 30, getLanguageStr(kHeader2), 18, 0xFFFFFF, HAlign::center),
        {0, kInfoStripY + kInfoStripHeight + 34});

    const double buttonsTop = cardsTop + kCard.height + 12;
    const auto button = [&](std::string_view name, MessageId label, const char* icon, double x) {
        QOZ_ButtonBase* made = mCasino->add(make<QOZ_Scale9Button>(concat("    ", getLanguageStr(label)), kButton.width,
                                                                   kButton.height, "UI_btn_normalFun_0000"),
                                            {x, buttonsTop});
        made->setName(std::string(name));
        Ref<Image> picture = createImage(icon);
        picture->setScale(0.65);
        picture->setTouchable(false);
        made->add(picture, {24, (kButton.height - picture->height() * 0.65) / 2});
        made->onTap(this, [this, name] { onCard(name); });
        return made;
    };
    // The left edge of the first card: 205 + 95 = 300 units left of the middle. The second button
    // then starts at the middle, as 280 + 20 makes up those 300.
    const double left = middle - step - kCard.width / 2;
    button(BTN_C, kMedalShop, "UI_exchange_icon_0_0000", left);
    QOZ_ButtonBase* points = button(BTN_E, kPointsShop, "UI_guildCredit_icon_0_0000", left + kButton.width + 20);

    Lottery::record();
    if (Lottery::isOpen()) points->showGlow();

    const double now = SendAndSelect::$systemTimer_nowSecond;
    // Of the festival draws, the last that runs of each of the two kinds, and the gem draws' cycle after them.
    const std::string notice = DrawNotices::festivalDraw("score", now) + DrawNotices::festivalDraw("coin", now) +
                               DrawNotices::festivalExchanges(now) + DrawNotices::exchangeCycle(now);
    const double noticeTop = buttonsTop + kButton.height + 10;
    // The panel takes what is left above the bottom menu. The buttons end at 597, so it starts at
    // 607; a centre height of 850 leaves 122 units. At 780 only 52 would remain, so the minimum of
    // 60 applies and the panel reaches 8 units into the menu's band.
    const double noticeHeight = std::max(60.0, $center_height_curr - kBottomMenu - noticeTop);
    Ref<SlicedImage> panel = getUI_BG_9SLICE_0();
    panel->setSize(kNoticeWidth, noticeHeight);
    mCasino->add(panel, {($mStageWidth - kNoticeWidth) / 2, noticeTop});
    // The text keeps 20 units from the panel's sides and 15 from its top and foot, and its height
    // is fitted to whole lines so that none is cut through.
    auto text = make<ScrollScreenForTxt>(Tools::formatLineX(notice, GlobalTextStyle::COLOR_B_R_R_R, 1000, kNoticeSize),
                                         kNoticeWidth - 40, heightOfWholeLines(noticeHeight - 30, kNoticeSize));
    text->setName("notices");
    mCasino->add(text, {($mStageWidth - kNoticeWidth) / 2 + 20, noticeTop + 15});
    addMoreMark(*mCasino, *text, {$mStageWidth / 2, noticeTop + noticeHeight - 12});

    if (checkIsSale(CENTER_CASINO)) {
        Ref<Image> sale = createImage("UI_sale_bg_2_0000");
        sale->setTouchable(false);
        sale->setName("sale");
        mCard[kCoin]->add(sale, {kCard.width - sale->width(), 0});
    }
    placeFree(kScore, mCard[kScore]);
    placeFree(kCoin, mCard[kCoin]);
}

// Chooses what stands at the card's foot: nothing when the free score draws are used up, the free
// marker when the wait is over, and otherwise a countdown that brings the marker when it ends. The
// coin draw has no count to check, only its wait.
void PanelCenterShopVIP::placeFree(int kind, Container* card) {
    if (kind == kScore && freeScoreDrawsLeft() <= 0) return;
    if (checkWagerTime(kind) <= 0) return showFreeMarker(kind);
    // The hub's countdowns tick under names of their own, apart from the draw pop-ups'.
    mTime[kind] = setWagerTime(kind == kScore ? "hub_free_score" : "hub_free_coin", mTime[kind].get(), kind,
                               [this, kind] { showFreeMarker(kind); });
    mTime[kind]->setName("countdown");
    mTime[kind]->setScale(kMarkerScale);
    card->add(mTime[kind], {(kCard.width - mTime[kind]->width()) / 2, kCard.height - 40});
}

// Reached directly when the wait is already over, or from the countdown's end. It looks the card
// up by kind instead of being handed it, so a late call after the tab was cleared finds null and
// returns. A countdown is hidden and an older marker removed, so the two never stand over each
// other.
void PanelCenterShopVIP::showFreeMarker(int kind) {
    Container* card = mCard[kind];
    if (!card) return;
    if (mTime[kind]) mTime[kind]->setVisible(false);
    if (mFree[kind]) mFree[kind]->dispose();
    const int allowed = $mConfig_simple["wager_avatar"][kFreeScoreDraws].integer();
    // The score marker shows what is left and the allowance: with 3 allowed and 1 used, it is
    // given 2 and 3.
    const std::string text =
        kind == kScore ? getLanguageStr(kScoreFree, freeScoreDrawsLeft(), allowed) : getLanguageStr(kCoinFree);
    mFree[kind] = make<QOZ_IconText>(text, 0x00FF33, MainConfig::$isEnglish ? 18 : 20);
    mFree[kind]->setBgWidth(kMarkerWidth);
    mFree[kind]->setScale(kMarkerScale);
    mFree[kind]->setName("free");
    mFree[kind]->setTouchable(false);
    // Centred by the scaled width: 170 * 0.7 = 119, which leaves 35.5 units on either side of the
    // card's 190.
    card->add(mFree[kind], {(kCard.width - kMarkerWidth * kMarkerScale) / 2, kCard.height - 34});
}

// The exchanges and the lottery are settled first, because only the score and coin draws need room
// for another hero. A name that matches none of the tests ends as the coin draw, so a new button
// needs its own branch above that.
void PanelCenterShopVIP::onCard(std::string_view name) {
    if (name == BTN_C) return showPopUp(CENTER_EXCHANGE);
    if (name == BTN_E) {
        $mGameClassObject->closePopForPanel();
        showScreen(CENTER_MAIN);
        // It stands in at once, without growing in.
        const bool grows = std::exchange(LayoutUIPop::_effect, false);
        showPopUp(PANEL_INTERGRAL_EXCHANGE);
        // Restores the earlier value instead of setting true, so the setting is unchanged for
        // pop-ups opened later.
        LayoutUIPop::_effect = grows;
        return;
    }
    if (name == BTN_D) {
        // The starting level itself is enough; a lower one gets the alert and no pop-up.
        if (getVipLv() >= Lottery::config()["start_vip_level"].integer()) return showPopUp(CENTER_CASINO_VIP);
        return popAlert("", getLanguageStr(kLotteryLocked));
    }
    // Equality already counts as full: with 50 places and 50 heroes, the player is sent to
    // popAvatarLen and no draw is begun.
    if ($userData_avatarNum() >= $userData()[PlayerRecord::attrs][PlayerRecord::avatar_len].integer()) {
        return popAvatarLen();
    }
    if (name == BTN_A) {
        // The free draw is asked for directly only when its wait is over and the count leaves one;
        // in any other case the tap opens the pop-up.
        if (checkWagerTime(kScore) > 0 || freeScoreDrawsLeft() <= 0) return showPopUp(CENTER_CASINO_A);
        return $mEventDispatcher->dispatch(MainEvent::UPDATE_CASINO_FREE_A);
    }
    if (checkWagerTime(kCoin) > 0) return showPopUp(CENTER_CASINO_B);
    $mEventDispatcher->dispatch(MainEvent::UPDATE_CASINO_FREE_B);
}

// Ties the two free draw events to the call that makes the draw, with false for score and true for
// coin. onCard therefore only dispatches and needs no access to the call; the draw screen's
// openDraw dispatches the same events after showing its pop-up.
const ScreenTable kScreens{
    Screen::centre<PanelCenterShopVIP>(CENTER_SHOPANDVIP)
        .subscribes(MainEvent::UPDATE_CASINO_FREE_A, [] { DrawCall::free_wager(false); })
        .subscribes(MainEvent::UPDATE_CASINO_FREE_B, [] { DrawCall::free_wager(true); })
        .afterPlacing([] { guide().nextGuideStep(); }),
};

}  // namespace
