#pragma once

#include <string>

#include "core/ref.h"
#include "core/value.h"
#include "platform/scene/geometry.h"

class DisplayObject;
class Image;

/// What the guild skill pop-ups draw alike: the skill's picture and their plain and coloured texts.
namespace GuildSkillPieces {

/// The picture of a research row, which takes no touches.
Ref<Image> picture(const Value& row, double scale = 1);
/// A left-aligned line, one line high unless `height` says otherwise.
Ref<DisplayObject> text(const std::string& words, double width, double size = 20, Color color = 0xFFF0D0,
                        double height = 0);
/// A prompt in the guild's colour markup.
Ref<DisplayObject> prompt(const std::string& words, int lineMax = 24);

}  // namespace GuildSkillPieces
