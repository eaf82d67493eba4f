/*
 * Checks how a message is looked up, first in the server's table and then among the built-in
 * texts, and how its placeholders are filled. The table is a global, so the first test empties it
 * again when done.
 */
#include "game/global/language.h"

#include <gmock/gmock.h>

#include "core/log.h"
#include "game/global/config_tables.h"

using namespace GlobalLanguageStr;

namespace {

TEST(Language, TheServersTextsWinOverTheBuiltInOnes) {
    GlobalData::$mConfig_msg = Value();
    EXPECT_EQ(getLanguageStr(20183), "網絡超時，請重試");
    EXPECT_EQ(getLanguageStr(90010), "");

    GlobalData::$mConfig_msg = Value::object({{"20183", "Timed out"}, {"2004", 5}, {"show_coin", "@0 gems"}});
    EXPECT_EQ(getLanguageStr(MessageId{20183}), "Timed out");
    // The table's entry for 2004 is a number, not a text, so the built-in text is used and filled
    // with 50.
    EXPECT_EQ(getLanguageStr(2004, 50), "50%");
    EXPECT_EQ(getStr("show_coin", "none", 3), "3 gems");
    EXPECT_EQ(getStr(90010, "keeps @0", 3), "keeps @0");
    EXPECT_THAT(Log::takeFaults(), testing::IsEmpty());

    // The same lookup logged no fault while there was no table. Once a table is loaded, a missing
    // text is reported.
    EXPECT_EQ(getLanguageStr(90010), "");
    EXPECT_THAT(Log::takeFaults(), testing::ElementsAre("missing text 90010"));
    GlobalData::$mConfig_msg = Value();
}

TEST(Language, PlaceholdersAreFilledLiterallyInOnePass) {
    // The longest index that exists wins. With eleven arguments, "@10" takes the last, "ten", but
    // "@11" has no match and is read as "@1" followed by a 1, giving "one1". Inserted text is not
    // scanned again, and null or true leaves its placeholder standing.
    const struct {
        const char* text;
        Value arguments;
        const char* expected;
    } cases[] = {
        {"@0 and @0, @1", Value::array({"a", 2.5}), "a and a, 2.5"},
        {"@0 @1", Value::array({"@1 $&", "b"}), "@1 $& b"},
        {"@0 @1", Value::array({Value::array({"a", "b"})}), "a b"},
        {"@name2 @name @other@", Value::array({Value::object({{"name", "a"}, {"name2", "b"}})}), "b a @other@"},
        {"@10 @11", Value::array({0, "one", 2, 3, 4, 5, 6, 7, 8, 9, "ten"}), "ten one1"},
        {"until @end", Value::array({Value::object({{"end", Value::date(1'401'490'000'000)}})}), "until 2014-05-30"},
        {"@0 @1 @2", Value::array({nullptr, true, "c"}), "@0 @1 c"},
        {"<b>@name</b>", Value::array({escaped(Value::object({{"name", "<i>"}}))}), "<b>&#60;i&#62;</b>"},
    };
    for (const auto& [text, arguments, expected] : cases) EXPECT_EQ(replaceStrArr(text, arguments), expected);
}

}  // namespace
