/*
 * Draws one offer of the shop as a card and carries its purchase through. The offer is unpacked
 * once into members, which the price button, the purse check and the question then read. A tap is
 * answered by a message if the purse is short, otherwise by a question that holds the request to
 * send. The reply goes to a free function, which merges the user data, shows the award and tells
 * the screens through an event, so it needs nothing from the card.
 */
#include "screens/equipment/souls/item_soul_shop.h"

#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/purchases.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ui/equipment/equip_views.h"
#include "net/operations.h"
#include "rules/souls.h"
#include "screens/equipment/common/controls.h"

using namespace EquipControls;
using namespace EquipViews;
using namespace GlobalData;
using GlobalFunction::createImage;
using GlobalLanguageStr::getLanguageStr;
using Rules::SoulKind;

namespace {

constexpr MessageId kPriceCaption{90583}, kBought{90646}, kGoldName{20162}, kCoinName{20149}, kYouBought{97515};
constexpr MessageId kBuySouls{90592}, kBuyCards{90654}, kBuyAmount{90653};

constexpr Point kGoodsCentre{54, 67};
constexpr double kCardScale = 0.8;
/// High enough for two lines.
constexpr Rect kName{100, 6, 175, 60};
constexpr Rect kButton{154, 68, 120, 48};

/// A hero or a piece, or its souls.
bool isCard(std::string_view type) {
    // Only the start of the type is compared, so longer types with the same beginning count too.
    return type.starts_with("avatar") || type.starts_with("equip");
}

// The award and the goods come as arguments, as they were when the player tapped, because the row
// may hold another offer by the time of the reply. The user data is merged before the event goes
// out: the soul screen counts souls from it when it redraws.
void storePurchase(const Value& reply, const AwardText& award, const Value& goods) {
    playSound("combatWin");
    GlobalFunction::update_UserData(reply["data"]);
    GlobalFunction::popAward(
        {.type = award.type, .msg = getLanguageStr(kYouBought, award.msg), .item = goods, .addMsg = false});
    const Value params = reply["params"];
    // The tier and the time come from the request's parameters and tell listeners which stock was
    // bought from. The shop ignores the event when either differs from what it shows.
    $mEventDispatcher->dispatch(
        MainEvent::UPDATE_SOULSHOP_LIST,
        Value::object({{"b", reply["data"]["b"]}, {"s_type", params["s_type"]}, {"time", params["time"]}}));
}

}  // namespace

void ItemSoulShop::init(const Value& offer) {
    // Each map has a single entry, so its key and value can be read as a pair: a "pay" of {"gold":
    // 50} gives the currency "gold" and the price 50.
    const auto [type, goods] = Tools::getObjectKeyValue(offer["data"]);
    const auto [currency, price] = Tools::getObjectKeyValue(offer["pay"]);
    const AwardView view =
        GlobalFunction::getAwardByType(type, goods, {.scale = isCard(type) ? kCardScale : 1, .list = list()});
    mAward = view;
    mGoods = goods;
    mCurrency = currency;
    mPrice = price.integer();

    setName(concat("good", offer["index"]));
    addChild(makeDarkPlate(kSize));
    add(view.ui, {})->centerAt(kGoodsCentre);
    add(GlobalTextStyle::getBitmapText(kName.width, kName.height, mAward.baseName, 20, kGold), {kName.x, kName.y});
    offer["isBought"] ? addBoughtMark() : addBuyButton();
}

void ItemSoulShop::addBuyButton() {
    // The caption may be as wide as the gap between the name's left edge and the button, 154 - 100
    // = 54.
    add(makeLine(getLanguageStr(kPriceCaption), kButton.x - kName.x, 18, kWhite), {kName.x, kButton.y + 8});
    // The blanks leave room for the icon.
    auto* button = add(make<QOZ_Scale9Button>("\u3000\u3000" + Tools::formateNum(mPrice), cutToInt(kButton.width),
                                              cutToInt(kButton.height), QOZ_Scale9Button::BUTTON_SMALL),
                       {kButton.x, kButton.y});
    button->setName("buy");
    button->label()->setFontSize(20);
    button->onTap(this, &ItemSoulShop::btn_Triggered);
    // Every currency but "gold" gets the coin picture, and the question names the currency by the
    // same test.
    button->add(createImage(mCurrency == "gold" ? "UI_money_gold_0_0000" : "UI_money_coin_0_0000"), {8, 7});
}

void ItemSoulShop::addBoughtMark() {
    const TextField* mark = add(makeWords(getLanguageStr(kBought), 22, 0x62CD62), {kName.x + 30, kButton.y + 4});
    add(createImage("UI_select_0_0000"), {mark->bounds().right() + 4, kButton.y + 8});
}

// True means that the tap has been answered with a message and must go no further. A balance equal
// to the price is enough. Currencies other than coin and gold are not compared here and give
// false.
bool ItemSoulShop::refuseIfShort() const {
    if ((mCurrency != "coin" && mCurrency != "gold") || $userData()[mCurrency].number() >= mPrice) return false;
    mCurrency == "coin" ? GlobalFunction::popErrorCoin(mPrice) : popNotEnoughGold();
    return true;
}

std::string ItemSoulShop::question() const {
    const std::string price = Tools::formateNum(mPrice);
    const std::string currency = getLanguageStr(mCurrency == "gold" ? kGoldName : kCoinName);
    const std::string_view name = trim(mAward.baseName);
    // Souls are told by their award type, which equals the table name of their kind. The only key
    // of the goods is then the id whose set is looked up, so that the question can show how many
    // are held and needed.
    for (const SoulKind kind : {SoulKind::hero, SoulKind::piece}) {
        if (mAward.type != Rules::soulTable(kind)) continue;
        const Rules::SoulSet set = Rules::soulSet(tables(), $userData(), kind, Tools::getObjectKeyValue(mGoods).first);
        return Tools::formatLineX(
            getLanguageStr(kBuySouls, price, currency, mAward.num, name, set.held, set.needed.value_or(0)),
            {kWhite, 0x999999, kGold, kWhite}, MainConfig::$isEA ? 25 : 21);
    }
    // Souls have returned from the loop by now. A whole hero or piece is counted with a plain
    // number, while other goods get their amount formatted.
    const std::string text = isCard(mAward.type)
                                 ? getLanguageStr(kBuyCards, price, currency, mAward.num, name)
                                 : getLanguageStr(kBuyAmount, price, currency, Tools::formateNum(mAward.num), name);
    return Tools::formatLineX(text, GlobalTextStyle::COLOR_W_W_Y_W);
}

void ItemSoulShop::btn_Triggered() {
    // The scroll test comes first, so that a finger moving the list opens neither the message nor
    // the question.
    if (isListScrolling() || refuseIfShort()) return;
    // The row may show another good by the time the player agrees.
    const auto buy = [offer = data(), award = mAward, goods = mGoods] {
        SendServiceAMFFun::send_user_mystery_shop_buy(
            Value::object({{"s_type", offer["s_type"]}, {"index", offer["index"]}, {"time", offer["time"]}}),
            RecordHalf::keeping(storePurchase, award, goods));
    };
    GlobalFunction::popAlert("", question(), GlobalFunction::askTo(buy));
}
