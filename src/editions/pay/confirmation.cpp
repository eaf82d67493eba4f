#include "editions/pay/confirmation.h"

#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/dialogs.h"
#include "game/global/logout.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/ports/top_bar.h"
#include "net/operations.h"
#include "net/request_layer.h"
#include "platform/animation/animation_clock.h"
#include "rules/player_record.h"

namespace GlobalPay {
namespace {

/// A refused question, or one dropped because another was on its way, says nothing of the purchase: the coins may be
/// there already. So it is asked again, or else they would not show before the next login. A server that refuses now
/// and then may refuse several questions in a row, and the asks are cheap: eight, within four seconds, leave a
/// purchase unseen only when all of them are refused. A record that other replies overtook is asked for again as well.
constexpr int kMostAsks = 8;
constexpr double kSecondsBetweenAsks = 0.5;

/// What a top-up changes in the record: taken over alone when the record of every ask was overtaken.
constexpr std::string_view kPurchaseFields[] = {PlayerRecord::coin, PlayerRecord::vip_lv, PlayerRecord::vip_time};
constexpr std::string_view kPurchaseAttrs[] = {
    PlayerRecord::pay_money, PlayerRecord::pay_gift, PlayerRecord::time_pay,  PlayerRecord::time_pay_loop,
    PlayerRecord::fund,      PlayerRecord::mon_card, PlayerRecord::pay_first, PlayerRecord::pay_first_gift};

Scope askingAgain;
const Logout::Reset kStopAsking{Logout::Step::selections, [] { askingAgain.reset(); }};

void tellTheShop() {
    topBar().updateVip();
    topBar().updateCoin();
    topBar().updateGold();
    for (const char* event : {MainEvent::UPDATE_SHOP_COIN, MainEvent::UPDATE_PAY, MainEvent::UPDATE_CASION_COIN}) {
        GlobalData::$mEventDispatcher->dispatch(event);
    }
}

/// The coins only when they are more: a record read before a later top-up would take that one's away.
void takeOverThePurchaseAlone(const Value& user) {
    const Value record = GlobalData::$userData();
    for (const std::string_view name : kPurchaseFields) {
        if (name != PlayerRecord::coin || user[name].number() > record[name].number())
            PlayerRecord::storeIfFits(record, name, user[name]);
    }
    const Value attrs = record[PlayerRecord::attrs];
    if (attrs.isObject() && user[PlayerRecord::attrs].isObject()) {
        for (const std::string_view name : kPurchaseAttrs)
            PlayerRecord::storeIfFits(attrs, name, user[PlayerRecord::attrs][name]);
    }
}

void ask(int asksLeft, bool purchaseShown);

void askAgainLater(int asksLeft, bool purchaseShown) {
    if (asksLeft <= 1) return;
    AnimationClock::system().after(&askingAgain, kSecondsBetweenAsks,
                                   [asksLeft, purchaseShown] { ask(asksLeft - 1, purchaseShown); });
}

void takeOverTheWholeRecord(const Value& reply) {
    if (const Value gifts = reply["data"]["gifts"]) GlobalFunction::showReward(gifts);
    using namespace PlayerRecord;
    for (const std::string_view name : {attrs, avatars, my_equips, gold, score, medal, mark, vip_lv, vip_time, coin}) {
        PlayerRecord::storeIfFits(GlobalData::$userData(), name, reply["data"]["user"][name]);
    }
    tellTheShop();
}

/// `purchaseShown`: an earlier answer showed the purchase, and its record was overtaken, so this one is taken over
/// whatever its coins.
void answer(const Value& reply, unsigned long asked, int asksLeft, bool purchaseShown) {
    if (purchaseShown) {
        if (reply["params"]["error_code"].integer() != 0) return askAgainLater(asksLeft, true);
    } else {
        if (!reply["data"]["gifts"].empty()) GlobalFunction::delLoading();
        if (!showsMoreCoins(reply) || reply["params"]["error_code"].integer() != 0) return;
    }
    if (isOvertaken(asked)) {
        // The server hands the gifts over once.
        if (const Value gifts = reply["data"]["gifts"]; !gifts.empty()) GlobalFunction::showReward(gifts);
        if (asksLeft > 1) return askAgainLater(asksLeft, true);
        takeOverThePurchaseAlone(reply["data"]["user"]);
        tellTheShop();
    } else {
        takeOverTheWholeRecord(reply);
    }
    GlobalData::$mEventDispatcher->dispatch(MainEvent::UPDATE_GROUPON_BUY_COIN);
}

void ask(int asksLeft, bool purchaseShown) {
    SendServiceAMFFun::send_user_get_coin(
        Value::object({{"error_code", 0}}),
        RecordHalf::keeping(answer, SendAndSelect::repliesHandled(), asksLeft, purchaseShown),
        Detached<>::keeping(askAgainLater, asksLeft, purchaseShown));
}

}  // namespace

void confirm() {
    ask(kMostAsks, false);
}

void reGetCoin(const Value& reply) {
    answer(reply, SendAndSelect::repliesHandled() - 1, kMostAsks, false);
}

bool showsMoreCoins(const Value& reply) {
    return reply["data"]["user"]["coin"].number() > GlobalData::$userData()[PlayerRecord::coin].number();
}

bool isOvertaken(unsigned long asked) {
    return SendAndSelect::repliesHandled() != asked + 1;
}

void takeOverPurchase(const Value& reply, unsigned long asked) {
    if (!isOvertaken(asked)) return takeOverTheWholeRecord(reply);
    if (const Value gifts = reply["data"]["gifts"]; !gifts.empty()) GlobalFunction::showReward(gifts);
    ask(kMostAsks, true);
}

}  // namespace GlobalPay
