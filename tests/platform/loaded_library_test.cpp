/*
 * Looks functions up by name in the C library and in one that does not open, reading failure() as
 * it goes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/loaded_library.h"

TEST(LoadedLibrary, FindsWhatItHoldsAndNamesTheFirstFunctionOrFileThatIsNot) {
    LoadedLibrary c("libc.so.6");
    decltype(&std::strlen) length = nullptr;
    c.find(length, "strlen");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("four"), 4u);
    EXPECT_EQ(c.failure(), "");
    decltype(&std::strlen) first = nullptr, second = nullptr;
    c.find(first, "no_such_function");
    // This second miss must leave the text of the first in place.
    c.find(second, "nor_this_one");
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(c.failure(), "has no no_such_function");

    LoadedLibrary none("libno-such-library.so.9");
    // length still points at strlen here, so the null below shows that a failed find clears the
    // pointer.
    none.find(length, "strlen");
    EXPECT_EQ(length, nullptr) << "nothing is found in a library that did not open";
    EXPECT_TRUE(none.failure().starts_with("cannot be opened: ")) << none.failure();
}
