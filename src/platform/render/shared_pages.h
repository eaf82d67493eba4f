#pragma once

#include <functional>

#include "platform/render/texture_page.h"

/// Pixels that are painted, and given room on a page shared with others, when they are first drawn.
std::shared_ptr<PixelSource> makeSharedPixels(int width, int height, std::function<void(Bitmap&)> paint);
/// Runs the task once on each thread that paints ahead, as soon as each is free: for setting the threads up in a wait,
/// ahead of a first use that would otherwise pay for it.
void setUpAheadPainters(std::function<void()> setUp);
