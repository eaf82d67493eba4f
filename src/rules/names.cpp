/*
 * Checks the names that players type, masks banned words in text and shortens names for display.
 * Widths are counted in units throughout, so that the limit in checkName and the cut in shownName
 * agree. WordFilter splits its list once and then runs the words one after another, each over the
 * result of the one before.
 */
#include "rules/names.h"

#include <algorithm>
#include <regex>

#include "core/strings.h"

namespace Rules {

int widthUnits(std::string_view text) {
    int width = 0;
    // Goes by UTF-16 units, so a character above U+FFFF, which takes two, adds 4.
    for (const char16_t unit : toUtf16(text)) width += unit >= 32 && unit <= 126 ? 1 : 2;
    return width;
}

namespace {

constexpr std::string_view kRefusedInNames = ";&><$\x16\x03\\()[]{}";
constexpr std::size_t kShortestName = 2;
constexpr int kWidestName = 16;

int displayWidth(std::string_view text) {
    return widthUnits(text);
}

std::wstring toWide(std::string_view text) {
    const std::u32string codePoints = toCodePoints(text);
    return {codePoints.begin(), codePoints.end()};
}

std::string masked(const std::string& text, const std::string& word) {
    // The mask is as long as the word's own text, not as what it matches: the pattern "a.*b"
    // leaves four asterisks for a match of any length.
    const std::string mask(textLength(word), '*');
    // Compiling a pattern is slow, and nearly all words are plain.
    if (word.find_first_of("\\^$.|?*+()[]{}") == std::string::npos) return replaceAll(text, word, mask);
    try {
        const std::wstring result = std::regex_replace(toWide(text), std::wregex(toWide(word)), toWide(mask));
        return fromCodePoints(std::u32string(result.begin(), result.end()));
    } catch (const std::regex_error&) {
        return replaceAll(text, word, mask);
    }
}

}  // namespace

bool hasHiddenCharacters(std::string_view text) {
    // Ranges of code points, first and last.
    static constexpr std::pair<char32_t, char32_t> kHidden[] = {
        {0x0000, 0x001F}, {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},
        {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x206F},   {0x3164, 0x3164},
        {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF}};
    return std::ranges::any_of(toCodePoints(text), [](char32_t point) {
        return std::ranges::any_of(
            kHidden, [point](const auto& range) { return point >= range.first && point <= range.second; });
    });
}

NameFault checkName(std::string_view name, bool allowBlanks) {
    if (name.empty()) return NameFault::empty;
    // Tabs and line breaks lie in the hidden range up to U+001F, so they are refused here as
    // characters, even where blanks are allowed.
    if (name.find_first_of(kRefusedInNames) != std::string_view::npos || hasHiddenCharacters(name)) {
        return NameFault::character;
    }
    // The least is counted in characters and the most in width: sixteen ASCII letters pass, and so
    // do eight Chinese ones, but not nine.
    if (textLength(name) < kShortestName || displayWidth(name) > kWidestName) return NameFault::length;
    if (!allowBlanks && name.find_first_of(" \t\n\r") != std::string_view::npos) return NameFault::blank;
    return NameFault::none;
}

bool isBlank(std::string_view text) {
    // Counts the ideographic space U+3000 as white space too.
    return toUtf16(text).find_first_not_of(u" \u3000\n\t\r") == std::u16string::npos;
}

WordFilter::WordFilter(std::string_view words) : mWords(split(words, "/")) {
    std::erase(mWords, "");
}

std::string WordFilter::apply(std::string text) const {
    for (const std::string& word : mWords) text = masked(text, word);
    return text;
}

std::string shownName(std::string_view name) {
    // Every character is at least one unit wide and takes at most four bytes.
    const std::u32string characters = toCodePoints(name.substr(0, 4 * (kWidestName + 1)));
    std::u32string kept;
    for (const char32_t character : characters) {
        // Tested before the character is added, so the kept part stays within 16 units and the "…"
        // comes on top.
        if (displayWidth(fromCodePoints(kept + character)) > kWidestName) return fromCodePoints(kept) + "…";
        kept += character;
    }
    return fromCodePoints(kept);
}

}  // namespace Rules
