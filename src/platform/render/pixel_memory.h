#pragma once

#include <cstddef>
#include <vector>

#include "core/allocator_over.h"

/// Memory for pixels. A large block is mapped on its own and offered to the kernel's huge pages, so that filling a
/// picture of several megabytes takes a few faults instead of one for every page of 4 KB, which in a busy process
/// doubled the time of decoding it. A smaller one comes from the heap.
namespace PixelMemory {

void* take(std::size_t bytes);
void give(void* block, std::size_t bytes);

template <class T>
using Allocator = AllocatorOver<T, take, give>;

template <class T>
using Vector = std::vector<T, Allocator<T>>;

}  // namespace PixelMemory
