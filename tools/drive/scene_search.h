#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/display_object.h"

/// Finds things on the stage as a player would know them.
///
/// A query matches a visible object by its name or by all the words that it shows; failing that, by a part of them.
/// "@20021" stands for that message's text, "list/buy" looks for "buy" inside "list", and "buy#2" is the third match.
namespace SceneSearch {

/// In drawing order.
std::vector<DisplayObject*> findAll(std::string_view query);

/// A point of the stage at which a touch would reach the object, or the control that it labels.
std::optional<Point> reachablePoint(DisplayObject& object);

std::string className(const DisplayObject& object);

/// All the words that are shown, in drawing order.
std::vector<std::string> texts();

/// The visible objects that have a name or words, indented, with their places on the stage.
std::string tree();

/// Words that run off their box or off the stage, and words drawn over other words.
std::string crowding();

}  // namespace SceneSearch
