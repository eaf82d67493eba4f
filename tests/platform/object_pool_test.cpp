/*
 * Checks how ObjectPool hands out and takes back memory: small blocks come from slabs and are
 * reused last in, first out, while a large list is kept for a request of its own size. The pool is
 * shared by the whole process, so blocks left behind by one test would change what another is
 * given. Blocks are released with the size they were allocated with.
 */
#include "platform/scene/object_pool.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/log.h"

namespace {

// A size that no display object has, so that no other test has left blocks of it behind.
constexpr std::size_t kOddSize = 497;
// The distance expected between neighbours: 497 is 31 * 16 + 1, so rounding up to a multiple of 16
// gives 512.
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

    // third goes back before second, so a list that is last in, first out must yield second and
    // then third.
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

TEST(ObjectPool, TheLastLargeListGivenBackIsKeptForTheNextOfItsSize) {
    // A container of many thousand children lets go of a list whose pages the allocator would unmap.
    constexpr std::size_t kList = std::size_t{1} << 20;
    void* list = ObjectPool::allocate(kList);
    // Writing the last byte shows that the list can be used to its full length.
    static_cast<char*>(list)[kList - 1] = 1;
    ObjectPool::release(list, kList);
    void* other = ObjectPool::allocate(kList / 2);
    EXPECT_NE(other, list) << "kept for its own size";
    void* again = ObjectPool::allocate(kList);
    EXPECT_EQ(again, list);
    void* fresh = ObjectPool::allocate(kList);
    EXPECT_NE(fresh, list) << "kept once";
    for (void* block : {again, fresh}) ObjectPool::release(block, kList);
    ObjectPool::release(other, kList / 2);
#ifdef __SANITIZE_ADDRESS__
    // volatile keeps the compiler from dropping a write whose result is not read.
    auto* kept = static_cast<volatile char*>(ObjectPool::allocate(kList));
    ObjectPool::release(const_cast<char*>(kept), kList);
    EXPECT_DEATH(kept[0] = 2, "use-after-poison");
#endif
}

#ifdef __SANITIZE_ADDRESS__
TEST(ObjectPool, ABlockGivenBackIsFreedMemoryToTheSanitizer) {
    auto* block = static_cast<volatile char*>(ObjectPool::allocate(kOddSize));
    block[0] = 1;
    ObjectPool::release(const_cast<char*>(block), kOddSize);
    // The death test writes in a child process, so this one goes on with the block as it was.
    EXPECT_DEATH(block[kOddSize - 1] = 2, "use-after-poison");

    // A second release of the same block is logged as a fault and does not end the process.
    ObjectPool::release(const_cast<char*>(block), kOddSize);
    const std::vector<std::string> faults = Log::takeFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("freed twice"), std::string::npos);
    // Had the second release put the block on the list again, both calls would return the same
    // address.
    void* again = ObjectPool::allocate(kOddSize);
    void* next = ObjectPool::allocate(kOddSize);
    EXPECT_NE(again, next) << "the list holds the block once";
    ObjectPool::release(next, kOddSize);
    ObjectPool::release(again, kOddSize);
}
#endif

}  // namespace
