#pragma once

#include "art/generator/canvas.h"
#include "art/generator/formats.h"

namespace art {

/// The pictures side by side, each with its name and size. Large ones are reduced to at most `largest` pixels.
Canvas makeContactSheet(const Entries& pictures, const Materials& materials, int largest);

}  // namespace art
