#pragma once

#include "core/value.h"

namespace GlobalPay {

/// Asks the server whether a purchase has arrived, again when the question is refused. Nothing asks again when the
/// answer shows no more coins.
void confirm();
/// The handler of that reply, when no other reply came before it.
void reGetCoin(const Value& reply);

/// Whether a reply's record holds more coins than the client's. Nothing else counts as proof of a purchase.
bool showsMoreCoins(const Value& reply);
/// Whether replies were handled between a request that went out when `SendAndSelect::repliesHandled()` stood at
/// `asked` and its reply, whose handler asks. The server may then have carried out their calls after it read the record
/// that the reply holds, and taking that over would undo them here.
bool isOvertaken(unsigned long asked);
/// Shows such a reply's gifts, takes its record over, and tells the top bar and the shop; or, when the reply was
/// overtaken, asks for the record again and takes that over, and takes only the purchase's own figures from the last
/// answer when every one was overtaken.
void takeOverPurchase(const Value& reply, unsigned long asked);

}  // namespace GlobalPay
