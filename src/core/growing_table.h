#pragma once

#include <bit>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/huge_pages.h"

/// A table that only grows and is read by position, whose entries never move once it holds more than a huge page of
/// them: a large reply's tables are not copied as they grow, which at tens of megabytes cost as much as filling them.
/// Its first huge page's worth of entries grow as a vector does, so that a small table takes no huge page.
template <class Entry>
class GrowingTable {
    static_assert(std::is_trivially_copyable_v<Entry> && std::is_trivially_destructible_v<Entry>);

public:
    GrowingTable() = default;
    GrowingTable(const GrowingTable&) = delete;
    GrowingTable& operator=(const GrowingTable&) = delete;
    ~GrowingTable() {
        for (Entry* block : mBlocks) HugePages::keep(block);
    }

    std::size_t size() const { return mSize; }
    Entry& operator[](std::size_t position) {
        return position < kPerBlock ? mFirst[position] : mBlocks[position / kPerBlock - 1][position % kPerBlock];
    }
    Entry& back() { return (*this)[mSize - 1]; }

    /// Makes the next entry of these parts where it is to lie.
    template <class... Parts>
    Entry& emplace(Parts&&... parts) {
        if (mSize < kPerBlock) {
            ++mSize;
            return mFirst.emplace_back(std::forward<Parts>(parts)...);
        }
        if (mSize % kPerBlock == 0) mBlocks.push_back(takeBlock());
        return *new (mBlocks.back() + mSize++ % kPerBlock) Entry{std::forward<Parts>(parts)...};
    }

private:
    static constexpr std::size_t kBlockBytes = HugePages::kBytes;
    /// The blocks of the table let go before, when they are still kept: a large reply's tables then fill pages that
    /// are already the game's.
    static Entry* takeBlock() {
        void* block = HugePages::tryTakeKept();
        if (!block) throw std::bad_alloc();
        return static_cast<Entry*>(block);
    }
    /// A power of two, so that a position is found by shifting and masking.
    static constexpr std::size_t kPerBlock = std::size_t{1} << (std::bit_width(kBlockBytes / sizeof(Entry)) - 1);

    std::vector<Entry> mFirst;
    std::vector<Entry*> mBlocks;
    std::size_t mSize = 0;
};
