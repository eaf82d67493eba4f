// The medal exchange: heroes and equipment for the medals that gem draws earn, with the festival's and the
// rotation's offers first.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/sort.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/merge.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/prompts.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/ports/guide.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_list_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/controls/list.h"
#include "platform/scene/image.h"
#include "platform/scene/texture.h"
#include "rules/medal_exchange.h"
#include "rules/player_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Message ids for getLanguageStr. kPrice, kOldPrice, kTimeLeft, kVipTooLow, kAsk and kReceived are
// looked up with values to fill in, so their texts and the arguments passed below have to stay in
// step.
constexpr MessageId kTitle{20298}, kHeroesTab{20165}, kEquipTab{20006}, kMedalsHeld{90496};
constexpr MessageId kPrice{20302}, kOldPrice{20322}, kTimeLeft{20301}, kExchange{20459}, kNeedsVip{90388};
constexpr MessageId kTooFewMedals{90106}, kVipTooLow{90281}, kAsk{90125}, kReceived{90062};

constexpr std::string_view kHeroes = "avatar";
constexpr std::string_view kEquipment = "equip";
constexpr char kMedalIcon[] = "UI_exchange_icon_0_0000";
constexpr char kGuideTalk[] = "M8_1";

// Everything placed inside a row is measured from the row's own top left corner. The button, for
// example, ends at 450 + 130 = 580 of 600 across and at 64 + 52 = 116 of 130 down.
constexpr Size kRow{600, 130};
constexpr Point kIconCentre{66, 65};
constexpr Rect kName{130, 12, 300, 34};
constexpr Rect kButton{450, 64, 130, 52};
constexpr double kPriceY = 56;
constexpr double kTimeY = 92;
constexpr double kListTop = 150;
// Taken off the list's height in addList and used again in addMedalBar, so the medals held sit in
// a band that the list does not reach.
constexpr double kFootHeight = 64;
constexpr Point kTabCorner{30, 80};
constexpr double kBottomMenu = 121;
/// The sale seal, between the prices and the button, turned in degrees.
constexpr Point kSaleCentre{392, 76};
constexpr double kSaleTurn = -15;
/// How far the seal's points reach from its centre.
constexpr double kSaleReach = 44;
constexpr double kTimeSize = 16;

/// Where a price's words start within their label, which sets a lone text off from its own left edge.
double wordsLeft(const QOZ_MutilTextFieldIcon& label) {
    // Counts back from the right edge of the label's first child by the measured width of the
    // words. A child at x 0 that is 200 wide and holds 140 of words gives 60. Callers subtract the
    // result, so that the words and not the label begin at the wanted x.
    const DisplayObject* words = label.childAt(0);
    return words->x() + words->width() - label.text1_Width();
}

int equipmentCapacity() {
    // The limit on equipment held is the first entry of equip_config, read from the table on each
    // call.
    return $mConfig_simple["equip_config"][0].integer();
}

/// The second and third fields of "A_1001_5" or "E_1001_5".
std::string fieldOf(const std::string& id, int field) {
    // "A_1001_5" splits into A, 1001 and 5, so field 1 is "1001" and field 2 is "5". An id with
    // too few parts gives an empty string instead of a read past the end.
    const std::vector<std::string> parts = split(id, "_");
    return field < std::ssize(parts) ? parts[field] : std::string();
}

// Turns an offer into the row that the rest of the file reads by key: sortOn takes the sort_ keys,
// init and the price methods the figures, and exchange the kind, id, price and VIP level. A key
// renamed here has to be renamed there too. sort_3 is the number of the offer's source, so the
// order of the Source enum decides which group of offers comes first.
Value rowOf(const Rules::MedalOffer& offer, std::string_view kind) {
    return Value::object({{"status", kind == kHeroes},
                          {"indexID_s", kind},
                          {"id", offer.id},
                          {"medal", offer.price},
                          {"medal_old", offer.oldPrice},
                          {"status_vip", offer.vipLevel},
                          {"sort_1", fieldOf(offer.id, 2)},
                          {"sort_2", fieldOf(offer.id, 1)},
                          {"sort_3", static_cast<int>(offer.source)},
                          {"start_time", offer.start},
                          {"end_time", offer.end}});
}

/// What the tab lists, in its order. Equipment far above the player's VIP level is not offered, nor any that asks for
/// one while VIP is not shown; a festival's offers are.
std::vector<Value> offersOf(std::string_view kind) {
    const bool isEquip = kind == kEquipment;
    const int vip = getVipLv();
    std::vector<Value> rows;
    for (const Rules::MedalOffer& offer : Rules::medalOffers(tables(), kind, SendAndSelect::$systemTimer_nowSecond)) {
        const bool fromFestival = offer.source == Rules::MedalOffer::Source::festival;
        // At VIP 3 the limit is 5: equipment that asks for 5 is listed although exchange refuses
        // it until the level is reached, and equipment that asks for 6 is left out. Offers that
        // ask for no level pass even while VIP is not shown. Heroes are never filtered here.
        if (isEquip && !fromFestival && (offer.vipLevel > vip + 2 || (offer.vipLevel > 0 && !checkIOSvip()))) continue;
        rows.push_back(rowOf(offer, kind));
    }
    using enum SortOrder;
    if (isEquip) {
        // Later keys only settle ties of the earlier ones: source first, then the higher VIP
        // level, then the third and second fields of the id.
        sortOn(rows, {{"sort_3", SortAs::number, ascending},
                      {"status_vip", SortAs::number, descending},
                      {"sort_1", SortAs::text, descending},
                      {"sort_2", SortAs::number, ascending}});
    } else {
        // An old price above 0 marks a sale, so within one source the discounted heroes stand
        // above those without an old price, the dearest old price first.
        sortOn(rows, {{"sort_3", SortAs::number, ascending},
                      {"medal_old", SortAs::number, descending},
                      {"sort_1", SortAs::text, descending},
                      {"sort_2", SortAs::text, descending}});
    }
    return rows;
}

// Declared ahead because ItemExchange::exchange hands it to the request, while its body needs
// PanelExchange, which comes after the row class.
void storeExchange(const Value& reply, const std::string& kind, const Value& offer);

// One row of the list. init builds it from a rowOf value in two layers: the face, which flatten
// turns into a single picture, and the button, which stays live. A tap leads to exchange, which
// reads the same row again through data().
class ItemExchange : public ItemBase {
protected:
    void init(const Value& row) override;
    void layoutWH() override { setSize(kRow.width, kRow.height); }

private:
    void addPrice(Container& face, const Value& row);
    void addDiscount(Container& face, const Value& row);
    void flatten(Container& face);
    void exchange();

    // The award's texts, kept from init because exchange names the reward in its question long
    // after the view itself is gone.
    AwardText mAward;
};

void ItemExchange::init(const Value& row) {
    const std::string kind = row["indexID_s"].text();
    const AwardView view = getAwardByType(kind, row["id"], {.scale = 0.9, .list = list()});
    mAward = view;
    setName(row["id"].text());
    // Holds every piece but the button, so that flatten can take them all in one snapshot.
    Container* face = add<Container>();
    face->setName("face");
    face->add(createScale9Image("UI_bg_9slice_5_0000", kRow.width, kRow.height, {30, 20, 50, 30}), {})
        ->setTouchable(false);
    // The view may come without a picture; the row is then built with that place left empty.
    if (view.ui) face->add(view.ui, {})->centerAt(kIconCentre);
    face->add(GlobalTextStyle::getBitmapText(kName.width, kName.height, view.baseName, 22, 0xFFCC66),
              {kName.x, kName.y});

    const int vipLevel = row["status_vip"].integer();
    // The required level is marked only where VIP is shown, the same condition that offersOf puts
    // on equipment that asks for a level.
    if (vipLevel > 0 && checkIOSvip()) {
        auto* needs = face->add(createTextField(90, 28, getLanguageStr(kNeedsVip), {}, 18, 0xFFFFFF), {kButton.x, 14});
        needs->setTouchable(false);
        Ref<Image> badge = getVipImg(vipLevel);
        badge->setScale(0.6);
        face->add(badge, {kButton.x + 110, 28});
    }
    // A single choice between two layouts that share the same place: an old price of 0 gives the
    // plain price line, one above 0 the struck-out price with the seal and the time left.
    row["medal_old"].number() > 0 ? addDiscount(*face, row) : addPrice(*face, row);
    // Has to follow the last addition to the face. A piece added later would be missing from the
    // snapshot and, with the face at alpha 0, would not be seen at all.
    flatten(*face);

    auto* button = add(make<QOZ_Scale9Button>(getLanguageStr(kExchange), static_cast<int>(kButton.width),
                                              static_cast<int>(kButton.height), QOZ_Scale9Button::BUTTON_SMALL),
                       {kButton.x, kButton.y});
    button->setName("exchange");
    button->onTap(this, &ItemExchange::exchange);
}

/// The row stays as it was built until the list is built again, so its pictures and words are drawn as one picture.
/// The pieces stay, undrawn, where they were: the card or picture under it still takes its touch.
void ItemExchange::flatten(Container& face) {
    // The bounds need not start at 0,0, since pieces such as the turned seal are free to reach
    // past the others. The drawing is therefore placed at the area's own corner, which lays it
    // exactly over the pieces. On a stage scaled to 0.8 the snapshot is still taken at 1, and at
    // 1.5 it is taken at 1.5.
    const Rect area = face.localBounds();
    // As many pixels as the screen gives it, so that its words stay sharp.
    auto drawing = make<Image>(Texture::snapshot(face, area, std::max(1.0, $mStage$Scene_w)));
    drawing->setName("drawing");
    drawing->setTouchable(false);
    // Before the button, which is drawn on its own.
    add(drawing, {area.x, area.y});
    face.setAlpha(0);
}

void ItemExchange::addPrice(Container& face, const Value& row) {
    auto line = make<QOZ_MutilTextFieldIcon>(getLanguageStr(kPrice, row["medal"]), "", kMedalIcon);
    line->setIconScale(0.6);
    line->setName("price");
    // If the words start 12 into the label, the label goes to 130 - 12 = 118 and the words begin
    // at 130, in line with the name above.
    face.add(line, {kName.x - wordsLeft(*line), kPriceY});
}

void ItemExchange::addDiscount(Container& face, const Value& row) {
    auto old = make<QOZ_MutilTextFieldIcon>(getLanguageStr(kOldPrice, row["medal_old"]), "", kMedalIcon, 0xBBBBBB);
    old->setIconScale(0.45);
    old->setName("oldPrice");
    // The words start under the name, and the bar that strikes them through is as wide as they are and no wider.
    auto* placed = face.add(old, {kName.x - wordsLeft(*old), kPriceY});
    auto* bar = face.add(createScale9Image("UI_bg_vip_buy_3_0000", old->text1_Width(), 3, {2, 1, 36, 2}), {});
    bar->setName("strike");
    // Half of the label's height below its top, so the bar crosses the words whatever height the
    // label turns out to have.
    bar->setPosition(kName.x, kPriceY + placed->height() / 2);
    bar->setTouchable(false);

    // The seal and its figure are laid out around this container's origin. Rotation then turns
    // both about the seal's middle, and setPosition puts that middle on kSaleCentre.
    Container* sale = face.add<Container>();
    sale->setName("sale");
    sale->setTouchable(false);
    Ref<Image> seal = createImage("UI_exchange_sale_0000");
    sale->add(seal, {-seal->width() / 2, -seal->height() / 2});
    auto price = createTextField(seal->width(), 36, Value(row["medal"]).text(), {}, 26, 0xFFFFFF, true);
    price->setFilter(getShadowFilters());
    // Half of the field's height of 36, which centres the figure on the origin as the seal is.
    sale->add(price, {-seal->width() / 2, -18});
    // setRotation takes radians: -15 degrees become about -0.262.
    sale->setRotation(kSaleTurn * std::numbers::pi / 180);
    sale->setPosition(kSaleCentre);

    // The source tells how to read end_time. For a festival it is a moment, so an end at 1,000,600
    // with the clock at 1,000,000 leaves 600 seconds; for the other sources it is already the
    // seconds left. The figure is worked out once, when the row is built.
    const bool fromFestival = row["sort_3"].integer() == static_cast<int>(Rules::MedalOffer::Source::festival);
    const double left =
        fromFestival ? row["end_time"].number() - SendAndSelect::$systemTimer_nowSecond : row["end_time"].number();
    // The time left stops short of the seal.
    auto time = createTextField(kSaleCentre.x - kSaleReach - kName.x, 26,
                                getLanguageStr(kTimeLeft, Tools::timeFormatToDate(left)), {}, kTimeSize, 0x8B1A1A);
    time->setHAlign(HAlign::left);
    time->setName("timeLeft");
    face.add(time, {kName.x, kTimeY});
}

// Refuses what can be told from the player's record before anything is sent: too few medals first,
// then for equipment the VIP level and a full bag, and for heroes a full roster. Only the first
// failing check shows its message.
void ItemExchange::exchange() {
    const Value row = data();
    const double price = row["medal"].number();
    const Value& player = $userData();
    // Holding exactly the price is enough: 100 medals buy an offer of 100.
    if (player[PlayerRecord::medal].number() < price) return popError(getLanguageStr(kTooFewMedals));
    if (row["indexID_s"].text() == kEquipment) {
        const int needs = row["status_vip"].integer();
        if (getVipLv() < needs) return popError(getLanguageStr(kVipTooLow, needs));
        // One place must be free, so a bag with 50 of 50 places used is refused.
        if (player[PlayerRecord::my_equips].size() >= equipmentCapacity()) return popEquipFull();
    } else if ($userData_avatarNum() >= player[PlayerRecord::attrs][PlayerRecord::avatar_len].integer()) {
        return popAvatarLen();
    }
    // Captures by value, because the request goes out only after the question is answered, when
    // this call has long returned and the row may have been rebuilt. "medal" carries what the
    // player held when the question was made and "need_medal" the price. The kind and id are bound
    // to the handler and reach storeExchange as its second and third arguments.
    const auto send = [row, medals = player[PlayerRecord::medal]] {
        SendServiceAMFFun::send_user_medal_exchange(
            Value::object({{"exch_type", row["indexID_s"]},
                           {"exch_id", row["id"]},
                           {"medal", medals},
                           {"need_medal", row["medal"]}}),
            RecordHalf::keeping(storeExchange, row["indexID_s"].text(), row["id"]));
    };
    const std::string ask =
        Tools::formatLineX(getLanguageStr(kAsk, price, trim(mAward.baseName)), GlobalTextStyle::COLOR_W_W_Y_G);
    popAlert("", ask, askTo(send));
}

// The panel with its two tabs. Both the tab bar and storeExchange go through update, and addList
// then fills the list for whichever tab is selected at that moment.
class PanelExchange : public PanelListBase {
public:
    // Public because storeExchange calls it on the open panel after a purchase.
    void update() override { PanelCenterMainAvatar::update(); }

private:
    void initializeHandler() override;
    void addList() override;
    void addMedalBar();
    // Falls back to heroes while there is no tab bar yet, so it may be called at any stage of the
    // panel's setting up. Index 1 has to stay the equipment tab in the order given to
    // setSmallTabBar.
    std::string_view kind() const { return mTabBar && mTabBar->selectedIndex() == 1 ? kEquipment : kHeroes; }

    // Null until the first addMedalBar; afterwards the bar now on the panel, replaced on each
    // refill.
    DisplayObject* mMedalBar = nullptr;
};

void PanelExchange::initializeHandler() {
    setPopPanelBg(getLanguageStr(kTitle), {.height = $center_height_curr - kBottomMenu});
    setSmallTabBar(
        {{getLanguageStr(kHeroesTab), 0}, {getLanguageStr(kEquipTab), 1}}, [this] { update(); },
        [this] {
            // The configuration picks the opening tab: a medal_fun of 1 opens on equipment. At 0
            // or below the heroes' tab stays selected, and update is called directly to fill the
            // list.
            const int first = $mConfig_simple["medal_fun"].integer();
            first > 0 ? mTabBar->setSelectedIndex(first) : update();
        },
        {116, 55})
        ->setPosition(kTabCorner);
}

void PanelExchange::addList() {
    mList->setLayout(ListLayout::vertical(8, {.top = 6, .bottom = 10}));
    mList->setY(kListTop);
    // In a panel 800 high the list gets 800 - 150 - 64 = 586.
    mList->setHeight(_height - kListTop - kFootHeight);
    // The offers are gathered afresh on each fill, so those that have begun or ended since the
    // last one are taken into account.
    setListTimer(offersOf(kind()), rowsOf<ItemExchange>(), false);
    addMedalBar();
    // Comes last, when the list and the medal bar are in place.
    guide().checkGuide(kGuideTalk);
}

void PanelExchange::addMedalBar() {
    // addList runs again on each refill; without this the new count would be drawn over the old
    // one.
    if (mMedalBar) mMedalBar->dispose();
    auto bar =
        make<QOZ_MutilTextFieldIcon>(getLanguageStr(kMedalsHeld), $userData()[PlayerRecord::medal].text(), kMedalIcon);
    bar->setIconScale(0.7);
    bar->setName("medals");
    // Centred by the bar's own width, so the icon's scale has to be set before this.
    mMedalBar = add(bar, {(_width - bar->width()) / 2, _height - kFootHeight + 14});
}

/// The reply gives the medals left and the bag of what was bought, whole; the offer is the one asked for, whatever the
/// reply's echo says. A field that a spoilt reply leaves out or gives as another kind keeps the record's.
void storeExchange(const Value& reply, const std::string& kind, const Value& offer) {
    SoundManager::getOnlyExample().playSound("sound05");
    const Value data = reply["data"];
    const std::string_view bag = kind == kEquipment ? std::string_view(PlayerRecord::my_equips) : PlayerRecord::avatars;
    // Only the medals and the bag that this purchase fills are taken over. This comes before the
    // update below, because the medal bar and the checks in exchange read the player's record.
    storeFields(data, {PlayerRecord::medal, bag});
    const AwardText award = describeAward(kind, offer);
    popAward({.type = kind, .msg = getLanguageStr(kReceived, award.msg), .item = offer, .addMsg = false});
    // With the panel closed in the meantime there is nothing to redraw, and the stored record is
    // what the next opening shows.
    if (auto* shown = openPanel<PanelExchange>(GlobalConstUIName::CENTER_EXCHANGE)) shown->update();
}

// Nothing else here refers to this table: it ties the screen id to the panel, and the openPanel
// call above asks by the same id.
const ScreenTable kScreens{Screen::popUp<PanelExchange>(GlobalConstUIName::CENTER_EXCHANGE)};

}  // namespace
