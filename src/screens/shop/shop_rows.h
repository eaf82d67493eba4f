#pragma once

#include <string_view>
#include <vector>

#include "core/value.h"
#include "platform/controls/list.h"
#include "rules/shop_offers.h"

/// The rows of the shop's lists and what they are handed. Each item is a fresh object: the tables' records are
/// copied, never marked.
namespace ShopRows {

/// Every VIP level of the table from the player's own up, each {"id": level text, "indexID_s": level} with its table
/// row's fields; none for a player above the last level that the list is shown for.
std::vector<Value> vipLevelItems();
RowFactory vipLevelRows();
/// While the list scrolls, its rows are drawn in the order of their height on it, so that each overlapping row lies
/// over the one above. The listening ends with the list or with `owner`.
void stackByPosition(List& list, const DisplayObject* owner);

/// The packs on offer, each {"id": level text, "status": kind, "data_base": pack}.
std::vector<Value> vipPackItems(const std::vector<Rules::VipPackOffer>& offers);
RowFactory vipPackRows();

/// The entries of the shop hub's shop tab, and of the shop menu; each {"name": key, "title": message id}.
std::vector<Value> hubMenuItems();
std::vector<Value> shopMenuItems();
RowFactory hubMenuRows();
RowFactory shopMenuRows();
/// What a tap on an entry does. Only the shop hub's rows (`inHub`) count the VIP level's extra slots in the caps.
void onShopEntry(std::string_view key, bool inHub);

/// The coin packages that a screen lists, in their order: each {"id", "status": its pay row, "indexID_s"}.
/// `inPopUp` applies the pop-up's price limit of one edition.
std::vector<Value> coinPackageItems(bool inPopUp);
RowFactory coinPackageRows();

}  // namespace ShopRows
