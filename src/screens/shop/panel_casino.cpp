// The draw pop-ups: one draw or ten, for friendship points or for gems, with the free draw that comes back after a
// wait.

#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
#include "game/global/teams.h"
#include "game/global/text_markup.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/global/vip.h"
#include "game/ports/guide.h"
#include "game/ui/hero_pictures.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/scrolling_texts.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "rules/draws.h"
#include "rules/player_record.h"
#include "rules/schedules.h"
#include "screens/shop/draw_call.h"
#include "screens/shop/draw_notices.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kScoreTitle{20059}, kCoinTitle{20068}, kOneDraw{20063}, kTenDraws{20064};
constexpr MessageId kScorePrice{20393}, kCoinPrice{20394}, kMedals{90424};
constexpr MessageId kRoundsToGuarantee{90426}, kGuaranteeNow{90445}, kTenPromise{90427};
constexpr MessageId kFreeNow{90441}, kFreeUsedUp{90437}, kNoFestival{20490};
constexpr MessageId kScoreBalance{90495}, kCoinBalance{90494}, kNotEnoughScore{90013};

constexpr std::string_view BTN_NAME_CASINO_ONE = "btn_name_casino_one";
constexpr std::string_view BTN_NAME_CASINO_TEN = "btn_name_casino_ten";

constexpr int kScoreKind = 0;
constexpr int kCoinKind = 1;
constexpr int kTen = 10;
constexpr int kFirstHero = 0;
constexpr int kSixStars = 6;

// Within the 640 by 730 frame.
constexpr Size kBox{DrawCall::kDrawBoxWidth, DrawCall::kDrawBoxHeight};
constexpr double kBoxTop = 120;
constexpr double kBoxGap = 10;
constexpr double kLineHeight = 56;
constexpr Size kInfo{560, 169};
constexpr double kInfoAbove = 35;
constexpr double kBalanceBelow = 20;
constexpr Palette kInfoPalette{0x4B2C1B, 0xB03A1A, 0xB03A1A, 0xB03A1A};
constexpr int kInfoLineMax = 999;
constexpr double kInfoSize = 20;
constexpr double kMarkerScale = 0.7;
constexpr double kMarkerWidth = 200;
constexpr double kMarkerAbove = 28;
constexpr double kCountdownAbove = 96;
constexpr double kPriceWidth = 158;
constexpr double kSaleTop = 50;
constexpr double kTariffY = 85;

const char* freeTick(int kind) {
    return kind == kScoreKind ? "casino_pop_free_score" : "casino_pop_free_coin";
}

// The kind itself is the index, so kScoreKind and kCoinKind must keep to the order of the table.
// Of the heroes found there, the first stands on the one-draw box and the second on the ten-draw
// box.
Value heroIdsOf(int kind) {
    return $mConfig_simple["show_avatar"][kind];
}

// The number after the last underscore: "12_6" gives 6. An id without an underscore, or with no
// digits after it, gives 0.
int starsOf(const std::string& heroId) {
    const auto cut = heroId.rfind('_');
    return cut == std::string::npos ? 0 : std::atoi(heroId.c_str() + cut + 1);
}

/// The festival draw of the kind that runs; the friendship draw says that none does, the gem draw then shows nothing.
std::string freeText(int kind) {
    const std::string notice =
        DrawNotices::festivalDraw(kind == kScoreKind ? "score" : "coin", SendAndSelect::$systemTimer_nowSecond);
    return notice.empty() && kind == kScoreKind ? getLanguageStr(kNoFestival) : notice;
}

// One pop-up for both kinds of draw, told apart by mKind. It opens with two draw boxes, and
// update() swaps them for the compact price box. A tap on either form ends in checkWager, which
// checks the bag and the balance before it sends anything. The reply is then handled in two
// halves: DrawCall::re_wager_avatar does the record, and closeOnReply closes the pop-up.
class PanelCasino : public PanelBase {
public:
    explicit PanelCasino(int kind) : mKind(kind) {}

    /// The compact price box in place of the draw boxes.
    void update() override { setBoxUI(); }
    /// After a draw that this pop-up's offer made, or a free one that spent it.
    void closeOnReply() { onCLOSE_PANEL_SELF(); }

private:
    void initializeHandler() override;
    void setPopUI();
    Container* addDrawBox(std::string_view name, double x, const std::string& heroId, MessageId caption);
    void addCoinLines();
    void addMedals(Container* box, double medals);
    void addInfo();
    void formatTxtInfo();
    void setTxtInfo(double balance, MessageId currency);
    void placeFree();
    void showFreeMarker();
    void onBox(bool ten);
    void checkWager(int times, bool free);
    void setBoxUI();
    void addSaleTag(Container* into);
    bool isCoin() const { return mKind == kCoinKind; }
    bool isNormalFree() const {
        return $userData()[PlayerRecord::records][PlayerRecord::free_wager_count].integer() <
               tables().draws().freeScoreDraws();
    }

    int mKind;
    // The prices that checkWager compares with the balance. formatTxtInfo fills them, so it has to
    // run before a box can be tapped.
    double mNum_one = 0;
    double mNum_ten = 0;
    Container* mBox = nullptr;
    // The one-draw box with its price plate and price text, kept because only this box can be
    // free. They are parts of the first mBox and go with it when setBoxUI puts the compact box in
    // its place.
    Container* mBtn_one = nullptr;
    DisplayObject* mPlate_one = nullptr;
    DisplayObject* mPrice_one = nullptr;
    DisplayObject* mTxt_coin = nullptr;
    /// Where the balance line stands: under the one-draw box, or under the compact box's title.
    double mBalanceY = 0;
    Ref<QOZ_TimeStatus> mTime_a;
    DisplayObject* mFree_a = nullptr;
};

void PanelCasino::initializeHandler() {
    setPopPanelBg(getLanguageStr(isCoin() ? kCoinTitle : kScoreTitle));
    // Only the gem pop-up listens for a change of balance while it is open. The handler builds the
    // balance line anew and reads the prices again.
    if (isCoin()) $mEventDispatcher->on(MainEvent::UPDATE_CASION_COIN, this, [this] { formatTxtInfo(); });
    setPopUI();
}

// The order matters: mBox must exist before the draw boxes go into it, mBalanceY must be set
// before formatTxtInfo places the balance line, and placeFree needs the one-draw box and its
// price.
void PanelCasino::setPopUI() {
    mBox = add<Container>();
    const Value heroes = heroIdsOf(mKind);
    const double middle = _width / 2;
    // In a frame 640 wide the middle is 320, so the one-draw box starts at 320 - 10 - 260 = 50 and
    // the ten-draw box at 330, which leaves 20 between them.
    mBtn_one = addDrawBox(BTN_NAME_CASINO_ONE, middle - kBoxGap - kBox.width, heroes[0].text(), kOneDraw);
    Container* ten = addDrawBox(BTN_NAME_CASINO_TEN, middle + kBoxGap, heroes[1].text(), kTenDraws);
    if (isCoin()) {
        addCoinLines();
        addMedals(mBtn_one, tables().draws().medalsForOneDraw());
        // The table's figure is divided by ten, so a figure of 30 shows as 3 on the badge.
        addMedals(ten, $mConfig_simple["wager_avatar"][13].number() / kTen);
        if (checkIsSale(CENTER_CASINO)) addSaleTag(mBox);
    }
    addInfo();
    mBalanceY = kBoxTop + kBox.height + kBalanceBelow;
    formatTxtInfo();
    placeFree();
}

// The name decides more than the label: it picks the price for one or for ten, and whether a tap
// asks for one draw or ten. The ground depends on the kind first and then, for gems only, on the
// stars of the hero shown: five stars take the second ground, six or more the third.
Container* PanelCasino::addDrawBox(std::string_view name, double x, const std::string& heroId, MessageId caption) {
    const int stars = starsOf(heroId);
    const char* ground = !isCoin()           ? UI_BG_COLORBOTTOM_1_
                         : stars < kSixStars ? UI_BG_COLORBOTTOM_2_
                                             : UI_BG_COLORBOTTOM_3_;
    const bool one = name == BTN_NAME_CASINO_ONE;
    const double price = one ? (isCoin() ? tables().draws().coinPrice() : tables().draws().scorePrice())
                             : (isCoin() ? tables().draws().coinPriceForTen() : tables().draws().scorePriceForTen());
    const double priceWidth = kPriceWidth + (MainConfig::$isEnglish ? (one ? 30 : 40) : 0);
    DrawCall::DrawBox made =
        DrawCall::makeDrawBox(name, ground, heroId, getLanguageStr(caption),
                              getLanguageStr(isCoin() ? kCoinPrice : kScorePrice, price), priceWidth);
    Container* box = mBox->add(made.box, {x, kBoxTop});
    if (one) {
        mPlate_one = made.plate;
        mPrice_one = made.price;
    }
    made.hit->onTap(this, [this, one] { onBox(!one); });
    return box;
}

/// The guarantee of single draws over the one-draw box, and what ten draws promise over the other.
void PanelCasino::addCoinLines() {
    const int made = $userData()[PlayerRecord::attrs][PlayerRecord::wager_coin_1_count].integer();
    const int left = Rules::drawsToGuarantee(tables(), made);
    // A full round still to go means that the guarantee has just been given, but only to a player
    // who has drawn before. With 9 draws between guarantees, 10 left after some draws shows the
    // "now" line, while 10 left with none made shows the count.
    const bool justGiven = made > 0 && left == tables().draws().drawsBetweenGuarantees() + 1;
    const std::string line = justGiven ? getLanguageStr(kGuaranteeNow) : getLanguageStr(kRoundsToGuarantee, left);
    constexpr Palette kLinePalette{0xFFFFFF, 0xFFCC66, 0xFFFFFF, 0xFFCC66};
    const double size = MainConfig::$isEnglish ? 16 : 20;
    const int lineMax = MainConfig::$isEnglish ? 15 : 20;
    const auto addLine = [this, size, lineMax, &kLinePalette](const std::string& message, double x, const char* name) {
        auto text = make<QOZ_HtmlText>(kBox.width, kLineHeight, size, 0xFFFFFF, false, HAlign::center);
        text->format(message, kLinePalette, lineMax);
        text->setName(name);
        // Both lines end where the boxes begin: 120 - 56 puts their top at 64.
        mBox->add(text, {x, kBoxTop - kLineHeight});
    };
    const double middle = _width / 2;
    addLine(line, middle - kBoxGap - kBox.width, "guarantee");
    addLine(getLanguageStr(kTenPromise), middle + kBoxGap, "promise");
}

void PanelCasino::addMedals(Container* box, double medals) {
    // A badge is shown only when a draw brings more than one medal.
    if (medals <= 1) return;
    constexpr Size kBadge{96, 30};
    constexpr double kIconScale = 0.7;
    Container* badge = box->add<Container>();
    badge->setName("medals");
    // The badge is added after the box's touch area and so lies over it. Being untouchable, it
    // leaves taps at that spot to the box.
    badge->setTouchable(false);
    badge->add(createScale9Image("UI_wordbg_yellow_0_0000", kBadge.width, kBadge.height, {20, 8, 200, 16}), {});
    badge->add(createTextField(kBadge.width - 36, kBadge.height, getLanguageStr(kMedals, medals), {}, 15, 0x111111),
               {4, 0});
    Ref<Image> icon = createImage("UI_exchange_icon_0_0000");
    icon->setScale(kIconScale);
    badge->add(icon, {kBadge.width - icon->width(), (kBadge.height - icon->height()) / 2});
    badge->setPosition(kBox.width - kBadge.width - 14, 46);
}

void PanelCasino::addInfo() {
    // In a frame 730 high the panel starts at 730 - 35 - 169 = 526. The text inside is 60 narrower
    // and 45 lower than the panel at most, with half of each margin on either side, and its height
    // is fitted to whole lines.
    const double top = _height - kInfoAbove - kInfo.height;
    Ref<SlicedImage> panel = getUI_BG_9SLICE_0();
    panel->setSize(kInfo.width, kInfo.height);
    mBox->add(panel, {(_width - kInfo.width) / 2, top});
    auto text = make<ScrollScreenForTxt>(Tools::formatLineX(freeText(mKind), kInfoPalette, kInfoLineMax, kInfoSize),
                                         kInfo.width - 60, heightOfWholeLines(kInfo.height - 45, kInfoSize));
    text->setName("festival");
    mBox->add(text, {(_width - kInfo.width + 60) / 2, top + 45.0 / 2});
    addMoreMark(*mBox, *text, {_width / 2, top + kInfo.height});
}

// Reads the prices and the balance again, for the first layout, for the compact box and for each
// change of the gem balance. It can therefore run many times in the life of one pop-up.
void PanelCasino::formatTxtInfo() {
    const Rules::DrawConfig draws = tables().draws();
    if (isCoin()) {
        mNum_one = draws.coinPrice();
        mNum_ten = draws.coinPriceForTen();
        setTxtInfo($userData()[PlayerRecord::coin].number(), kCoinBalance);
        // The guide moves on at each refresh of the gem pop-up, once the balance line is in place.
        guide().nextGuideStep();
    } else {
        mNum_one = draws.scorePrice();
        mNum_ten = draws.scorePriceForTen();
        setTxtInfo($userData()[PlayerRecord::score].number(), kScoreBalance);
    }
}

// The line is replaced rather than changed, because its width, and so its centred place, depends
// on the balance. It is a child of the panel and not of mBox, which is why setBoxUI has to dispose
// of it separately.
void PanelCasino::setTxtInfo(double balance, MessageId currency) {
    if (mTxt_coin) mTxt_coin->dispose();
    const char* icon = currency == kScoreBalance ? "UI_bg_jidian_0_0000" : "UI_money_coin_0_0000";
    auto line = make<QOZ_MutilTextFieldIcon>(getLanguageStr(currency), Value(balance).text(), icon);
    if (currency == kScoreBalance) line->setIconScale(kMarkerScale);
    line->setName("balance");
    line->setTouchable(false);
    mTxt_coin = add(line, {(_width - line->width()) / 2, mBalanceY});
}

// For gems only the wait counts: a countdown while it lasts, the marker once it is over. For
// friendship points the number of free draws used comes first: with none left the marker says so
// at once, otherwise the countdown is made and the wait is looked at below.
void PanelCasino::placeFree() {
    const bool countsDown = isCoin() ? checkWagerTime(kCoinKind) > 0 : isNormalFree();
    if (!countsDown) return showFreeMarker();
    mTime_a = setWagerTime(freeTick(mKind), mTime_a.get(), mKind, [this] { showFreeMarker(); });
    mTime_a->setName("countdown");
    mTime_a->setScale(kMarkerScale);
    mBtn_one->add(mTime_a, {(kBox.width - mTime_a->width()) / 2, kBox.height - kCountdownAbove});
    // Reached without a wait only for friendship points, when free draws are left and the next is
    // already due. The countdown just made is then hidden behind the marker.
    if (checkWagerTime(mKind) <= 0) showFreeMarker();
}

// Called when no wait is left or when no free draw is. Gems can count as free here without another
// look at the clock, because placeFree and the end of the countdown lead here only after the wait.
// The friendship count is read again.
void PanelCasino::showFreeMarker() {
    if (mTime_a) mTime_a->setVisible(false);
    if (mFree_a) mFree_a->dispose();
    const bool free = isCoin() || isNormalFree();
    auto marker = make<QOZ_IconText>(getLanguageStr(free ? kFreeNow : kFreeUsedUp), free ? 0x00FF33 : 0x666666);
    marker->setBgWidth(kMarkerWidth);
    if (!free && MainConfig::$isEnglish) marker->setFontSize(16);
    marker->setScale(kMarkerScale);
    marker->setName("free");
    marker->setTouchable(false);
    // The marker is scaled, so its width on the box is 200 * 0.7 = 140, and it starts at (260 -
    // 140) / 2 = 60.
    mFree_a = mBtn_one->add(marker, {(kBox.width - kMarkerWidth * kMarkerScale) / 2, kBox.height - kMarkerAbove});
    // A free draw hides the price. Once the free draws are used up, the price stays in view beside
    // the grey marker.
    mPlate_one->setVisible(!free);
    mPrice_one->setVisible(!free);
}

void PanelCasino::onBox(bool ten) {
    if (ten) return checkWager(kTen, false);
    // Worked out at the tap and not when the pop-up opened, so a wait that ended in the meantime
    // counts. Ten draws are never free.
    const bool due = checkWagerTime(mKind) <= 0 && (isCoin() || isNormalFree());
    checkWager(1, due);
}

// Each failed check opens its own notice and sends nothing. A free gem draw passes both checks by,
// while a free friendship draw still needs room in the bag. A full bag is reported before a short
// balance, and 50 heroes with room for 50 count as full.
void PanelCasino::checkWager(int times, bool free) {
    const Value& player = $userData();
    const int heroes = $userData_avatarNum();
    const bool full = heroes >= player[PlayerRecord::attrs][PlayerRecord::avatar_len].integer();
    const double price = times == 1 ? mNum_one : mNum_ten;
    if (isCoin()) {
        if (!free && full) return popAvatarLen();
        if (!free && player[PlayerRecord::coin].number() < price) return popErrorCoin(static_cast<int>(price));
    } else {
        if (full) return popAvatarLen();
        if (!free && player[PlayerRecord::score].number() < price) return popError(getLanguageStr(kNotEnoughScore));
    }
    // "avatar_len" carries the number of heroes held here, although the field of that name in the
    // player's attrs is the room for them. The request is also kept for the reply, since the cost
    // is worked out from it.
    const Value asked = Value::object({{"wager_type", isCoin() ? "coin" : "score"},
                                       {"times", times},
                                       {"avatar_len", heroes},
                                       {"free", free ? 1 : 0}});
    SendServiceAMFFun::send_user_wager_avatar(asked, RecordHalf::keeping(DrawCall::re_wager_avatar, asked),
                                              drawOn(this, &PanelCasino::closeOnReply));
}

void PanelCasino::setBoxUI() {
    if (mBox) mBox->dispose();
    if (mTxt_coin) mTxt_coin->dispose();
    // The countdown and the marker belonged to the old box, and the balance line has just been
    // disposed of. Clearing the pointers keeps formatTxtInfo below from disposing of the line a
    // second time.
    mTxt_coin = nullptr;
    mTime_a = nullptr;
    mFree_a = nullptr;
    DrawCall::TariffBox tariff = DrawCall::makeTariffBox(isCoin(), _width);
    const double top = formatVScaleY_center(kTariffY);
    mBox = add(tariff.box, {0, top});
    // Draws from the compact box are always paid for, even when a free one is due.
    tariff.one->onTap(this, [this] { checkWager(1, false); });
    tariff.ten->onTap(this, [this] { checkWager(kTen, false); });
    if (isCoin() && checkIsSale(CENTER_CASINO)) addSaleTag(mBox);
    // The box has no draw boxes to stand under, so the balance stands under its title.
    mBalanceY = top + tariff.height + kBalanceBelow;
    formatTxtInfo();
}

void PanelCasino::addSaleTag(Container* into) {
    Ref<Image> sale = createImage("UI_sale_bg_2_0000");
    sale->setTouchable(false);
    sale->setName("sale");
    into->add(sale, {(_width - sale->width()) / 2, kSaleTop});
}

// The screen table names only a type for each pop-up, so each kind has a class whose constructor
// takes no arguments.
class PanelCasinoA : public PanelCasino {
public:
    PanelCasinoA() : PanelCasino(kScoreKind) {}
};

class PanelCasinoB : public PanelCasino {
public:
    PanelCasinoB() : PanelCasino(kCoinKind) {}
};

// Only the gem pop-up is tied to an update event, which brings in the compact price box. The two
// free-draw events lead straight to free_wager and need no pop-up.
const ScreenTable kScreens{
    Screen::popUp<PanelCasinoA>(CENTER_CASINO_A)
        .subscribes(MainEvent::UPDATE_CASINO_FREE_A, [] { DrawCall::free_wager(false); }),
    Screen::popUp<PanelCasinoB>(CENTER_CASINO_B)
        .updatedBy(MainEvent::UPDATE_CASINO_B)
        .subscribes(MainEvent::UPDATE_CASINO_FREE_B, [] { DrawCall::free_wager(true); }),
};

}  // namespace

namespace DrawCall {

void free_wager(bool coin) {
    const Value asked = Value::object(
        {{"wager_type", coin ? "coin" : "score"}, {"times", 1}, {"avatar_len", $userData_avatarNum()}, {"free", 1}});
    // No screen half is given, as no screen asked for the draw, and the reply goes to re_wager
    // instead of re_wager_avatar.
    SendServiceAMFFun::send_user_wager_avatar(asked, RecordHalf::keeping(re_wager, asked));
}

}  // namespace DrawCall
