#pragma once

#include "core/huge_pages.h"

/// Memory for pixels. A large block lies on huge pages of its own, so that filling a picture of several megabytes
/// takes a few faults instead of one for every page of 4 KB, which in a busy process doubled the time of decoding it.
/// A smaller one comes from the heap.
namespace PixelMemory {

template <class T>
using Vector = HugePages::Vector<T>;

}  // namespace PixelMemory
