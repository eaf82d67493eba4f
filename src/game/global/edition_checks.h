#pragma once

#include <optional>
#include <string>
#include <string_view>

/// What differs between editions, so that screens need not compare edition codes. A missing key of the configuration
/// makes its test false.
namespace GlobalFunction {

/// Pays through the Apple store.
bool check_isApplePay();
/// Registers for iOS push notifications.
bool check_isHadTOKEN();
/// The pay pop-up has no product list.
bool check_noPayList();
/// Shows the game's own zone list; otherwise the publisher chooses the zone.
bool check_pf_useTulnarService();
/// The zone id inside a publisher's server id: "" for an empty one, nothing for one that holds none.
std::optional<std::string> get_pf_selfServierID(std::string_view publisherId);
/// Logs in with the game's own accounts.
bool check_useTulnarID();
/// Offers the guest login.
bool checkQuikLogin();
bool check_awardCode();
bool checkBannerAd();
/// Whether an error of this operation is shown in the system's alert.
bool check_isSysErrorTips(std::string_view method);

/// The device holds the name and password of an own account; of a guest account.
bool check_loginUidIsStatic();
bool check_ownQuickInfo();
/// The current login is that guest account.
bool checkIs_quickUser();

/// The mark of the zone's current first-pay offer.
std::string getPayOnlyStatus();
/// The player has not used that offer.
bool checkIsPayOnly();
/// Whether a pay item is offered as a monthly card.
bool checkIsPayMon30(std::string_view payId);

/// A font size as the edition shows it: 5 less in English.
int getPF_Size(int size);

}  // namespace GlobalFunction
