#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/halves.h"

/// The prompts that sell energy and slots, or lead to the shop. The record changes only once the server has agreed.
namespace GlobalFunction {

/// Too little coin for something of this price.
void popErrorCoin(int price);
/// Too little coin, in the colours of a price, with the top-up offered on every edition: OK opens the buy-coins pop-up.
void popCoinTopUp(int price);
/// Something needs a VIP level. By default, agreeing opens the payment pop-up.
void popBuyVIP(std::function<void()> agreed = {});
/// Shows what `payCoinVip` had to say, if anything, with a way to the shop.
void check_vip_gotoShop(std::string_view text);

/// Offers a refill of the campaign energy, and buys one.
void popEnergy();
void service_energy();
/// Offers a refill of the fragment energy.
void sevice_pvp_buy(std::string title, Detached<> bought = {});

/// The hero bag is full: offers feeding, selling and more slots.
void popAvatarLen();
void service_avatarNum();

/// True when the friend list has room; otherwise it offers more slots, or says that there are no more.
bool checkFirendsLen();
void service_friend();

}  // namespace GlobalFunction
