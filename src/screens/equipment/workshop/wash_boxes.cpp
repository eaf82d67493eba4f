/*
 * Draws the two boxes of the washing screen: the balances with the ways to pay, and a piece's
 * secondary attributes with the changes that a wash brings. Both are built whole in their
 * constructors and have no method to update themselves, so a new choice or result needs a new box.
 * A tap on a way to pay leaves the box as the event kTapped with its WashPayment; moving the dot
 * is left to the listener.
 */
#include "screens/equipment/workshop/wash_boxes.h"

#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/ui/equipment/equip_views.h"
#include "game/ui/game.h"
#include "screens/equipment/common/controls.h"

using namespace EquipControls;
using namespace EquipViews;
using namespace GlobalConstUIName;
using GlobalFunction::createImage;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kPayWith{20313}, kMarkBalance{90443}, kCoinBalance{90671};
constexpr MessageId kMarks{20272}, kCoins{20149}, kOnce{90563}, kTenTimes{90564};
constexpr MessageId kRules[] = {90109, 90110, 90111, 90112, 90522, 90523};

// The order fixes place and name: even indexes, paid in marks, fill the left column and odd ones,
// paid in coin, the right; the first row washes once, the second ten times.
constexpr WashPayment kPayments[] = {{false, 1}, {true, 1}, {false, 10}, {true, 10}};

constexpr double kMargin = 22;
constexpr double kColumnStep = 280;
constexpr Color kGood = 0x00CC33, kBad = 0xFF0000;

void popRules() {
    // An open pop-up keeps the rules back, so repeated taps don't stack alerts.
    if (game().isPopUp_Open()) return;
    std::vector<std::string> rules;
    for (const MessageId rule : kRules) {
        rules.push_back(Tools::formatLineX(getLanguageStr(rule), GlobalTextStyle::COLOR_W_W_Y_G, 20));
    }
    GlobalFunction::popAlert("", join(rules, "<br><br>"));
}

}  // namespace

WashPaymentBox::WashPaymentBox(const Equip& piece, std::optional<WashPayment> chosen) {
    addChild(makeDarkPlate(kSize));
    add(makeWords(getLanguageStr(kPayWith), 20, kGold), {kMargin, 14});
    // One currency name serves three times: "mark" is the key of the balance, part of the icon
    // "UI_money_mark_0_0000" and part of the label's name "_mark_txt_".
    const auto addBalance = [this](const char* currency, const std::string& label, double x) {
        add(make<QOZ_MutilTextFieldIcon>(label, GlobalData::$userData()[currency].text(),
                                         concat("UI_money_", currency, "_0_0000"), kWhite, kWhite, 18),
            {x, 13})
            ->setName(concat("_", currency, "_txt_"));
    };
    addBalance("mark", GlobalLanguageStr::getStr(kMarkBalance), 150);
    addBalance("coin", getLanguageStr(kCoinBalance), 355);
    for (int index = 0; index < std::ssize(kPayments); ++index) addRadio(index, piece, chosen);

    if (GlobalFunction::checkIsSale(EQUIP_FUN_WASH)) {
        add(createImage("UI_sale_bg_2_0000"), {})->centerAt({kSize.width - 18, 12});
    }
}

void WashPaymentBox::addRadio(int index, const Equip& piece, std::optional<WashPayment> chosen) {
    constexpr Size kRadio{260, 52};
    const WashPayment payment = kPayments[index];
    const std::string label = concat(payment.priceFor(piece), " ", getLanguageStr(payment.withCoin ? kCoins : kMarks),
                                     getLanguageStr(payment.times == 1 ? kOnce : kTenTimes));

    // index / 2 is whole-number division and picks the row: index 3 lands at x = 22 + 280 = 302
    // and y = 58 + 52 = 110.
    Container* radio = add(make<Container>(), {kMargin + index % 2 * kColumnStep, 58 + index / 2 * kRadio.height});
    radio->setName(concat("pay", index));
    // The clear quad gives the radio its full 260 by 52 area, gaps between dot and words included.
    radio->add<Quad>(kRadio.width, kRadio.height, 0, 0);
    // An empty `chosen` equals no payment, so then no radio is drawn as chosen.
    Image* dot = radio->add(createImage(chosen == payment ? UI_EQUIP_RADIO_0_ : UI_EQUIP_RADIO_1_), {0, 4});
    if (chosen == payment) dot->setName("chosen");
    radio->add(makeLine(label, kRadio.width - dot->width(), 20, kWhite), {dot->width() + 4, 9});
    radio->onTouchEnded(this, [this, payment] { dispatch(kTapped, payment); });
    if (index == 0) mFirstRadio = dot;
}

WashAttributeBox::WashAttributeBox(const Equip& piece, const Value& changes) {
    setName("attributes");
    addChild(makeDarkPlate(kSize));
    onTouchEnded(this, popRules);

    int row = 0, allChanges = 0, uncarriedChanges = 0;
    // Carried attributes get a row each on the left; the others count only towards the two sums.
    for (const EquipTexts::Secondary& attribute : EquipTexts::allSecondaries(piece)) {
        const int change = changes[attribute.key].integer();
        allChanges += change;
        if (attribute.isCarried) {
            addCell(0, row++, concat(attribute.name, " +", attribute.value), change, change > 0);
        } else {
            uncarriedChanges += change;
        }
    }
    const EquipTexts::Attribute potential = EquipTexts::potential(piece);
    const EquipTexts::Attribute uncarried = EquipTexts::uncarriedSum(piece);
    while (row < 2) addCell(0, row++, uncarried.name + " +0", 0, true);
    // The wide colon belongs to Chinese; in English it leaves a gap before the figure.
    const char* colon = MainConfig::$isEnglish ? ": " : "：";
    // Net gains are taken from the potential: changes of +5 and -2 show -3 here, in red. A net
    // loss is cut to 0, and addCell then draws no figure.
    addCell(1, 0, concat(potential.name, colon, potential.value), -std::max(allChanges, 0), false);
    // Here the colours turn round: a falling uncarried sum is the good outcome and shows green.
    addCell(1, 1, concat(uncarried.name, colon, uncarried.value), uncarriedChanges, uncarriedChanges < 0);
}

void WashAttributeBox::addCell(int column, int row, const std::string& text, int change, bool isGood) {
    const TextField* cell = add(makeWords(text, 22, kWhite), {kMargin + column * kColumnStep, 18.0 + row * 40});
    if (change == 0) return;
    // A negative number brings its own minus, so just a gain needs a sign put before it.
    add(makeWords(concat(change > 0 ? "+" : "", change), 22, isGood ? kGood : kBad),
        {cell->bounds().right() + 8, cell->y()})
        ->setName(concat("change", column, row));
}
