#pragma once

#include <bit>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/huge_pages.h"

/// A table that only grows and is read by position, whose entries never move once it holds more than a few pages of
/// them: a large reply's tables are not copied as they grow, which at tens of megabytes cost as much as filling them.
/// Its first 64 KB of entries grow as a vector does, so that a small table takes no huge page; past them they move
/// once, onto a huge page that holds the first block's worth. Grown as a vector up to a huge page, a table that the
/// sweep of each second had left no pages for took a fault for every 4 KB of its copies.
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
        return position < kPerBlock ? mFirst[position] : mBlocks[position / kPerBlock][position % kPerBlock];
    }
    Entry& back() { return (*this)[mSize - 1]; }

    /// Makes the next entry of these parts where it is to lie.
    template <class... Parts>
    Entry& emplace(Parts&&... parts) {
        if (mSize < kSmall) {
            ++mSize;
            Entry& made = mSmall.emplace_back(std::forward<Parts>(parts)...);
            mFirst = mSmall.data();
            return made;
        }
        if (mSize % kPerBlock == 0 || mSize == kSmall) {
            mBlocks.push_back(takeBlock());
            if (mSize == kSmall) {
                mFirst = static_cast<Entry*>(std::memcpy(mBlocks.back(), mSmall.data(), kSmall * sizeof(Entry)));
                mSmall = {};
            }
        }
        return *new (&(*this)[mSize++]) Entry{std::forward<Parts>(parts)...};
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
    static constexpr std::size_t kSmall = std::size_t{64 << 10} / sizeof(Entry);
    static_assert(kSmall > 0 && kSmall < kPerBlock);

    std::vector<Entry> mSmall;
    /// The first block's entries: those of `mSmall` until it is full, then the first of `mBlocks`.
    Entry* mFirst = nullptr;
    std::vector<Entry*> mBlocks;
    std::size_t mSize = 0;
};
