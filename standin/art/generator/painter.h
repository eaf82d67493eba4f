#pragma once

#include "canvas.h"
#include "shapes.h"

namespace art {

/// Paints a picture's layers, bottom first.
Canvas paintPicture(const Entry& entry, const Materials& materials);

}  // namespace art
