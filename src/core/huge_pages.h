#pragma once

#include <cstddef>
#include <vector>

#include "core/allocator_over.h"

/// Memory of a few megabytes or more that is filled at once. Such a block is mapped on its own, beginning on a huge
/// page's boundary, and its whole huge pages (and a last one that it fills half or more of) are offered to the
/// kernel: filling it then takes a fault for every 2 MB instead of one for every page of 4 KB, which costs as much as
/// the filling itself. A smaller block comes from the heap.
namespace HugePages {

inline constexpr std::size_t kBytes = std::size_t{2} << 20;

/// Throws `std::bad_alloc` when there is no memory; `tryTake` gives null.
void* take(std::size_t bytes);
void* tryTake(std::size_t bytes) noexcept;
/// Gives back what `take` gave for the same count.
void give(void* block, std::size_t bytes) noexcept;

/// A block of one huge page that `keep` gave back, when there is one, or else a fresh one (`tryTake(kBytes)`). A kept
/// block holds what was last written in it. Fresh huge pages are cleared by the kernel and, when the system has few
/// of them, first gathered by moving other pages, which took a large reply's decoding longer than its own work; a tree
/// let go and another made soon after reuse the same pages instead.
void* tryTakeKept() noexcept;
/// Keeps a block of one huge page that `tryTakeKept` gave, for the next to be taken, until `giveBackKept`.
void keep(void* block) noexcept;
/// Gives every block kept back to the system: called now and then, so that the pages of a large tree let go do not
/// stay the game's for long.
void giveBackKept() noexcept;

template <class T>
using Allocator = AllocatorOver<T, take, give>;

template <class T>
using Vector = std::vector<T, Allocator<T>>;

}  // namespace HugePages
