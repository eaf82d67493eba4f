/*
 * Takes texts apart, joins them and converts them between UTF-8, code points, UTF-16, markup and
 * URL encoding. Decoding goes through `takeCodePoint` and encoding through `appendCodePoint`,
 * which both put U+FFFD for what is no character, so the conversions accept damaged input without
 * failing. Lengths and cuts in UTF-16 units convert the whole text first. The functions keep no
 * state between calls.
 */
#include "core/strings.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Takes one character off the front of `text`, which must not be empty. At least one byte goes
// each time, so loops over it end.
char32_t takeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong ones, and
    // leads above 0xF4 pass the last code point.
    if (lead < 0xC2 || lead > 0xF4) return kReplacement;

    const int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // The mask keeps the lead's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes. E2 82 AC
    // starts with 2, becomes 0x82, then 0x20AC.
    char32_t code = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        // The byte that breaks the sequence is left in place and read next as a lead: E2 82 41
        // gives U+FFFD and then "A".
        if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms are refused by length: E0 80 80 decodes to 0, below the 0x800 that three
    // bytes start at.
    return code < kSmallest[following] || code > kLastCodePoint || isSurrogate(code) ? kReplacement : code;
}

void appendCodePoint(std::string& text, char32_t code) {
    if (code > kLastCodePoint || isSurrogate(code)) code = kReplacement;
    const int following = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    constexpr unsigned kLeads[] = {0, 0xC0, 0xE0, 0xF0};
    // 0x20AC has two following bytes: the lead is 0xE0 | 2 = E2, then the loop adds 82 and AC,
    // highest bits first.
    text += static_cast<char>(kLeads[following] | code >> (6 * following));
    for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (code >> (6 * i) & 0x3F));
}

std::optional<char32_t> entityCharacter(std::string_view name) {
    constexpr std::pair<std::string_view, char32_t> kNamed[] = {{"lt", '<'},   {"gt", '>'},    {"amp", '&'},
                                                                {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
    for (const auto& [known, character] : kNamed) {
        if (name == known) return character;
    }
    if (name.size() < 2 || name.front() != '#') return std::nullopt;
    // The "0" in front gives "#60" the form "060" and "#x3C" the form "0x3C".
    const double code = textToNumber(concat("0", name.substr(1)));
    // Written as a negated range so that NaN is refused as well.
    if (!(code >= 1 && code <= kLastCodePoint)) return std::nullopt;
    return static_cast<char32_t>(code);
}

std::string shiftLetters(std::string_view text, char first, char last, int by) {
    std::string result(text);
    for (char& c : result) {
        // Bytes of multi-byte characters are 0x80 or above and so fall outside both letter ranges.
        if (c >= first && c <= last) c = static_cast<char>(c + by);
    }
    return result;
}

}  // namespace

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (separator.empty() && !text.empty()) {
        while (!text.empty()) appendCodePoint(pieces.emplace_back(), takeCodePoint(text));
        return pieces;
    }
    // Ends when the text is used up, so a trailing separator leaves an empty last piece: "a,b,"
    // gives "a", "b" and "". An empty text gives one empty piece.
    for (std::size_t at; !text.empty() && (at = text.find(separator)) != text.npos;) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

// Skips `index` separators without building the pieces before them. In the last piece `find` gives
// npos, and `substr` takes all that remains.
std::string field(std::string_view text, std::string_view separator, std::size_t index) {
    for (; index > 0; --index) {
        const std::size_t at = text.find(separator);
        if (at == text.npos) return {};
        text.remove_prefix(at + separator.size());
    }
    return std::string(text.substr(0, text.find(separator)));
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string result;
    for (const std::string& piece : pieces) {
        // Compares addresses, not texts, so a later piece equal to the first still gets its
        // separator.
        if (&piece != &pieces.front()) result += separator;
        result += piece;
    }
    return result;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` would make `split` cut between all characters, so the text is returned
    // unchanged. Inserted text is not searched again.
    return from.empty() ? std::string(text) : join(split(text, from), to);
}

// The result is a view into `text` and must not outlive its characters.
std::string_view trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string padLeft(std::string_view text, std::size_t length, char filler) {
    // Length counts bytes. The `min` keeps the unsigned subtraction from wrapping when the text is
    // already longer; it is then returned uncut.
    return std::string(length - std::min(length, text.size()), filler).append(text);
}

std::string toLower(std::string_view text) {
    return shiftLetters(text, 'A', 'Z', 'a' - 'A');
}

std::string toUpper(std::string_view text) {
    return shiftLetters(text, 'a', 'z', 'A' - 'a');
}

std::u32string toCodePoints(std::string_view text) {
    std::u32string codePoints;
    while (!text.empty()) codePoints += takeCodePoint(text);
    return codePoints;
}

std::string fromCodePoints(std::u32string_view codePoints) {
    std::string text;
    for (const char32_t code : codePoints) appendCodePoint(text, code);
    return text;
}

std::u16string toUtf16(std::string_view text) {
    std::u16string units;
    while (!text.empty()) {
        const char32_t code = takeCodePoint(text);
        if (code < 0x10000) {
            units += static_cast<char16_t>(code);
        } else {
            // U+1F600 less 0x10000 is 0xF600: its upper ten bits give D83D, and the lower ten,
            // which the subtraction does not alter, give DE00.
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
    }
    return units;
}

std::string fromUtf16(std::u16string_view units) {
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        // A half without its partner is passed on alone, and `appendCodePoint` makes it U+FFFD.
        const bool startsPair = (code & 0xFC00) == 0xD800 && i + 1 < units.size() && (units[i + 1] & 0xFC00) == 0xDC00;
        if (startsPair) code = 0x10000 + ((code & 0x3FF) << 10) + (units[++i] & 0x3FF);
        appendCodePoint(text, code);
    }
    return text;
}

std::size_t textLength(std::string_view text) {
    return toUtf16(text).size();
}

std::string subText(std::string_view text, std::size_t start, std::size_t count) {
    const std::u16string units = toUtf16(text);
    // `substr` would throw for a start past the end, hence the `min`. A cut through a surrogate
    // pair turns the half left inside into U+FFFD.
    return fromUtf16(std::u16string_view(units).substr(std::min(start, units.size()), count));
}

std::string escapeMarkup(std::string_view text) {
    constexpr std::string_view kMeaningful = "<>&\"'()[]{}@";
    std::string markup;
    for (const char c : text) {
        if (kMeaningful.find(c) == kMeaningful.npos) {
            markup += c;
        } else {
            // "&" is escaped too, so "&lt;" in the input stays visible as those four characters.
            markup += concat("&#", int{c}, ";");
        }
    }
    return markup;
}

std::string unescapeMarkup(std::string_view markup) {
    constexpr std::size_t kLongestEntity = 10;
    std::string text;
    while (!markup.empty()) {
        // The limit counts "&" and ";", which just fits "&#1114111;", the last code point in
        // decimal. It also keeps a lone "&" from scanning the whole rest.
        const std::size_t end = markup.front() == '&' ? markup.substr(0, kLongestEntity).find(';') : markup.npos;
        if (const auto character = end == markup.npos ? std::nullopt : entityCharacter(markup.substr(1, end - 1))) {
            // The decoded character is not read again, so "&amp;lt;" becomes "&lt;" and not "<".
            appendCodePoint(text, *character);
            markup.remove_prefix(end + 1);
        } else {
            text += markup.front();
            markup.remove_prefix(1);
        }
    }
    return text;
}

std::string encodeUrlComponent(std::string_view text) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned, so that bytes from 0x80 up index the hex table properly: C3 A9 becomes "%C3%A9".
    for (const unsigned char c : text) {
        if ((c < 0x80 && std::isalnum(c)) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += {'%', kHex[c >> 4], kHex[c & 15]};
        }
    }
    return encoded;
}
