#pragma once

#include <string>

class Order;

/// The routes on which the client itself takes the store's proof of purchase to the server.
namespace GlobalPay {

/// Buys from the Apple store. Does nothing on an edition without it.
void buy_os(const std::string& packageId, int quantity = 1);

/// The Korean stores of ed02, ed03 and ed04.
void payByCarrierReceipt(const Order& order);
void payByCarrierTransaction(const Order& order);
void payByPortal(const Order& order);

}  // namespace GlobalPay
