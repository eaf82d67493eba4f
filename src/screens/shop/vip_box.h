#pragma once

#include <string>

#include "core/ref.h"

class Container;

/// The box that stands above the lists of the shop screens: the player's VIP standing, or the gift of the first top-up
/// while that is open, and the panels that set a level's privileges beside the player's own. Every shop screen builds
/// it from here; what differs between them is the host and the tab.
namespace VipBox {

enum class Host { shopHub, payPopUp, coinShop, levelInfo };
enum class Tab { packages, levels, packs };

/// The two status lines, as message texts; the second may be empty.
struct StatusTexts {
    std::string first;
    std::string second;
};
/// `noPacksLeft` says that the shop hub's pack tab lists nothing.
StatusTexts statusTexts(Host host, Tab tab, bool noPacksLeft = false);

/// The status lines in their frame, `width` wide; named "vip_status", its lines "line_1" and "line_2".
Ref<Container> statusBox(Host host, Tab tab, double width, bool noPacksLeft = false);
/// The first top-up's gift, named "first_gift": its title and a row of award pictures, each named for its kind.
Ref<Container> firstGiftBox(Host host, double width);
/// The height that the gift box takes above a list.
inline constexpr double kFirstGiftHeight = 200;
/// The privileges of the chosen level, beside the player's own where that differs; named "vip_compare", its panels
/// "own_level" and "chosen_level".
Ref<Container> comparison(Host host, int chosenLevel, double width, double height);

}  // namespace VipBox
