#include "core/huge_pages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>

TEST(HugePages, BlocksOnEitherSideOfAHugePageHoldEveryByteAskedFor) {
    // A large block begins on a huge page; the last byte of each must be its own, which a mapping cut short would not
    // give.
    for (const std::size_t bytes :
         {std::size_t{100}, HugePages::kBytes - 1, HugePages::kBytes, HugePages::kBytes + 1, std::size_t{6144752}}) {
        SCOPED_TRACE(bytes);
        auto* block = static_cast<unsigned char*>(HugePages::take(bytes));
        auto* other = static_cast<unsigned char*>(HugePages::take(bytes));
        if (bytes >= HugePages::kBytes) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % HugePages::kBytes, 0u);
        }
        std::memset(block, 0xA5, bytes);
        std::memset(other, 0x5A, bytes);
        EXPECT_EQ(block[0], 0xA5);
        EXPECT_EQ(block[bytes - 1], 0xA5);
        EXPECT_EQ(other[bytes - 1], 0x5A);
        HugePages::give(block, bytes);
        HugePages::give(other, bytes);
    }
}

TEST(HugePages, ABlockKeptIsTakenAgainAnywhereUntilTheKeptAreGivenBack) {
    HugePages::giveBackKept();
    auto* block = static_cast<unsigned char*>(HugePages::tryTakeKept());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % HugePages::kBytes, 0u);
    std::memset(block, 0xA5, HugePages::kBytes);
    HugePages::keep(block);
    void* takenThere = nullptr;
    std::thread([&] { takenThere = HugePages::tryTakeKept(); }).join();
    EXPECT_EQ(takenThere, block) << "the kept block comes back, on any thread";
    EXPECT_EQ(block[HugePages::kBytes - 1], 0xA5);

    void* fresh = HugePages::tryTakeKept();
    EXPECT_NE(fresh, block);
    HugePages::keep(block);
    HugePages::keep(fresh);
    HugePages::giveBackKept();
    // Neither is mapped any longer.
    unsigned char resident[HugePages::kBytes / 4096];
    EXPECT_EQ(mincore(block, HugePages::kBytes, resident), -1);
    EXPECT_EQ(errno, ENOMEM);
    EXPECT_EQ(mincore(fresh, HugePages::kBytes, resident), -1);
}
