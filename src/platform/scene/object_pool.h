#pragma once

#include <array>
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
inline void release(void* block, std::size_t size) noexcept;

/// For a container whose storage is small enough, such as the list of a few children, to lie among the objects.
template <class T>
using Allocator = AllocatorOver<T, allocate, release>;

/// How many bytes the slabs hold, handed out or not; tests and measurements read it.
std::size_t slabBytes();

namespace Blocks {

/// Sizes are rounded up to this, which also keeps every object aligned as the ordinary allocator would.
inline constexpr std::size_t kGrain = alignof(std::max_align_t);

struct Free {
    Free* next;
};

/// The blocks of one size: those given back, newest first, and the rest of the slab being cut.
struct OfSize {
    Free* given = nullptr;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
};

extern std::array<OfSize, kLargest / kGrain> sizes;

/// Large blocks, and every block under the address sanitizer, which checks each one given back.
void releaseChecked(void* block, std::size_t size) noexcept;

#ifdef __SANITIZE_ADDRESS__
inline constexpr bool kChecked = true;
#else
inline constexpr bool kChecked = false;
#endif

}  // namespace Blocks

/// In the header, since every object destroyed comes here: its size is known where it is deleted, so that finding its
/// series takes no work, and freeing it writes one pointer.
inline void release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (Blocks::kChecked || size > kLargest) return Blocks::releaseChecked(block, size);
    Blocks::OfSize& blocks = Blocks::sizes[(size + Blocks::kGrain - 1) / Blocks::kGrain - 1];
    auto* given = static_cast<Blocks::Free*>(block);
    given->next = blocks.given;
    blocks.given = given;
}

}  // namespace ObjectPool
