/*
 * Buys through the Apple store and brings each receipt to the server. `setOS_payFun` puts on the
 * listeners and opens the store; `buy_os` only starts a purchase, whose outcome arrives at those
 * listeners. A successful transaction passes through `onPurchased` into the queue, which sends one
 * receipt at a time. Only a reply that shows more coins finishes the transaction in the store and
 * changes the player's record.
 */
#include <deque>

#include "editions/global_pay.h"
#include "editions/pay/confirmation.h"
#include "editions/pay/receipts.h"
#include "editions/pay/store_ios.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/player.h"
#include "game/global/system_alert.h"
#include "net/operations.h"
#include "net/request_layer.h"
#include "platform/animation/animation_clock.h"
#include "platform/scene/one_per_stage.h"

using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kOpenPurchaseTitle{90039};
constexpr MessageId kOpenPurchase{90040};
constexpr MessageId kSend{20140};

/// Takes receipts to the server one after another, since the request layer drops a second request of a kind.
class ReceiptQueue : public RefCounted {
public:
    void add(StorePurchase purchase) {
        mWaiting.push_back(std::move(purchase));
        // While a receipt is on its way the new one just waits, and the end of that request
        // fetches it.
        if (!mIsSending) sendNext();
    }

private:
    void sendNext() {
        // The flag stays set between two receipts and falls only when the queue is empty, so `add`
        // cannot start a second send in the gap.
        mIsSending = !mWaiting.empty();
        if (!mIsSending) return;
        const StorePurchase purchase = std::move(mWaiting.front());
        mWaiting.pop_front();

        // The count of handled replies is read as the request goes out, so that `onReply` can tell
        // whether other replies came in between. The receipt has already left the queue and is not
        // put back.
        SendServiceAMFFun::send_user_pay(Value::object({{"receipt", purchase.receipt},
                                                        {"mac", SendAndSelect::$MACID},
                                                        {"pay_time", purchase.pDate},
                                                        {"order_id", purchase.identifier},
                                                        {"coin_num", purchase.pNum},
                                                        {"pid", purchase.pId}}),
                                         RecordHalf::keeping(onReply, SendAndSelect::repliesHandled()),
                                         drawOn(this, &ReceiptQueue::sendNextLater),
                                         OnStage<>(drawOn(this, &ReceiptQueue::sendNextLater)));
    }

    /// A request is pending until its handler has returned.
    void sendNextLater() {
        after(this, 0, [this] { sendNext(); });
    }

    static void onReply(const Value& reply, unsigned long asked) {
        // Must come before the take-over, which raises the client's coins: with 100 here and 160
        // in the reply the purchase is proven, but afterwards both would be 160. Without proof the
        // transaction stays open in the store.
        if (!GlobalPay::showsMoreCoins(reply)) return;
        StoreIOS::ofEdition()->finishTransaction(reply["params"]["order_id"].text());
        GlobalPay::takeOverPurchase(reply, asked);
        GlobalFunction::delLoading();
    }

    std::deque<StorePurchase> mWaiting;
    bool mIsSending = false;
};

/// Waiting receipts must not go to the next player. The store still has them.
const Logout::Reset kDropReceipts{Logout::Step::selections, [] {
                                      // Only an edition with the Apple store has receipts to drop.
                                      if (StoreIOS::ofEdition()) onePerStage<ReceiptQueue>().dispose();
                                  }};

// Owns the two listeners of the running product query, so that one reset removes both.
Scope detailsRequest;

void onPurchased(const EventWith<StorePurchase>& event) {
    // The first guide plays on a record of its own and answers every request itself. The store keeps the transaction,
    // and reports it again when it is next opened.
    if (GlobalData::$isForceGuide()) return;
    // Holds a copy of the purchase, since the player may answer the dialog long after this event
    // is over.
    const auto send = [purchase = event.content] { onePerStage<ReceiptQueue>().add(purchase); };
    // A purchase flagged `isTouch` is sent at once. Any other is first shown to the player, and
    // goes out when the dialog runs `send`.
    if (event.content.isTouch) return send();
    GlobalFunction::setLoading();
    GlobalFunction::tipsOS_ios(getLanguageStr(kOpenPurchaseTitle), getLanguageStr(kOpenPurchase), getLanguageStr(kSend),
                               send);
}

}  // namespace

void GlobalPay::setOS_payFun() {
    StoreIOS* store = StoreIOS::ofEdition();
    if (!store) return;
    store->on(StoreEvent::EVENT_PURCHASE_TRANSACTION_SUCCESS, store, &onPurchased);
    store->on(StoreEvent::EVENT_PURCHASE_TRANSACTION_CANCEL, store, &GlobalFunction::delLoading);
    // Comes last, because opening the store may report transactions left open, and the listeners
    // must be there to hear them.
    store->setStore();
}

void GlobalPay::storeList_os(const std::vector<std::string>& packageIds, std::function<void()> onListed) {
    StoreIOS* store = StoreIOS::ofEdition();
    if (!store) return;
    GlobalFunction::setLoading();
    const auto finish = [] {
        detailsRequest.reset();
        GlobalFunction::delLoading();
    };
    // Drops the listeners of an earlier query, so that its `onListed` does not run on the answer
    // to this one.
    detailsRequest.reset();
    // A failure only ends the query and the loading display; `onListed` is not called.
    store->on(StoreEvent::EVENT_PRODUCT_DETAILS_FAIL, &detailsRequest, finish);
    store->on(StoreEvent::EVENT_PRODUCT_DETAILS_SUCCESS, &detailsRequest, [finish, onListed = std::move(onListed)] {
        finish();
        if (onListed) onListed();
    });
    store->showList(packageIds);
}

void GlobalPay::buy_os(const std::string& packageId, int quantity) {
    StoreIOS* store = StoreIOS::ofEdition();
    if (!store) return;
    // The loading display stays after this returns. A cancelled transaction removes it, or the
    // reply that proves the purchase.
    GlobalFunction::setLoading();
    store->buy(packageId, quantity);
}
