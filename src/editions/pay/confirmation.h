#pragma once

#include "core/value.h"

namespace GlobalPay {

/// Asks the server whether a purchase has arrived, again when the question is refused. Nothing asks again when the
/// answer shows no more coins. An answer that shows them but came after other replies, whose records may be newer
/// than its own, is asked for again and that answer is taken over.
void confirm();
/// The handler of that reply.
void reGetCoin(const Value& reply);

/// Whether a reply's record holds more coins than the client's. Nothing else counts as proof of a purchase.
bool showsMoreCoins(const Value& reply);
/// Shows such a reply's gifts, takes its record over, and tells the top bar and the shop.
void takeOverPurchase(const Value& reply);

}  // namespace GlobalPay
