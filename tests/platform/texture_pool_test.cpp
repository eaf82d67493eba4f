/*
 * Checks the pool's bookkeeping with plain numbers for textures and two addresses for groups, so
 * no graphics context takes part. A name is tied to a group and shape by made, handed in by
 * giveBack, and leaves again through take or drain. What giveBack returns is left for the caller
 * to delete; an empty result means that the pool kept everything.
 */
#include "platform/render/texture_pool.h"

#include <gtest/gtest.h>

namespace {

using Shape = TexturePool::Shape;

// Two groups of contexts, named as the pool names them.
int firstContext = 0, secondContext = 0;
TexturePool::Group first = &firstContext;
TexturePool::Group second = &secondContext;

constexpr Shape kPage{64, 32};
constexpr std::size_t kPageBytes = 4 * 64 * 32;

std::vector<unsigned> names(const std::vector<TexturePool::Spare>& spares) {
    std::vector<unsigned> all;
    for (const TexturePool::Spare& spare : spares) all.push_back(spare.name);
    return all;
}

TEST(TexturePool, ASpareIsFoundOnlyByItsGroupSizeAndLayout) {
    TexturePool pool(10 * kPageBytes);
    pool.made(first, 1, kPage);
    EXPECT_TRUE(pool.giveBack(first, {1}).empty());
    EXPECT_EQ(pool.bytesKept(), kPageBytes);

    struct Case {
        TexturePool::Group group;
        Shape shape;
    };
    // The probes change the group, swap the sides at an equal 8,192 bytes, set the third field, or
    // ask for one row fewer: neither equal bytes nor a slightly larger spare is a match.
    for (const auto& [group, shape] :
         {Case{second, kPage}, Case{first, {32, 64}}, Case{first, {64, 32, true}}, Case{first, {64, 31}}}) {
        EXPECT_FALSE(pool.take(group, shape)) << shape.width << " by " << shape.height;
    }
    const std::optional<TexturePool::Spare> taken = pool.take(first, kPage);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->name, 1u);
    EXPECT_FALSE(pool.take(first, kPage)) << "a spare is handed out once";
    EXPECT_EQ(pool.bytesKept(), 0u);
}

TEST(TexturePool, WhatItDidNotMakeOrCannotHoldIsDeletedAtOnce) {
    TexturePool pool(kPageBytes);
    EXPECT_EQ(names(pool.giveBack(first, {7})), std::vector<unsigned>{7}) << "not made through the pool";
    // One column more than the page: 4 * 65 * 32 = 8,320 bytes against a bound of 8,192.
    pool.made(first, 8, {65, 32});
    EXPECT_EQ(names(pool.giveBack(first, {8})), std::vector<unsigned>{8}) << "larger than the bound";
    pool.made(first, 9, kPage);
    EXPECT_EQ(names(pool.giveBack(second, {9})), std::vector<unsigned>{9}) << "made in another group";
    EXPECT_EQ(pool.sparesKept(), 0u);
}

TEST(TexturePool, PastItsBoundTheSparesKeptLongestGoFirstAndTheLastGivenBackIsTakenFirst) {
    TexturePool pool(3 * kPageBytes);
    for (unsigned name = 1; name <= 3; ++name) {
        pool.made(first, name, kPage);
        EXPECT_TRUE(pool.giveBack(first, {name}).empty());
    }
    // As large as two pages: with it the pool would hold five against a bound of three, so two
    // have to go.
    pool.made(first, 4, {128, 32});
    EXPECT_EQ(names(pool.giveBack(first, {4})), (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(pool.bytesKept(), 3 * kPageBytes);
    EXPECT_EQ(pool.take(first, kPage)->name, 3u);
    // A spare deleted past the bound is forgotten: given back again, it is not the pool's.
    EXPECT_EQ(names(pool.giveBack(first, {1})), std::vector<unsigned>{1});
}

TEST(TexturePool, AGroupThatEndsTakesItsSparesAndShapesAlong) {
    TexturePool pool(10 * kPageBytes);
    pool.made(first, 1, kPage);
    pool.made(first, 2, kPage);
    // The same number as in the first group: a name is unique only within its group.
    pool.made(second, 1, kPage);
    pool.giveBack(first, {1});
    pool.giveBack(second, {1});
    EXPECT_EQ(names(pool.drain(first)), std::vector<unsigned>{1});
    EXPECT_EQ(pool.sparesKept(), 1u);
    EXPECT_EQ(pool.bytesKept(), kPageBytes);
    EXPECT_EQ(names(pool.giveBack(first, {2})), std::vector<unsigned>{2}) << "its shapes went with it";
    EXPECT_TRUE(pool.take(second, kPage));
}

}  // namespace
