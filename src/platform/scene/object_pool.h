#pragma once

#include <cstddef>

#include "core/allocator_over.h"

/// Where display objects live. Objects of one size are cut one after the other from large slabs, so that a container's
/// children, made one after another, lie side by side in the order they were made, with no allocator's header between
/// them; an object let go is the first of its size to be handed out again. Disposing and destroying a large tree then
/// walks memory in order instead of jumping about it, and freeing an object touches nothing but the object.
///
/// The slabs are kept for the next objects of their size. Objects larger than `kLargest` come from the ordinary
/// allocator. Only the game's thread makes display objects.
namespace ObjectPool {

inline constexpr std::size_t kLargest = 512;

void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;

/// For a container whose storage is small enough, such as the list of a few children, to lie among the objects.
template <class T>
using Allocator = AllocatorOver<T, allocate, release>;

/// How many bytes the slabs hold, handed out or not; tests and measurements read it.
std::size_t slabBytes();

}  // namespace ObjectPool
