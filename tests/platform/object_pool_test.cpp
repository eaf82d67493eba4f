#include "platform/scene/object_pool.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/log.h"

namespace {

// A size that no display object has, so that no other test has left blocks of it behind.
constexpr std::size_t kOddSize = 497;
constexpr std::size_t kOddBlock = 512;

std::uintptr_t address(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block);
}

TEST(ObjectPool, BlocksLieInTheOrderMadeAndTheLastGivenBackComesFirst) {
    void* first = ObjectPool::allocate(kOddSize);
    void* second = ObjectPool::allocate(kOddSize);
    void* third = ObjectPool::allocate(kOddSize);
    EXPECT_EQ(address(second) - address(first), kOddBlock);
    EXPECT_EQ(address(third) - address(second), kOddBlock);
    EXPECT_EQ(address(first) % alignof(std::max_align_t), 0u);

    ObjectPool::release(third, kOddSize);
    ObjectPool::release(second, kOddSize);
    EXPECT_EQ(ObjectPool::allocate(kOddSize), second);
    EXPECT_EQ(ObjectPool::allocate(kOddSize), third);

    const std::size_t slabs = ObjectPool::slabBytes();
    void* large = ObjectPool::allocate(ObjectPool::kLargest + 1);
    EXPECT_EQ(ObjectPool::slabBytes(), slabs) << "a large object comes from the ordinary allocator";
    ObjectPool::release(large, ObjectPool::kLargest + 1);
    for (void* block : {first, second, third}) ObjectPool::release(block, kOddSize);
}

#ifdef __SANITIZE_ADDRESS__
TEST(ObjectPool, ABlockGivenBackIsFreedMemoryToTheSanitizer) {
    auto* block = static_cast<volatile char*>(ObjectPool::allocate(kOddSize));
    block[0] = 1;
    ObjectPool::release(const_cast<char*>(block), kOddSize);
    EXPECT_DEATH(block[kOddSize - 1] = 2, "use-after-poison");

    ObjectPool::release(const_cast<char*>(block), kOddSize);
    const std::vector<std::string> faults = Log::takeFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("freed twice"), std::string::npos);
    void* again = ObjectPool::allocate(kOddSize);
    void* next = ObjectPool::allocate(kOddSize);
    EXPECT_NE(again, next) << "the list holds the block once";
    ObjectPool::release(next, kOddSize);
    ObjectPool::release(again, kOddSize);
}
#endif

}  // namespace
