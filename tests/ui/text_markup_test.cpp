/*
 * Checks the helpers that turn bracketed message text into coloured, wrapped HTML. Most
 * expectations run the result through parseMarkup and compare either the joined text or the format
 * of single spans, so they hold whatever the exact tags are. Wrapping depends on the global
 * MainConfig::$isEnglish, which the fixture sets to false before each test and puts back
 * afterwards.
 */
#include "game/global/text_markup.h"

#include <gmock/gmock.h>

#include "core/strings.h"
#include "game/global/main_config.h"
#include "game/global/palettes.h"
#include "platform/text/markup.h"

using namespace GlobalTextStyle;

namespace {

std::string shown(const std::string& html) {
    std::string text;
    for (const TextSpan& span : parseMarkup(html, {})) text += span.text;
    return text;
}

class MessageMarkup : public testing::Test {
protected:
    MessageMarkup() { MainConfig::$isEnglish = false; }
    ~MessageMarkup() override { MainConfig::$isEnglish = mWasEnglish; }

private:
    // Member initialisers run before the constructor's body, so this keeps the value from before
    // the fixture sets it to false.
    bool mWasEnglish = MainConfig::$isEnglish;
};

}  // namespace

TEST_F(MessageMarkup, WrapsByWidthWithoutCountingOrSplittingMarkup) {
    // A width of 2 holds two full-width or four narrow characters, so "abcde" breaks after "abcd".
    // Tags and coloured brackets take no room and an entity counts as one character. A break that
    // follows an exactly full line is kept beside the wrap's own, which leaves an empty line.
    const std::pair<const char*, const char*> cases[] = {
        {"一二三四", "一二\n三四"},    {"abcde", "abcd\ne"},       {"(ab)[cd]{e}", "abcd\ne"},
        {"一\n二三", "一\n二三"},      {"一二\n三", "一二\n\n三"}, {"abc&#60;&#40;", "abc<\n("},
        {"一<b>二</b>三", "一二\n三"}, {"一<br>二三", "一\n二三"}, {"一😀", "一\n😀"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(shown(Tools::formatLineX(text, COLOR_W_B_Y_O, 2)), expected);
    EXPECT_EQ(shown(Tools::formatLineX("(ab)c", COLOR_0x990000, 2)), "(ab)\nc");
    EXPECT_EQ(Tools::formatLineX(""), "");
    // Here the width counts narrow columns, so 4 holds two full-width characters.
    EXPECT_EQ(Tools::formatLine("一二三四五六", "|", 4), "一二|三四|五六");
}

TEST_F(MessageMarkup, WrapsEnglishAtWords) {
    MainConfig::$isEnglish = true;
    // Runs of spaces shrink to one, and the last word too is followed by a space.
    const std::pair<const char*, const char*> cases[] = {
        {"one  two three", "one two \nthree "},         {"a unbreakable b c", "a unbreakable b c "},
        {"one tw\no three", "one tw\no three "},        {"[ one ] two", "one two "},
        {"a <font color=\"#ff\">b</font> c", "a b c "},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(shown(Tools::formatLineX(text, COLOR_W_B_Y_O, 5)), expected);
}

TEST_F(MessageMarkup, EachBracketTakesItsColourAndBlackLeavesItStanding) {
    const auto spans = parseMarkup(Tools::formatLineX("a(b)[c]{d}", HtmlTextFormat::COLOR_GUIDE2, 21, 25), {});
    ASSERT_EQ(spans.size(), 4u);
    const auto look = [&](int index) {
        return std::tuple(spans[index].format.color, spans[index].format.size, spans[index].format.bold);
    };
    EXPECT_EQ(look(0), std::tuple(0x333333u, 25.0, false));
    EXPECT_EQ(look(1), std::tuple(0x808080u, 17.5, false));
    EXPECT_EQ(look(2), std::tuple(0xF06000u, 25.0, true));
    EXPECT_EQ(look(3), std::tuple(0xFF0000u, 25.0, true));
    EXPECT_EQ(shown(Tools::formatLineX("(a)[b]{c}", COLOR_B_Y_Y_B)), "ab{c}");
    // Compared as raw text, since parsing would hide that the colour loses its leading zeros and
    // that the inner tag repeats the face but not the size.
    EXPECT_EQ(HtmlTextFormat::multiColorText("(a)", COLOR_G_G_G_G, 14, -1, "F"),
              R"(<font color="#ff00" size="14" face="F"><FONT COLOR="#ff00" face="F">a</FONT></font>)");
}

TEST_F(MessageMarkup, AnEscapedNameShowsLiterallyInOneColour) {
    const std::string name = "<b>[x]&amp;({y})</font>";
    for (const bool english : {false, true}) {
        MainConfig::$isEnglish = english;
        // Escaping has to come before formatting, or the name's own brackets would be taken as
        // colours and its tags as markup.
        const auto spans = parseMarkup(Tools::formatLineX(escapeMarkup(name), COLOR_W_Y_B_R, 12), {});
        ASSERT_EQ(spans.size(), 1u);
        EXPECT_EQ(trim(spans[0].text), name);
    }
}

TEST_F(MessageMarkup, SmallTextOperations) {
    EXPECT_EQ(Tools::getCharLength("ab字"), 4);
    EXPECT_EQ(Tools::getCharLength("(ab)", Tools::BAN_LIST2), 2);
    EXPECT_EQ(Tools::fillStr("12", 4, "0"), "0012");
    EXPECT_EQ(Tools::fillStr("12345", 4, "0"), "12345");
    // Only a complete tag goes; a lone > and an unclosed < stay.
    EXPECT_EQ(Tools::clearHtmlTag("a><b>x</b><c"), "a>x<c");
    EXPECT_FALSE(Tools::isHtml("a > b < c"));
    EXPECT_TRUE(Tools::hasText("名。", Tools::BAN_LIST3));
}
