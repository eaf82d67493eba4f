#pragma once

#include <functional>
#include <string>

#include "core/ref.h"
#include "core/value.h"
#include "game/global/message_id.h"
#include "platform/scene/geometry.h"

class Container;
class DisplayObject;
class QOZ_Scale9Button;

/// What the altar's pop-ups share: the worship of the guild and the worship of a member lay out their tiers alike.
namespace Altar {

inline constexpr int kTiers = 3;
inline constexpr Size kTierBox{190, 280};

/// A guild button, added to `parent` at `at`.
QOZ_Scale9Button* addButton(Container* parent, const std::string& label, const std::string& name, Point at,
                            Size size = {220, 64});
/// A line of text in the pop-ups' light ink, which lets touches through.
Ref<DisplayObject> line(const std::string& text, double width, double size = 20, Color color = 0xFFF0D0);
/// A price beside the icon of its currency.
Ref<Container> priceLine(const Value& amount, const char* icon, double width);
/// Asks whether to pay a worship's `price`, in gold or else in coin, and runs `pay` on yes. A player short of gold is
/// told so, and one short of coin is offered the top-up, instead of being asked.
void askToPay(MessageId title, MessageId question, double price, bool inGold, std::function<void()> pay);

}  // namespace Altar
