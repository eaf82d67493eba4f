#pragma once

#include "art/generator/canvas.h"
#include "art/generator/shapes.h"

namespace art {

/// Paints a picture's layers, bottom first.
Canvas paintPicture(const Entry& entry, const Materials& materials);

}  // namespace art
