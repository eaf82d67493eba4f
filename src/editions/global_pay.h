#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/value.h"

/// The one road by which coins are bought for money. The client never credits them: it takes over the server's record
/// once that shows more coins, and then dispatches "update_shop_coin", "update_pay" and "update_casion_coin" on the
/// bus.
namespace GlobalPay {

/// Buys a package by the edition's route. `row` is its row of `GlobalData::$mConfig_pay`.
void pay(const std::string& packageId, const Value& row);
/// Opens the publisher's own store, on the editions that list no packages (ed01, ed29).
void payByOther();

/// Opens the Apple store for a login. It then reports any transaction that was left open.
void setOS_payFun();
/// On the Apple store editions: asks the store about the packages, and calls `onListed` if it knows them.
void storeList_os(const std::vector<std::string>& packageIds = {}, std::function<void()> onListed = {});

}  // namespace GlobalPay
