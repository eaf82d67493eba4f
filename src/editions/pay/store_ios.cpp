/*
 * Turns the reports of the Apple store extension into StoreEvents and passes the game's calls on
 * to it. setStore() has to come first, as buy() does nothing until then. A paid transaction is
 * dispatched with its receipt and stays open until finishTransaction() gets its identifier.
 */
#include "editions/pay/store_ios.h"

#include "editions/flows/sdk_flow.h"
#include "platform/scene/one_per_stage.h"

using MainConfig::classStoreIOS;
using SdkFlow::callOn;

namespace {

// A cancel, a failure and a failed restore end in the same event, so listeners cannot tell them
// apart.
constexpr std::pair<std::string_view, std::string_view> kPlainReports[] = {
    {SdkEvent::kDetailsReceived, StoreEvent::EVENT_PRODUCT_DETAILS_SUCCESS},
    {SdkEvent::kDetailsFailed, StoreEvent::EVENT_PRODUCT_DETAILS_FAIL},
    {SdkEvent::kPurchaseCancelled, StoreEvent::EVENT_PURCHASE_TRANSACTION_CANCEL},
    {SdkEvent::kPurchaseFailed, StoreEvent::EVENT_PURCHASE_TRANSACTION_CANCEL},
    {SdkEvent::kRestoreFailed, StoreEvent::EVENT_PURCHASE_TRANSACTION_CANCEL},
};

}  // namespace

StoreIOS* StoreIOS::ofEdition() {
    return classStoreIOS ? &onePerStage<StoreIOS>() : nullptr;
}

void StoreIOS::setStore() {
    // Cleared on each call, even when the store is already open.
    $isTouchBuy = false;
    // A second round would add the listeners again and dispatch each purchase twice.
    if (std::exchange(mIsOpen, true)) return;
    for (const auto& report : kPlainReports) {
        classStoreIOS->on(report.first, this, [this, event = report.second] { dispatch(event); });
    }
    classStoreIOS->on(SdkEvent::kPurchaseSucceeded, this, &StoreIOS::onPurchased);
    // Opened last, since leftover transactions may be reported at once.
    callOn(classStoreIOS, "open");
}

void StoreIOS::showList(const std::vector<std::string>& productIds) {
    callOn(classStoreIOS, "requestProductsDetails", Value::arrayOf(productIds));
}

void StoreIOS::buy(const std::string& productId, int quantity) {
    if (!mIsOpen) return;
    $isTouchBuy = true;
    callOn(classStoreIOS, "makePurchaseTransaction", productId, quantity);
}

void StoreIOS::finishTransaction(const std::string& identifier) {
    callOn(classStoreIOS, "finishTransaction", identifier);
    $isTouchBuy = false;
}

void StoreIOS::onPurchased(const Event& report) {
    // One report can carry several transactions; all get the same `isTouch`.
    for (const Value& transaction : report.data.elements()) {
        dispatch(StoreEvent::EVENT_PURCHASE_TRANSACTION_SUCCESS,
                 StorePurchase{.identifier = transaction["identifier"].text(),
                               .receipt = transaction["receipt"].text(),
                               .pId = transaction["productIdentifier"].text(),
                               .pNum = transaction["productQuantity"].integer(),
                               .pDate = transaction["date"],
                               .isTouch = $isTouchBuy});
    }
}
