#pragma once

#include <string_view>
#include <vector>

class DisplayObject;

/// What a player without a plan sees of a control beside its name, and what draws his finger to it.
namespace ControlLooks {

constexpr std::string_view kGreyed = "/greyed";

/// What sets a control apart from others of its name: `kGreyed` for one that shows itself greyed, as a row that
/// cannot be picked or a chest with nothing in it to claim, or a button that cannot be pressed yet, and "/glowing" for
/// a button that glows, as a prize that can be claimed does; else nothing. The bright ones among many greyed, such as
/// the two heroes that the transformation takes or the chest of a milestone reached, and a button that began to glow,
/// are what a player taps, and so are kinds of their own, however often the others of their name were tapped.
std::string_view lookOf(const DisplayObject& object);

/// An empty box asks to be filled in, whatever was typed into boxes of its kind before, and what the game points its
/// hand at, or makes glow, as the war's sign-up while it is open or a prize that can be claimed, asks to be tapped.
double pullOf(DisplayObject& control, const DisplayObject* pointedAt);

/// The smallest control under the hand that the game points with, as at the next stage of a run, if it shows one.
const DisplayObject* pointedAt(const std::vector<DisplayObject*>& controls);

}  // namespace ControlLooks
