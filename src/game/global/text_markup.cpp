/*
 * Turns text with round, square and curly brackets into coloured HTML, and measures, wraps, pads
 * and strips text. To wrap, piecesOf first cuts the text into characters, entities and tags, so a
 * line break falls between pieces and not inside one. formatLineX then lets colorBrackets replace
 * the brackets with font elements, and inFont puts the plain colour around the result. No state is
 * kept between calls, but the language flag in MainConfig decides between wrapping by words and by
 * characters.
 */
#include "game/global/text_markup.h"

#include <charconv>

#include "core/strings.h"
#include "game/global/global_config.h"
#include "game/global/main_config.h"
#include "platform/text/markup.h"

namespace {

constexpr int kDefaultLineMax = 21;
constexpr double kSmallRoundScale = 0.7;
constexpr double kSmallestBoldSize = 15;

struct Bracket {
    char open;
    char close;
    Color Palette::*color;
    bool bold;
};

constexpr Bracket kBrackets[] = {
    {'(', ')', &Palette::round, false}, {'[', ']', &Palette::square, true}, {'{', '}', &Palette::curly, true}};

// Matches an opening as well as a closing bracket, and gives null when the palette has 0 for that
// kind. Since 0 means off, pure black cannot be a bracket colour.
const Bracket* activeBracket(char character, const Palette& palette) {
    for (const Bracket& bracket : kBrackets) {
        if ((character == bracket.open || character == bracket.close) && palette.*bracket.color != 0) return &bracket;
    }
    return nullptr;
}

/// Without leading zeros, as the text fields read it.
std::string colorText(Color color) {
    char digits[8];
    return "#" + std::string(digits, std::to_chars(digits, std::end(digits), color, 16).ptr);
}

std::string_view faceOrDefault(std::string_view face) {
    return face.empty() ? GlobalConfig::FONT_0 : face;
}

std::string attribute(std::string_view name, const auto& value) {
    return concat(' ', name, "=\"", value, '"');
}

std::string inFont(std::string_view text, Color color, double size, std::string_view face, bool bold) {
    return concat("<font", attribute("color", colorText(color)), attribute("size", size), attribute("face", face), '>',
                  bold ? HtmlTextFormat::bold(text) : text, "</font>");
}

// Going byte by byte works for UTF-8, because an ASCII bracket never occurs inside a longer
// character. No stack is kept: an opening bracket writes opening tags and a closing one writes
// closing tags, so active brackets must come in pairs.
std::string colorBrackets(std::string_view text, const Palette& palette, double size, std::string_view face) {
    std::string html;
    for (const char character : text) {
        const Bracket* bracket = activeBracket(character, palette);
        if (!bracket) {
            html += character;
        } else if (character == bracket->close) {
            html += bracket->bold ? "</b></FONT>" : "</FONT>";
        } else {
            const bool small = palette.smallRound && !bracket->bold;
            html += concat("<FONT", attribute("COLOR", colorText(palette.*bracket->color)),
                           small ? attribute("size", kSmallRoundScale * size) : "", attribute("face", face),
                           bracket->bold ? "><b>" : ">");
        }
    }
    return html;
}

// Control characters count 2, the line feed among them, so the wrapping loops test for a break
// themselves. A character that needs a surrogate pair is two units and counts 4.
int displayWidth(char16_t unit) {
    return unit >= 32 && unit <= 126 ? 1 : 2;
}

/// What wrapping never splits: a character, an entity or a tag.
struct Piece {
    std::string_view source;
    /// What the player sees of it.
    std::string shown;
};

// Gives 0 unless a semicolon lies within the first ten bytes and the part up to it unescapes to
// exactly one code point. A bare ampersand with a semicolon a little later thus stays an ordinary
// character.
std::size_t leadingEntityLength(std::string_view text) {
    constexpr std::size_t kLongestEntity = 10;
    const std::size_t end = text.starts_with('&') ? text.substr(0, kLongestEntity).find(';') : text.npos;
    return end != text.npos && toCodePoints(unescapeMarkup(text.substr(0, end + 1))).size() == 1 ? end + 1 : 0;
}

std::vector<Piece> piecesOf(std::string_view text) {
    std::vector<Piece> pieces;
    for (; !text.empty(); text.remove_prefix(pieces.back().source.size())) {
        if (const std::size_t tag = leadingTagLength(text)) {
            pieces.push_back({text.substr(0, tag), toLower(text.substr(0, 3)) == "<br" ? "\n" : ""});
            continue;
        }
        // Starts from an entity or a single byte and takes in the UTF-8 continuation bytes that
        // follow, so a three-byte character grows from 1 to 3.
        std::size_t length = std::max<std::size_t>(1, leadingEntityLength(text));
        while (length < text.size() && (text[length] & 0xC0) == 0x80) ++length;
        pieces.push_back({text.substr(0, length), unescapeMarkup(text.substr(0, length))});
    }
    return pieces;
}

bool isActiveBracket(std::string_view source, const Palette& palette) {
    return source.size() == 1 && activeBracket(source.front(), palette);
}

// Counts in full-width characters: a limit of 21 holds 21 Chinese characters or 42 Latin letters.
// Active brackets count 0, because colorBrackets will replace them with tags.
std::string wrapByCharacters(std::string_view text, const Palette& palette, int lineMax) {
    std::string wrapped;
    double width = 0;
    for (const auto& [source, shown] : piecesOf(text)) {
        const double own = isActiveBracket(source, palette) ? 0 : Tools::getCharLength(shown) / 2.0;
        // The first test spares a piece that is wider than the whole line a useless break at the
        // line's start. The second keeps tags and active brackets from opening a new line.
        if (width > 0 && own > 0 && width + own > lineMax) {
            wrapped += '\n';
            width = 0;
        }
        wrapped += source;
        width = shown == "\n" ? 0 : width + own;
    }
    return wrapped;
}

// The limit is in UTF-16 units of the shown text. Pieces are joined up to the next plain space, so
// a space inside a tag splits nothing. Double spaces give empty words that add nothing, which
// shrinks the run to one space.
std::string wrapByWords(std::string_view text, const Palette& palette, double limit) {
    struct Word {
        std::string source;
        std::u16string shown;
    };
    std::vector<Word> words(1);
    for (const auto& [source, shown] : piecesOf(text)) {
        if (source == " ") {
            words.emplace_back();
        } else {
            words.back().source += source;
            words.back().shown += toUtf16(shown);
        }
    }

    std::string wrapped;
    double width = 0;
    for (const auto& [source, shown] : words) {
        if (source.empty() || isActiveBracket(source, palette)) {
            wrapped += source;
            continue;
        }
        const double length = static_cast<double>(shown.size());
        const double breakAt = shown.find(u'\n') == shown.npos ? kInfinity : static_cast<double>(shown.find(u'\n'));
        // If the part before the word's own line break still fits, the width restarts after that
        // break: "ab", a break and "cd" have length 5 and breakAt 2, which leaves 3, two letters
        // and the space that follows.
        const auto widthAfter = [&](double before) {
            return before + breakAt < limit ? length - breakAt : before + length + 1;
        };
        // With limit 42 and width 38, a word of 5 gives 38 + 5 + 1 = 44, so it moves to a new line
        // and the width becomes 6. A word of 42 or more gets no break before it, and the count
        // restarts at 0.
        width = length >= limit ? 0 : widthAfter(width);
        if (width > limit) {
            wrapped += '\n';
            width = widthAfter(0);
        }
        wrapped += source + ' ';
    }
    return wrapped;
}

}  // namespace

namespace Tools {

std::string formatLineX(std::string_view text, const Palette& palette, int lineMax, double size, bool bold) {
    if (text.empty()) return {};
    if (lineMax <= 0) lineMax = kDefaultLineMax;
    // Wrapping comes first, while active brackets are still single characters that can be
    // recognised. The word limit is doubled because it counts letters, so 21 becomes 42.
    const std::string wrapped =
        MainConfig::$isEnglish ? wrapByWords(text, palette, 2.0 * lineMax) : wrapByCharacters(text, palette, lineMax);
    const std::string_view face = GlobalConfig::FONT_0;
    return inFont(colorBrackets(wrapped, palette, size, face), palette.plain, size, face, bold);
}

std::string formatLine(std::string_view text, std::string_view lineBreak, int lineMax,
                       std::span<const std::string_view> zeroWidth) {
    lineMax = std::max(lineMax, 2);
    std::string wrapped;
    int width = 0;
    for (const auto& [source, shown] : piecesOf(text)) {
        const int own = std::ranges::count(zeroWidth, source) > 0 ? 0 : getCharLength(shown);
        width = shown == "\n" ? 0 : width + own;
        // The width already includes this piece, so after a break it restarts at the piece's own
        // width. With lineMax 18 nine full-width characters fit; the tenth makes 20 and opens the
        // next line with width 2.
        if (width > lineMax) {
            wrapped += lineBreak;
            width = own;
        }
        wrapped += source;
    }
    return wrapped;
}

std::string formatHtmlText(std::string_view text, Color color, bool bold, double size, std::string_view face,
                           int lineMax) {
    const bool wraps = lineMax >= 1 && lineMax <= 999;
    return inFont(wraps ? formatLineX(text, GlobalTextStyle::COLOR_W_B_Y_O, lineMax) : text, color, size,
                  faceOrDefault(face), bold);
}

std::string formatHtmlTextBr(const std::vector<std::string>& texts, HAlign align) {
    std::string html;
    for (const std::string& text : texts) html += HtmlTextFormat::paragraph(text, align);
    return html;
}

std::string getLine(int count, std::string_view character, HAlign align, double size) {
    constexpr Color kLineColor = 0xDDDDDD;
    return HtmlTextFormat::format(fillStr("", count, character.empty() ? "=" : character), align, kLineColor, size);
}

int getCharLength(std::string_view text, std::span<const std::string_view> ignored) {
    std::string rest(text);
    for (const std::string_view part : ignored) rest = replaceAll(rest, part, "");
    int width = 0;
    for (const char16_t unit : toUtf16(rest)) width += displayWidth(unit);
    return width;
}

bool hasText(std::string_view text, std::span<const std::string_view> list) {
    return std::ranges::any_of(list, [text](std::string_view part) { return contains(text, part); });
}

std::string fillStr(std::string_view text, int length, std::string_view filler, bool inFront) {
    std::string filling;
    // The whole filler is added for each missing unit: "7" with length 3 and filler "0" in front
    // gives "007". A text that is long enough comes back unchanged.
    for (int count = static_cast<int>(textLength(text)); count < length; ++count) filling += filler;
    return inFront ? concat(filling, text) : concat(text, filling);
}

std::string clearString(std::string_view text) {
    std::string rest(text);
    for (const std::string_view bracket : BAN_LIST2) std::erase(rest, bracket.front());
    return rest;
}

std::string clearHtmlTag(std::string_view text) {
    std::string rest;
    while (true) {
        const std::size_t open = text.find('<');
        // Searching from the opening sign leaves an earlier closing sign in the text. Without an
        // opening sign this search finds nothing either, so one test ends the loop, and an opening
        // sign that is never closed stays.
        const std::size_t close = text.find('>', open);
        if (close == text.npos) return rest.append(text);
        rest += text.substr(0, open);
        text.remove_prefix(close + 1);
    }
}

bool isHtml(std::string_view text) {
    return text.find('>') != text.npos && text.find('<') < text.find('>');
}

}  // namespace Tools

namespace HtmlTextFormat {

std::string bold(std::string_view text) {
    return concat("<b>", text, "</b>");
}

std::string font(std::string_view text, Color color, double size, std::string_view face) {
    return concat("<FONT", attribute("FACE", faceOrDefault(face)), attribute("SIZE", size),
                  attribute("COLOR", colorText(color)), '>', text, "</FONT>");
}

std::string paragraph(std::string_view text, HAlign align) {
    const char* name = align == HAlign::left ? "left" : align == HAlign::center ? "center" : "right";
    return concat("<P", attribute("ALIGN", name), '>', text, "</P>");
}

std::string format(std::string_view text, HAlign align, Color color, double size, std::string_view face) {
    return paragraph(font(size >= kSmallestBoldSize ? bold(text) : text, color, size, face), align);
}

std::string multiColorText(std::string_view text, const Palette& palette, double size, int lineMax,
                           std::string_view face) {
    // With the default lineMax of -1, formatHtmlText leaves the brackets in, and colorBrackets
    // then replaces them inside the plain-coloured font element.
    return colorBrackets(Tools::formatHtmlText(text, palette.plain, false, size, face, lineMax), palette, size,
                         faceOrDefault(face));
}

}  // namespace HtmlTextFormat
