#pragma once

#include <string_view>

#include "core/xml.h"
#include "platform/scene/container.h"
#include "platform/scene/image.h"

namespace Tools {

Ref<Quad> newQuad(double width, double height, double x = 0, double y = 0, Color color = 0x000000);

/// The texture of that name, else frame "0000" of it. A missing one is a logged fault, and a transparent square.
Texture getTexture(std::string_view name);
/// Null when it is not loaded.
const XmlNode* getXML(std::string_view name);

/// A blend by its name ("normal", "add", "multiply", "screen", "erase", "none") that also multiplies the colours:
/// `slot->setBlend(Tools::getBlendMode({}, 0.5, 0.5, 0.5))` darkens everything in the slot.
Blend getBlendMode(std::string_view mode = {}, double r = 1, double g = 1, double b = 1);

/// A still picture is frame "0000" of its name: adds that, unless the name ends in a frame number.
std::string withFrameNumber(std::string_view name);

}  // namespace Tools

namespace DisplayTreeTools {

/// Empties every level of a container, which may be null. Disposing a container does this by itself.
void removeChildrenClear(Container* container, bool dispose = true);

/// A still image that covers the object exactly where it stands, but has no parent.
Ref<Image> cloneImage(DisplayObject& object);

}  // namespace DisplayTreeTools
