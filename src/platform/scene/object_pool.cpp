#include "platform/scene/object_pool.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "core/log.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>

#include <thread>
#endif

namespace {

using ObjectPool::Blocks::kGrain;
using ObjectPool::Blocks::sizes;
using FreeBlock = ObjectPool::Blocks::Free;
using Series = ObjectPool::Blocks::OfSize;

constexpr std::size_t kSlabBytes = std::size_t{64} << 10;
constexpr std::size_t kCacheLine = 64;

constexpr std::size_t roundedUp(std::size_t size) {
    return (size + kGrain - 1) / kGrain * kGrain;
}

// Under the address sanitizer, a block given back reads as freed memory, and giving it back twice is caught here.
void hide([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) {
#ifdef __SANITIZE_ADDRESS__
    ASAN_POISON_MEMORY_REGION(block, size);
#endif
}

void show([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) {
#ifdef __SANITIZE_ADDRESS__
    ASAN_UNPOISON_MEMORY_REGION(block, size);
#endif
}

void checkThread() {
#ifdef __SANITIZE_ADDRESS__
    static const std::thread::id gameThread = std::this_thread::get_id();
    if (std::this_thread::get_id() == gameThread) return;
    // Another thread would corrupt the lists, so it is stopped here rather than logged.
    std::fputs("A display object made or freed off the game's thread\n", stderr);
    std::abort();
#endif
}

/// Every slab, so that the leak checker sees them held: a slab whose blocks are all handed out is pointed at by
/// nothing but its objects.
std::vector<std::byte*>& slabs() {
    static auto& all = *new std::vector<std::byte*>;
    return all;
}

/// The last large block given back, such as the list of a container of many thousand children, kept for the next
/// one of its size: the allocator would hand it back to the kernel, and the next list of that size would fault its
/// pages in again. Lists grow by doubling, so the next large list asks for the same size.
struct Spare {
    void* block = nullptr;
    std::size_t size = 0;
};
constinit Spare spare{};

/// From here on the allocator maps a block's pages apart (the host's threshold), up to what is worth keeping.
constexpr std::size_t kSpareFrom = std::size_t{512} << 10;
constexpr std::size_t kSpareUpTo = std::size_t{2} << 20;

void* takeLarge(std::size_t size) {
    if (spare.block && spare.size == size) {
        show(spare.block, size);
        spare.size = 0;
        return std::exchange(spare.block, nullptr);
    }
    return ::operator new(size);
}

void giveLarge(void* block, std::size_t size) noexcept {
#ifdef __SANITIZE_ADDRESS__
    if (block == spare.block) {
        Log::fault("A display object freed twice");
        return;
    }
#endif
    if (size < kSpareFrom || size > kSpareUpTo || size < spare.size) return ::operator delete(block, size);
    if (spare.block) {
        show(spare.block, spare.size);
        ::operator delete(spare.block, spare.size);
    }
    hide(block, size);
    spare = {block, size};
}

void cutSlab(Series& blocks) {
    // On a cache line's edge, so that an object's fields lie in the same lines of every object of its size.
    auto* slab = static_cast<std::byte*>(::operator new (kSlabBytes, std::align_val_t{kCacheLine}));
    slabs().push_back(slab);
    hide(slab, kSlabBytes);
    blocks.next = slab;
    blocks.end = slab + kSlabBytes;
}

}  // namespace

// Constant-initialised and never destroyed, since objects are still let go while the program exits.
constinit std::array<Series, ObjectPool::kLargest / kGrain> ObjectPool::Blocks::sizes{};

void* ObjectPool::allocate(std::size_t size) {
    checkThread();
    if (size > kLargest) return takeLarge(size);
    const std::size_t block = roundedUp(size);
    Series& blocks = sizes[block / kGrain - 1];
    if (FreeBlock* given = blocks.given) {
        show(given, block);
        blocks.given = given->next;
        return given;
    }
    if (static_cast<std::size_t>(blocks.end - blocks.next) < block) cutSlab(blocks);
    std::byte* made = blocks.next;
    blocks.next += block;
    show(made, block);
    return made;
}

void ObjectPool::Blocks::releaseChecked(void* block, std::size_t size) noexcept {
    checkThread();
    if (size > kLargest) return giveLarge(block, size);
#ifdef __SANITIZE_ADDRESS__
    if (__asan_address_is_poisoned(block)) {
        Log::fault("A display object freed twice");
        return;
    }
#endif
    const std::size_t rounded = roundedUp(size);
    Series& blocks = sizes[rounded / kGrain - 1];
    auto* given = static_cast<FreeBlock*>(block);
    given->next = blocks.given;
    blocks.given = given;
    hide(block, rounded);
}

std::size_t ObjectPool::slabBytes() {
    return slabs().size() * kSlabBytes;
}
