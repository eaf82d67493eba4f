// The blocks that a region places the parts of a large tree in.

#include "core/value.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace {

/// A region's blocks come from the allocator's heap, where they are used again without the system's help, and parts of
/// more than an eighth of one are allocated on their own.
constexpr std::size_t kBlockBytes = 256 * 1024;
constexpr std::size_t kLargestPlaced = kBlockBytes / 8;
constexpr std::size_t kPartAlignment = 16;

/// The start of a block: how many of its parts are held, and one more while its region places parts in it.
struct Block {
    std::atomic<std::uint32_t> held{1};
};
constexpr std::size_t kFirstPart = (sizeof(Block) + kPartAlignment - 1) / kPartAlignment * kPartAlignment;

void letGoOf(Block* block) noexcept {
    if (block->held.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    block->~Block();
    ::operator delete(block);
}

}  // namespace

Value::Region::Region() noexcept : mOuter(std::exchange(current, this)) {}

Value::Region::~Region() {
    leaveBlock();
    current = mOuter;
}

void Value::Region::leaveBlock() noexcept {
    if (mBlock) letGoOf(std::launder(reinterpret_cast<Block*>(mBlock)));
    mBlock = nullptr;
}

void* Value::Region::place(std::size_t size, std::uint32_t& placedAt) noexcept {
    Region* region = current;
    if (!region || size > kLargestPlaced) return nullptr;
    size = (size + kPartAlignment - 1) / kPartAlignment * kPartAlignment;
    if (!region->mBlock || region->mUsed + size > kBlockBytes) {
        region->leaveBlock();
        auto* memory = static_cast<std::byte*>(::operator new(kBlockBytes, std::nothrow));
        if (!memory) return nullptr;
        new (memory) Block;
        region->mBlock = memory;
        region->mUsed = kFirstPart;
    }
    std::byte* part = region->mBlock + region->mUsed;
    placedAt = static_cast<std::uint32_t>(region->mUsed);
    region->mUsed += size;
    std::launder(reinterpret_cast<Block*>(region->mBlock))->held.fetch_add(1, std::memory_order_relaxed);
    return part;
}

void* Value::Region::allocate(std::size_t size, std::uint32_t& placedAt) {
    void* placed = place(size, placedAt);
    return placed ? placed : ::operator new(size);
}

void Value::Region::deallocate(void* part, std::uint32_t placedAt) noexcept {
    if (!placedAt) return ::operator delete(part);
    letGoOf(std::launder(reinterpret_cast<Block*>(static_cast<std::byte*>(part) - placedAt)));
}
