/*
 * Sells energy, hero slots and friend slots for coins, and sends players who are short of coins to
 * the payment pop-up. A purchase runs from a question, through a server request, to a reply
 * handler that updates the player's record and then books the price through `charge`. Booking may
 * yield a notice, which `check_vip_gotoShop` shows with a way to pay more. Prices and limits come
 * from the config tables and the current record, so the order of reading and storing matters in
 * the reply handlers.
 */
#include "game/global/purchases.h"

#include "core/numbers.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/energy.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/merge.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/screen_shortcuts.h"
#include "game/global/selections.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/vip.h"
#include "game/ports/top_bar.h"
#include "game/ui/router.h"
#include "net/operations.h"
#include "rules/levels.h"
#include "rules/player_record.h"

namespace GlobalFunction {

namespace {

using GlobalData::$userData;
using GlobalData::tables;
using GlobalLanguageStr::getLanguageStr;

constexpr MessageId kTopUpForCoin{90051}, kTooLittleCoin{90059}, kTopUpForVip{90121}, kGotIt{20121}, kTopUp{20224};
constexpr MessageId kNotice{90010}, kEnergyTitle{20095}, kEnergyOffer{90002};
constexpr MessageId kRefillOffer{90088}, kFragmentEnergy{90670}, kNoRefillsLeft{10075}, kAlreadyFull{10135};
constexpr MessageId kBagFullTitle{90015}, kBagFull{90030}, kFeed{20308}, kSell{20309}, kExpand{20129};
constexpr MessageId kHeroSlotsTitle{20096}, kHeroSlotsOffer{90004}, kHeroSlotsAtCeiling{90005};
constexpr MessageId kFriendSlotsOffer{90006}, kFriendSlotsAtCeiling{90007};

constexpr char kShopHero[] = "A_2009_5";
constexpr int kShopPayTab = 1;
constexpr Palette kVipNoticeColors{0xFFFFFF, 0xFFFFFF, 0xFFFF00, 0x00FF00};

// The tab is chosen before the pop-up is opened.
void openPayment() {
    GlobalData::$shopHubTab = kShopPayTab;
    showPopUp(GlobalConstUIName::CENTER_PVP_PAY);
}

bool canAfford(int price) {
    return $userData()[PlayerRecord::coin].integer() >= price;
}

void charge(int price) {
    // `payCoinVip` returns the text to show; an empty one ends in `check_vip_gotoShop` without a
    // dialog.
    check_vip_gotoShop(payCoinVip(price));
}

/// The reply gives the energy and the coins after the refill. A field that a spoilt reply leaves out or gives as
/// another kind keeps the record's, and coins of no number are taken to have paid the refill's price.
void storeEnergyRefill(const Value& reply) {
    const Value data = reply["data"];
    const Value player = $userData();
    // Worked out before the fields below are stored, because the offer depends on the record and
    // the refill count is among those fields.
    const int price = Rules::campaignEnergyOffer(tables(), player).price;
    // The reply has its own name for this field, so the key differs from the record's.
    storeField(PlayerRecord::energy_extra, data["attr_energy_extra"]);
    storeField(PlayerRecord::energy_times, data[PlayerRecord::energy_times]);
    storeField(PlayerRecord::energy, data[PlayerRecord::energy]);
    topBar().updateEn();

    // The server may hold more than the client knew of, such as a payment not yet fetched.
    const Value coin = data[PlayerRecord::coin];
    const bool given = PlayerRecord::fitsField(PlayerRecord::coin, coin);
    // With 500 coins on record and 450 in the reply, 50 were spent; with 700 in the reply the
    // result is -200, a gain. The subtraction is done in doubles so that it cannot overflow an
    // int, and is cut to one afterwards.
    const int spent =
        given ? cutToInt(static_cast<double>(player[PlayerRecord::coin].integer()) - coin.integer()) : price;
    if (spent > 0) {
        charge(spent);
    } else {
        // A gain or no change is not a purchase, so it goes past `charge` and its notice. For -200
        // the bar is given 200.
        topBar().updateCoin(-spent);
    }
}

void buyFragmentEnergy(int price, const Detached<>& bought) {
    // The price is the one the player agreed to, kept until the reply, as the offer may have moved
    // on by then.
    SendServiceAMFFun::send_user_full_fragment_energy(
        {}, RecordHalf::keeping(
                [](const Value& reply, int cost, const Detached<>& then) {
                    const Value data = reply["data"];
                    storeField(PlayerRecord::fragment_energy_extra, data["attr_fragment_energy_extra"]);
                    storeField(PlayerRecord::fragment_energy_times, data[PlayerRecord::fragment_energy_times]);
                    storeField(PlayerRecord::fragment_energy, data[PlayerRecord::fragment_energy]);
                    topBar().updateFragmentEn();
                    // The caller's follow-up runs before `charge`, so a notice that the payment
                    // brings up comes after it.
                    then();
                    charge(cost);
                },
                price, bought));
}

/// `size` names both the request's parameter and the member of "attrs".
void buySlots(const Operation& operation, const char* size, const Rules::SlotsConfig& slots) {
    // The request carries the present size, and the reply's content is not read: the record grows
    // by the configured step, say from 50 to 55 for a step of 5. Name, step and price are kept as
    // copies because `slots` is only a reference and need not last until the reply.
    operation(Value::object({{size, $userData()[PlayerRecord::attrs][size]}}),
              RecordHalf::keeping(
                  [](const Value&, const std::string& member, int perPurchase, int price) {
                      $userData()[PlayerRecord::attrs].add(member, perPurchase);
                      charge(price);
                  },
                  std::string(size), slots.perPurchase(), slots.price()));
}

void offerSlots(std::string title, MessageId offer, const Rules::SlotsConfig& slots, int owned, int ceiling,
                void (*buy)()) {
    // Coins are checked when the player agrees, not when the question opens, since the balance can
    // change in between. `buy` is a plain function pointer, so it cannot carry state and reads
    // what it needs itself.
    popQuestion(std::move(title), getLanguageStr(offer, slots.perPurchase(), slots.price(), owned, ceiling),
                askTo([price = slots.price(), buy] { canAfford(price) ? buy() : popErrorCoin(price); }));
}

void offerHeroSlots() {
    const int owned = $userData()[PlayerRecord::attrs][PlayerRecord::avatar_len].integer();
    // The ceiling for heroes depends on the player's record, while that for friends comes from the
    // config alone. At the ceiling an error replaces the offer.
    const int ceiling = Rules::heroSlotsCeiling(tables(), $userData());
    if (owned >= ceiling) return popError(getLanguageStr(kHeroSlotsAtCeiling));
    offerSlots(getLanguageStr(kHeroSlotsTitle), kHeroSlotsOffer, tables().heroSlots(), owned, ceiling,
               service_avatarNum);
}

}  // namespace

void popErrorCoin(int price) {
    // Where payment is not possible, the player is only told the price and gets no button that
    // leads to the shop.
    if (!MainConfig::$canPay) return popError(getLanguageStr(kTooLittleCoin, price));
    DialogOptions options = askTo(openPayment);
    options.aid = kShopHero;
    popQuestion("", getLanguageStr(kTopUpForCoin, price), std::move(options));
}

// Always leads to the payment pop-up, and leaves the chosen shop tab as it is, unlike
// `openPayment`.
void popCoinTopUp(int price) {
    popAlert(getLanguageStr(kNotice),
             Tools::formatLineX(getLanguageStr(kTopUpForCoin, price), GlobalTextStyle::COLOR_W_Y_Y_G),
             DialogOptions{.ok = DialogButton{[] { showPopUp(GlobalConstUIName::CENTER_PVP_PAY); }},
                           .no = DialogButton{},
                           .aid = kShopHero});
}

void popBuyVIP(std::function<void()> agreed) {
    if (!MainConfig::$canPay) return openPayment();
    // An empty `agreed` is replaced by opening the payment pop-up, so the yes button always has an
    // action.
    popQuestion("", getLanguageStr(kTopUpForVip), askTo(agreed ? std::move(agreed) : openPayment));
}

void check_vip_gotoShop(std::string_view text) {
    if (text.empty()) return;
    // The buttons are turned round: `ok` just closes the notice, and `no` is the one that leads to
    // payment.
    popAlert("", Tools::formatLineX(text, kVipNoticeColors),
             DialogOptions{.ok = DialogButton{{}, getLanguageStr(kGotIt)},
                           .no = DialogButton{openPayment, getLanguageStr(kTopUp)}});
}

void popEnergy() {
    // Used for the message only. `storeEnergyRefill` works the price out again from the record
    // when the reply arrives.
    const Rules::RefillOffer offer = Rules::campaignEnergyOffer(tables(), $userData());
    popQuestion(getLanguageStr(kEnergyTitle), getLanguageStr(kEnergyOffer, offer.price, offer.allowed, offer.left),
                askTo(service_energy));
}

void service_energy() {
    SendServiceAMFFun::send_user_full_energy({}, storeEnergyRefill);
}

void sevice_pvp_buy(std::string title, Detached<> bought) {
    const Rules::RefillOffer offer = Rules::fragmentEnergyOffer(tables(), $userData());
    const Rules::EnergyState state = getFragmentPower();
    // The refusals come in a fixed order, with no refills left first, then full energy, then too
    // few coins, and only the first that applies is shown. `bought` is not called for any of them;
    // it runs from the reply handler.
    if (offer.left <= 0) return popError(getLanguageStr(kNoRefillsLeft));
    if (state.energy >= state.max) return popError(getLanguageStr(kAlreadyFull));
    if (!canAfford(offer.price)) return popErrorCoin(offer.price);
    popQuestion(std::move(title),
                getLanguageStr(kRefillOffer, getLanguageStr(kFragmentEnergy), offer.price, offer.allowed, offer.left),
                askTo([price = offer.price, bought = std::move(bought)] { buyFragmentEnergy(price, bought); }));
}

// Both other choices make room by using up heroes, while `no` goes on to a second dialog that
// sells slots.
void popAvatarLen() {
    using namespace ScreenShortcuts;
    popAlert(getLanguageStr(kBagFullTitle), getLanguageStr(kBagFull),
             DialogOptions{.ok = DialogButton{[] { openHeroes(HeroTab::feed); }, getLanguageStr(kFeed)},
                           .no = DialogButton{offerHeroSlots, getLanguageStr(kExpand)},
                           .append = DialogButton{[] { openHeroes(HeroTab::sell); }, getLanguageStr(kSell)}});
}

void service_avatarNum() {
    buySlots(SendServiceAMFFun::send_user_expand_avatar_num, "avatar_len", tables().heroSlots());
}

bool checkFirendsLen() {
    const int owned = $userData()[PlayerRecord::attrs][PlayerRecord::friend_len].integer();
    // Room means strictly fewer friends than slots: 19 of 20 passes, 20 of 20 does not.
    if (GlobalData::$tempFriend.size() < owned) return true;

    const Rules::SlotsConfig slots = tables().friendSlots();
    if (owned >= slots.ceiling()) {
        popError(getLanguageStr(kFriendSlotsAtCeiling));
    } else {
        offerSlots("", kFriendSlotsOffer, slots, owned, slots.ceiling(), service_friend);
    }
    // False even when slots are on offer, as a purchase finishes only with the server's reply. The
    // caller has to check again afterwards.
    return false;
}

void service_friend() {
    buySlots(SendServiceAMFFun::send_user_expand_friend_len, "friend_len", tables().friendSlots());
}

}  // namespace GlobalFunction
