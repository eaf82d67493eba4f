#pragma once

#include <functional>

#include "platform/render/texture_page.h"

/// Pixels that are painted, and given room on a page shared with others, when they are first drawn.
std::shared_ptr<PixelSource> makeSharedPixels(int width, int height, std::function<void(Bitmap&)> paint);
