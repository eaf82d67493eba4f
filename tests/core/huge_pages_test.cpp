/*
 * Checks how large blocks are mapped, aligned, reused and returned to the system. One test takes
 * blocks by size and gives them back with that same size; the other passes single huge pages
 * through the kept store. Both ask the kernel through `mincore` whether pages are still mapped, so
 * memory is never touched after it was given back.
 */
#include "core/huge_pages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>

TEST(HugePages, BlocksOnEitherSideOfAHugePageHoldEveryByteAskedFor) {
    // A large block begins on a huge page; the last byte of each must be its own, which a mapping cut short would not
    // give. One that fills half or more of its last huge page holds all of it, and gives it all back.
    constexpr std::size_t kPage = 4096;
    // Counts pages one at a time, because `mincore` fails for a whole range as soon as one page in
    // it is unmapped.
    const auto mappedPages = [](const unsigned char* block, std::size_t bytes) {
        int mapped = 0;
        unsigned char resident = 0;
        for (std::size_t page = 0; page < bytes; page += kPage)
            mapped += mincore(const_cast<unsigned char*>(block) + page, 1, &resident) == 0;
        return mapped;
    };
    for (const std::size_t bytes :
         {std::size_t{100}, HugePages::kBytes - 1, HugePages::kBytes, HugePages::kBytes + 1, std::size_t{6144752}}) {
        SCOPED_TRACE(bytes);
        auto* block = static_cast<unsigned char*>(HugePages::take(bytes));
        auto* other = static_cast<unsigned char*>(HugePages::take(bytes));
        std::memset(block, 0xA5, bytes);
        std::memset(other, 0x5A, bytes);
        EXPECT_EQ(block[0], 0xA5);
        EXPECT_EQ(block[bytes - 1], 0xA5);
        EXPECT_EQ(other[bytes - 1], 0x5A);
        // Stays 0 for blocks below a huge page, which makes the checks after `give` pass over
        // them.
        std::size_t held = 0;
        if (bytes >= HugePages::kBytes) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % HugePages::kBytes, 0u);
            // With huge pages of 2 MiB, 6,144,752 bytes leave 1,950,448 in the last one, more than
            // half, so all 6,291,456 are held. One byte past a huge page leaves 1, so only a
            // single 4096-byte page is added.
            const std::size_t lastHugePage = bytes % HugePages::kBytes;
            held = lastHugePage >= HugePages::kBytes / 2 ? bytes - lastHugePage + HugePages::kBytes
                                                         : (bytes + kPage - 1) / kPage * kPage;
            EXPECT_EQ(mappedPages(block, held), static_cast<int>(held / kPage));
        }
        HugePages::give(block, bytes);
        HugePages::give(other, bytes);
        EXPECT_EQ(mappedPages(block, held), 0);
        EXPECT_EQ(mappedPages(other, held), 0);
    }
}

TEST(HugePages, ABlockKeptIsTakenAgainAnywhereUntilTheKeptAreGivenBack) {
    // Empties the store first, so that blocks kept by earlier tests cannot be handed out below.
    HugePages::giveBackKept();
    auto* block = static_cast<unsigned char*>(HugePages::tryTakeKept());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % HugePages::kBytes, 0u);
    std::memset(block, 0xA5, HugePages::kBytes);
    HugePages::keep(block);
    void* takenThere = nullptr;
    std::thread([&] { takenThere = HugePages::tryTakeKept(); }).join();
    EXPECT_EQ(takenThere, block) << "the kept block comes back, on any thread";
    // The old contents are still there: a kept block is handed on as it was, not cleared.
    EXPECT_EQ(block[HugePages::kBytes - 1], 0xA5);

    // `block` is in use again and the store is empty, so this has to be another block.
    void* fresh = HugePages::tryTakeKept();
    EXPECT_NE(fresh, block);
    HugePages::keep(block);
    HugePages::keep(fresh);
    HugePages::giveBackKept();
    // Neither is mapped any longer.
    unsigned char resident[HugePages::kBytes / 4096];
    EXPECT_EQ(mincore(block, HugePages::kBytes, resident), -1);
    // ENOMEM is how `mincore` reports an unmapped range; `errno` is read before the next call can
    // change it.
    EXPECT_EQ(errno, ENOMEM);
    EXPECT_EQ(mincore(fresh, HugePages::kBytes, resident), -1);
}
