#pragma once

#include <string>
#include <vector>

#include "core/events.h"

/// A transaction that the store reports as paid.
struct StorePurchase {
    std::string identifier;
    std::string receipt;
    std::string pId;
    int pNum = 1;
    Value pDate;
    /// The player has started a purchase since the login; otherwise this one was left open earlier.
    bool isTouch = false;
};

namespace StoreEvent {

inline constexpr EventName<EventWith<StorePurchase>> EVENT_PURCHASE_TRANSACTION_SUCCESS{
    "EVENT_PURCHASE_TRANSACTION_SUCCESS"};
/// Also for a purchase that failed.
inline constexpr std::string_view EVENT_PURCHASE_TRANSACTION_CANCEL = "EVENT_PURCHASE_TRANSACTION_CANCEL";
inline constexpr std::string_view EVENT_PRODUCT_DETAILS_SUCCESS = "EVENT_PRODUCT_DETAILS_SUCCESS";
inline constexpr std::string_view EVENT_PRODUCT_DETAILS_FAIL = "EVENT_PRODUCT_DETAILS_FAIL";

}  // namespace StoreEvent

/// The Apple store's in-app purchases. It dispatches the `StoreEvent`s.
class StoreIOS : public EventDispatcher {
public:
    /// Null on an edition without that store.
    static StoreIOS* ofEdition();

    /// Opens the store, the first time in a run. From then on it reports.
    void setStore();
    void showList(const std::vector<std::string>& productIds);
    void buy(const std::string& productId, int quantity = 1);
    /// Until then the store keeps the transaction, and reports it again.
    void finishTransaction(const std::string& identifier);

private:
    void onPurchased(const Event& report);

    bool mIsOpen = false;
    bool $isTouchBuy = false;
};
