#pragma once

#include "core/ref.h"
#include "core/value.h"

#include <string>
#include <string_view>

class Container;
class DisplayObject;
class QOZ_Button;
class QOZ_ButtonBase;

/// The request for hero draws and what its reply does, for every way into the draws.
namespace DrawCall {

/// A free single draw, asked for without a pop-up; the callers have checked the bag and the wait. A draw pop-up that
/// is open stays open.
void free_wager(bool coin);

/// The record half of every draw's reply: what the draw cost and earned, worked out from the request that was sent
/// (`asked`, not the reply's echo of it, which a spoilt reply may change), the new heroes, and their reveal over the
/// hub.
void re_wager(const Value& reply, const Value& asked);
/// The same for a draw that a screen asked for, which then takes the server's count of friendship points when it is
/// one.
void re_wager_avatar(const Value& reply, const Value& asked);

/// Friendship points or gems for one draw or ten.
double priceOf(bool coin, int times);

/// The compact price box: the kind's title picture, and at either side a button for one draw and for ten with its
/// price. The buttons are named "btn_name_casino_one" and "btn_name_casino_ten".
struct TariffBox {
    Ref<Container> box;
    QOZ_Button* one = nullptr;
    QOZ_Button* ten = nullptr;
    double height = 0;
};
TariffBox makeTariffBox(bool coin, double width);

/// A draw box of 260 by 330, named `name`: the coloured ground with the hero clipped to it, the frame, the caption, and
/// the price on its plate, under a touch area that covers it all.
struct DrawBox {
    Ref<Container> box;
    DisplayObject* plate = nullptr;
    DisplayObject* price = nullptr;
    QOZ_ButtonBase* hit = nullptr;
};
DrawBox makeDrawBox(std::string_view name, std::string_view ground, const std::string& heroId,
                    const std::string& caption, const std::string& price, double priceWidth);
/// Of a draw box.
inline constexpr double kDrawBoxWidth = 260;
inline constexpr double kDrawBoxHeight = 330;

}  // namespace DrawCall
