/*
 * Holds the quick JSON reader to the behaviour of the general parser. Each text in the two case
 * lists is read both as it stands and behind an empty comment, and both readings must give the
 * same value or both must throw. The other tests pin down member order, dates, nesting depth and
 * what only the general parser handles.
 */
#include "core/json.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// A comment in front leaves the whole text to the general parser, which the quick reader must agree with.
Value readByGeneralParser(const std::string& text) {
    return Json::parse("/**/" + text);
}

// Depth 200 is among the accepted texts and 201 among the refused, which fixes the limit on both
// sides.
std::string nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

}  // namespace

TEST(Json, KeepsOrderAndDatesAndRefusesDamage) {
    const std::string text = R"({"z":[1,0.35,[],{},null,"英\"雄"],"a":{"$date":1700000000250}})";
    EXPECT_TRUE(Json::parse(text)["a"].isDate());
    EXPECT_EQ(Json::stringify(Json::parse(text)), text);
    EXPECT_THROW(Json::parse("{\"a\":"), Json::Error);
    // Nesting this deep must come back as an absent value, neither throwing nor exhausting the
    // stack.
    EXPECT_TRUE(Json::tryParse(std::string(100'000, '[')).isAbsent());
}

TEST(Json, ReadsEveryWellFormedTextAsTheGeneralParserDoes) {
    const std::string cases[] = {
        R"({"method":"chat_zone","uid":"900001","zone":3,"vip_lv":7,"s":"Line number 5 of the zone","t":1700000005})",
        R"( { "a" : [ 1 , -2.5e3 , 1E-2 , 0 , -0 , -0.0 , 12345678901234567890123 ] , "b" : { } , "c" : [ ] } )",
        "\t\r\n[true,false,null,\"\"]\n",
        R"({"k":1,"j":2,"k":3})",
        R"({"$date":1700000000250})",
        R"({"$date":"not a number"})",
        R"({"$date":1,"other":2})",
        R"(["a\"b\\c\/d\b\f\n\r\t", "plain", "\\"])",
        "\"中文，标点！\xF0\x9F\x83\x8F\xC3\xA9\xED\x9F\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF\"",
        "0.1",
        "-17",
        "1.7976931348623157e308",
        "4.9e-324",
        "123456789012345678",
        "\"\"",
        nested(200),
        R"({"a very long member name that lies apart":{"x":[{"y":[[],[{}]]}]}})",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        const Value quick = Json::parse(text);
        const Value general = readByGeneralParser(text);
        EXPECT_EQ(Json::stringify(quick), Json::stringify(general));
        // The text alone is not enough: a date and an object with a numeric `$date` member would
        // print alike.
        EXPECT_EQ(quick.kind(), general.kind());
        EXPECT_TRUE(quick == general);
    }
    // "-0" reads as plain zero, while "-0.0" keeps its sign.
    EXPECT_FALSE(std::signbit(Json::parse("-0").number()));
    EXPECT_TRUE(std::signbit(Json::parse("-0.0").number()));
    // A repeated key keeps its first place but takes its last value, so "k" stays ahead of "j" and
    // holds 3.
    EXPECT_EQ(Json::parse(R"({"k":1,"j":2,"k":3})").keys(), (std::vector<std::string>{"k", "j"}));
    EXPECT_EQ(Json::parse(R"({"k":1,"j":2,"k":3})")["k"].number(), 3);
    EXPECT_TRUE(Json::parse(R"({"$date":1700000000250})").isDate());
    // `$date` makes a date only when it holds a number; with a text it remains an ordinary object.
    EXPECT_TRUE(Json::parse(R"({"$date":"not a number"})").isObject());
}

TEST(Json, RefusesWhatTheGeneralParserRefuses) {
    // The raw byte cases are malformed UTF-8: overlong forms, an encoded surrogate, values past
    // U+10FFFF, a cut sequence and a stray continuation byte. The text with a zero byte needs its
    // length of 5 spelled out, or the string would end at that byte. 1e400 is well formed but
    // overflows a double.
    const std::string cases[] = {
        "",
        "   ",
        "{",
        "{\"a\":1,}",
        "[1,]",
        "[1 2]",
        "{\"a\" 1}",
        "{a:1}",
        "{\"a\":1}}",
        "01",
        "1.",
        ".5",
        "+1",
        "-",
        "1e",
        "1e+",
        "tru",
        "nulls",
        "'a'",
        "\"open",
        "\"a\\x\"",
        "\"tab\there\"",
        "\"\\ud800\"",
        "\"\xC0\x80\"",
        "\"\xE0\x9F\xBF\"",
        "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xF5\x80\x80\x80\"",
        "\"\xE4\xB8\"",
        "\"\x80\"",
        std::string("\"a\0b\"", 5),
        nested(201),
        "1e400",
        "[-1e400]",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Json::parse(text), Json::Error);
        EXPECT_THROW(readByGeneralParser(text), Json::Error);
    }
}

TEST(Json, LeavesCommentsAndUnicodeEscapesToTheGeneralParser) {
    // The last two escapes are a surrogate pair that must be joined into one character, U+1F0CF,
    // written as four UTF-8 bytes.
    EXPECT_EQ(Json::parse("\"\\u82f1\\ud83c\\udccf\"").text(), "英\xF0\x9F\x83\x8F");
    EXPECT_EQ(Json::parse("// a note\n{\"a\":/* here */1}")["a"].number(), 1);
}
