#pragma once

#include <string>

#include "core/ref.h"
#include "core/value.h"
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

}  // namespace Altar
