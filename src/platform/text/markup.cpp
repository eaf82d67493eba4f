/*
 * Turns HTML-like markup into a flat list of spans, each with its complete format and link.
 * `Parser` cuts the input into tags, as `leadingTagLength` recognises them, and the text between.
 * A stack of open elements carries the formats: opening copies the top element and changes the
 * copy, closing drops back to what was there before. Text always takes the format on top of the
 * stack.
 */
#include "platform/text/markup.h"

#include <cctype>
#include <charconv>

#include "core/strings.h"

namespace {

constexpr double kLargestSize = 256;
constexpr std::string_view kBlanks = " \t\r\n";

struct Tag {
    std::string name;
    bool closing = false;
    std::map<std::string, std::string> attributes;
};

void skipAny(std::string_view& text, std::string_view characters) {
    // When nothing else is left the search gives `npos`; the minimum turns that into the whole
    // length, as removing more than there is would be undefined.
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view takeUntil(std::string_view& text, std::string_view stops) {
    const std::string_view taken = text.substr(0, text.find_first_of(stops));
    text.remove_prefix(taken.size());
    return taken;
}

// An attribute without "=" has an empty value. A quoted value may hold blanks, and one whose
// closing quote is missing takes the rest of the tag.
std::string_view takeAttributeValue(std::string_view& text) {
    skipAny(text, kBlanks);
    if (!text.starts_with('=')) return {};
    skipAny(text, "= \t\r\n");
    if (!text.starts_with('"') && !text.starts_with('\'')) return takeUntil(text, kBlanks);
    const std::string_view quote = text.substr(0, 1);
    text.remove_prefix(1);
    const std::string_view value = takeUntil(text, quote);
    if (!text.empty()) text.remove_prefix(1);
    return value;
}

Tag parseTag(std::string_view inside) {
    Tag tag;
    tag.closing = inside.starts_with('/');
    skipAny(inside, "/");
    tag.name = toLower(takeUntil(inside, "/ \t\r\n"));
    // After the skip the next character belongs to a name, so each pass takes at least one and the
    // loop ends. A repeated attribute keeps its last value.
    while (skipAny(inside, "/= \t\r\n"), !inside.empty()) {
        const std::string name = toLower(takeUntil(inside, "= \t\r\n"));
        tag.attributes[name] = unescapeMarkup(takeAttributeValue(inside));
    }
    return tag;
}

/// The digits are one number, so "#ff00" is green.
Color parseColor(std::string_view text, Color fallback) {
    skipAny(text, "# ");
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    Color color = fallback;
    // Without digits, or with a number too large for the type, `color` keeps the fallback. The
    // mask then leaves the low 24 bits: "1ff0000" gives ff0000.
    std::from_chars(text.data(), text.data() + text.size(), color, 16);
    return color & 0xFFFFFF;
}

/// A size with a sign is relative to the size around it.
double parseSize(std::string_view text, double around) {
    const double number = parseLeadingReal(text);
    if (std::isnan(number)) return around;
    // Around a size of 12, "-4" gives 8 and "-20" is held at 1; a plain "300" is held at 256.
    return std::clamp(text.starts_with('+') || text.starts_with('-') ? around + number : number, 1.0, kLargestSize);
}

HAlign parseAlign(std::string_view text, HAlign fallback) {
    const std::string name = toLower(text);
    return name == "left"     ? HAlign::left
           : name == "center" ? HAlign::center
           : name == "right"  ? HAlign::right
                              : fallback;
}

class Parser {
public:
    // The bottom element carries the base format. `close` never removes it, so `mOpen.back()` is
    // always valid.
    explicit Parser(const TextFormat& base) : mOpen{{"", base, ""}} {}

    std::vector<TextSpan> parse(std::string_view markup) && {
        // No character takes more than four bytes.
        constexpr std::size_t kMostBytes = 4 * kMostShownCharacters;
        // Stops work on text beyond what can be shown. The check falls between pieces, so the last
        // piece may go past the limit.
        while (!markup.empty() && mTextBytes <= kMostBytes) {
            std::size_t length = leadingTagLength(markup);
            if (length > 0) {
                handle(parseTag(markup.substr(1, length - 2)));
            } else {
                // The search starts at 1 because a "<" that begins no tag is text itself; from 0
                // the length would be zero and the loop would never end. "a < b" is taken as "a "
                // and "< b".
                length = std::min(markup.find('<', 1), markup.size());
                append(unescapeMarkup(markup.substr(0, length)));
            }
            markup.remove_prefix(length);
        }
        return std::move(mSpans);
    }

private:
    struct Element {
        std::string name;
        TextFormat format;
        std::string link;
    };

    void handle(const Tag& tag) {
        if (tag.name == "br") {
            append("\n");
        } else if (tag.closing) {
            close(tag.name);
        } else {
            open(tag);
        }
    }

    void open(const Tag& tag) {
        // Comes before the new element is pushed, so the break takes the surrounding format.
        if (tag.name == "p") startParagraph();
        Element element{tag.name, mOpen.back().format, mOpen.back().link};
        TextFormat& format = element.format;
        format.bold |= tag.name == "b";
        format.italic |= tag.name == "i";
        format.underline |= tag.name == "u";
        for (const auto& [name, value] : tag.attributes) {
            if (tag.name == "font" && name == "face") format.font = value;
            if (tag.name == "font" && name == "size") format.size = parseSize(value, format.size);
            if (tag.name == "font" && name == "color") format.color = parseColor(value, format.color);
            if (tag.name == "p" && name == "align") format.align = parseAlign(value, format.align);
            if (tag.name == "a" && name == "href") element.link = value;
        }
        mOpen.push_back(std::move(element));
    }

    /// Also closes what was left open inside the element.
    void close(const std::string& name) {
        // A closing tag that matches nothing open is ignored. In "<b><i>x</b>y" the match is the
        // outer element, so both go and "y" is plain.
        for (std::size_t depth = mOpen.size() - 1; depth > 0; --depth) {
            if (mOpen[depth].name != name) continue;
            mOpen.resize(depth);
            mParagraphEnded |= name == "p";
            return;
        }
    }

    void startParagraph() {
        const bool midLine = !mSpans.empty() && !mSpans.back().text.ends_with('\n');
        // The exchange clears the waiting break before `append` could add it a second time.
        // "<p>a</p><p>b</p>" gives "a", one break and "b".
        if (std::exchange(mParagraphEnded, false) || midLine) append("\n");
    }

    /// The break after a paragraph waits for more text, so that the last paragraph leaves no empty line.
    void append(std::string text) {
        if (std::exchange(mParagraphEnded, false)) text.insert(0, "\n");
        const Element& element = mOpen.back();
        // Text joins the last span if format and link are equal, so "a<b></b>c" makes a single
        // span "ac".
        if (mSpans.empty() || mSpans.back().format != element.format || mSpans.back().link != element.link) {
            mSpans.push_back({"", element.format, element.link});
        }
        mSpans.back().text += text;
        mTextBytes += text.size();
    }

    std::vector<Element> mOpen;
    std::vector<TextSpan> mSpans;
    std::size_t mTextBytes = 0;
    bool mParagraphEnded = false;
};

}  // namespace

std::vector<TextSpan> parseMarkup(std::string_view markup, const TextFormat& base) {
    return Parser(base).parse(markup);
}

std::size_t leadingTagLength(std::string_view markup) {
    if (!markup.starts_with('<')) return 0;
    const std::size_t name = markup.starts_with("</") ? 2 : 1;
    // Another "<" before the ">" makes the first one plain text. Quotes are not considered, so a
    // ">" inside an attribute value ends the tag.
    const std::size_t end = markup.find_first_of("<>", name);
    if (end == markup.npos || markup[end] != '>') return 0;
    // The index is in range, as `end` is never before it. "</p>" gives 4, while "<3>" and "<>"
    // give 0 and stay text.
    return std::isalpha(static_cast<unsigned char>(markup[name])) ? end + 1 : 0;
}
