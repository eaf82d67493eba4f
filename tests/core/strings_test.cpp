/*
 * Checks text measured in UTF-16 units, decoding of damaged UTF-8, splitting, and markup escaping.
 */
#include "core/strings.h"

#include <gmock/gmock.h>

TEST(Strings, LengthsCountUtf16UnitsAndSurviveDamage) {
    // The dragon takes a surrogate pair, so the units are 1 + 1 + 2.
    EXPECT_EQ(textLength("a英🐉"), 4u);
    EXPECT_EQ(subText("a英🐉b", 1, 3), "英🐉");
    EXPECT_EQ(subText("ab", 5), "");
    // The cut-off sequence E8 8B yields one replacement character, not two. The literal is split
    // so that "a" is not read as another hex digit.
    EXPECT_EQ(toCodePoints("\xE8\x8B"
                           "a\xFF"),
              U"\uFFFDa\uFFFD");
    EXPECT_THAT(split("A__1_", "_"), testing::ElementsAre("A", "", "1", ""));
}

TEST(Strings, EscapedTextHoldsNoMarkupAndComesBackWhole) {
    const std::string name = "<b>(英)[x]{y}@0&amp;";
    EXPECT_EQ(escapeMarkup(name).find_first_of("<>()[]{}@"), std::string::npos);
    EXPECT_EQ(unescapeMarkup(escapeMarkup(name)), name);
    // A bare ampersand and a reference without digits stay as they are.
    EXPECT_EQ(unescapeMarkup("&lt;&#x41;& &#;"), "<A& &#;");
}
