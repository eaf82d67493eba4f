#pragma once

#include <cstddef>
#include <vector>

#include "core/allocator_over.h"

/// Memory of a few megabytes or more that is filled at once. Such a block is mapped on its own, beginning on a huge
/// page's boundary, and its whole huge pages are offered to the kernel: filling it then takes a fault for every 2 MB
/// instead of one for every page of 4 KB, which costs as much as the filling itself. A smaller block comes from the
/// heap.
namespace HugePages {

inline constexpr std::size_t kBytes = std::size_t{2} << 20;

/// Throws `std::bad_alloc` when there is no memory; `tryTake` gives null.
void* take(std::size_t bytes);
void* tryTake(std::size_t bytes) noexcept;
/// Gives back what `take` gave for the same count.
void give(void* block, std::size_t bytes) noexcept;

template <class T>
using Allocator = AllocatorOver<T, take, give>;

template <class T>
using Vector = std::vector<T, Allocator<T>>;

}  // namespace HugePages
