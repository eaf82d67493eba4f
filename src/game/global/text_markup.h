#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/text_format.h"

/// The colours of a message text: plain, (round), [square, bold] and {curly, bold}. The brackets of a kind that has a
/// colour are not shown; a kind whose colour is 0 stays in the text as it is.
struct Palette {
    Color plain = 0;
    Color round = 0;
    Color square = 0;
    Color curly = 0;
    /// Writes the round segments at 70% of the size.
    bool smallRound = false;
};

namespace GlobalTextStyle {
/// The palette of texts that name none. The others are in palettes.h.
inline constexpr Palette COLOR_W_B_Y_O{0xFFFFFF, 0xFFCC66, 0xFFCC66, 0xFFCC66};
}  // namespace GlobalTextStyle

// Everything here takes its text as trusted markup. Pass what players or the server wrote through `escapeMarkup` first.
// An empty face is the game's font.

namespace Tools {

/// Characters refused in names and mails, the markup brackets, and those also refused in guild names.
inline constexpr std::array<std::string_view, 8> BAN_LIST{";", "&", ">", "<", "$", "\x16", "\x03", "\\"};
inline constexpr std::array<std::string_view, 6> BAN_LIST2{"(", ")", "[", "]", "{", "}"};
inline constexpr std::array<std::string_view, 15> BAN_LIST3{"《", "》", "，", "(", ")",  "[", "]", "{",
                                                            "}",  "；", "？", ".", "。", " ", "+"};

/// Wraps a message text at `lineMax` full-width characters (in English, at word ends and twice as many letters) and
/// turns its brackets into coloured HTML. Tags and entities are never split.
std::string formatLineX(std::string_view text, const Palette& palette = GlobalTextStyle::COLOR_W_B_Y_O,
                        int lineMax = 21, double size = 20, bool bold = false);
/// Inserts `lineBreak` wherever a line would be wider than `lineMax` display units.
std::string formatLine(std::string_view text, std::string_view lineBreak = "\n", int lineMax = 18,
                       std::span<const std::string_view> zeroWidth = {});
/// The text in a font element; a `lineMax` from 1 to 999 first passes it through `formatLineX`.
std::string formatHtmlText(std::string_view text, Color color = 0x333333, bool bold = false, double size = 14,
                           std::string_view face = {}, int lineMax = 12);
/// One paragraph for each text.
std::string formatHtmlTextBr(const std::vector<std::string>& texts, HAlign align = HAlign::left);
/// A grey separator line.
std::string getLine(int count = 40, std::string_view character = "=", HAlign align = HAlign::center, double size = 5);

/// The display width: 1 for each printable ASCII character and 2 for any other UTF-16 unit.
int getCharLength(std::string_view text, std::span<const std::string_view> ignored = {});
bool hasText(std::string_view text, std::span<const std::string_view> list = BAN_LIST);
/// Adds the filler once for each unit that the text is shorter than `length`.
std::string fillStr(std::string_view text, int length, std::string_view filler = " ", bool inFront = true);
/// The text without its colour brackets, and without its tags.
std::string clearString(std::string_view text);
std::string clearHtmlTag(std::string_view text);
bool isHtml(std::string_view text);

}  // namespace Tools

namespace HtmlTextFormat {

/// Guide texts on a dark and on a light ground.
inline constexpr Palette COLOR_GUIDE{0xF0F0F0, 0xA0A0A0, 0xF06000, 0xFF0000};
inline constexpr Palette COLOR_GUIDE2{0x333333, 0x808080, 0xF06000, 0xFF0000, true};

inline constexpr std::string_view br = "<br>";

std::string bold(std::string_view text);
std::string font(std::string_view text, Color color = 0x606060, double size = 20, std::string_view face = {});
std::string paragraph(std::string_view text, HAlign align);
/// A paragraph in one font, bold from size 15 up.
std::string format(std::string_view text, HAlign align = HAlign::center, Color color = 0x606060, double size = 14,
                   std::string_view face = {});
/// Colours the brackets like `Tools::formatLineX`, but by default without wrapping.
std::string multiColorText(std::string_view text, const Palette& palette = {}, double size = 14, int lineMax = -1,
                           std::string_view face = {});

}  // namespace HtmlTextFormat
