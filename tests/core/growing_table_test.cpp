#include "core/growing_table.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(GrowingTable, EveryEntryReadsBackAtItsPositionAcrossBlocks) {
    struct Entry {
        std::uint32_t position;
        std::uint32_t square;
    };
    // The first 64 KB grow as a vector and then move once onto a huge page; from there on, each block holds a huge
    // page's worth and nothing moves.
    constexpr std::size_t kSmall = (64 << 10) / sizeof(Entry);
    constexpr std::size_t kPerBlock = HugePages::kBytes / sizeof(Entry);
    GrowingTable<Entry> table;
    const Entry* firstMoved = nullptr;
    const Entry* firstInBlocks = nullptr;
    for (std::uint32_t i = 0; i < 3 * kPerBlock + 5; ++i) {
        const Entry& made = table.emplace(i, i * i);
        if (i == kSmall) firstMoved = &made;
        if (i == kPerBlock) firstInBlocks = &made;
        ASSERT_EQ(&table.back(), &made);
    }
    ASSERT_EQ(table.size(), 3 * kPerBlock + 5);
    EXPECT_EQ(&table[kSmall], firstMoved);
    EXPECT_EQ(&table[kPerBlock], firstInBlocks);
    for (std::uint32_t i = 0; i < table.size(); ++i) {
        ASSERT_EQ(table[i].position, i);
        ASSERT_EQ(table[i].square, i * i);
    }
}
