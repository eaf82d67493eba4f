/*
 * Turns a text format into a font face, measures text in that face, and finds where lines may
 * begin. A measurement shapes the text at the shaper's reference size and divides by that size, so
 * one answer in ems serves every font size. Answers are kept in one map that has no lock, so
 * callers must not measure from two threads at once.
 */
#include "platform/text/typeface.h"

#include "core/strings.h"
#include "core/xml.h"
#include "platform/assets/asset_store.h"
#include "platform/host/host.h"
#include "platform/text/bitmap_font.h"
#include "platform/text/shaper.h"
#include "platform/text/text_library.h"

namespace {

constexpr std::size_t kRememberedTexts = 4096;

const XmlNode* namedFont(std::string_view name) {
    // The root element may be the wanted font itself or hold the fonts as its children. Without a
    // current host no pack is looked up.
    const XmlNode* pack = Host::current() ? AssetStore::shared().xml("font") : nullptr;
    if (!pack) return nullptr;
    if (pack->attribute("name") == name && pack->name == "font") return pack;
    for (const XmlNode& font : pack->children) {
        if (font.attribute("name") == name) return &font;
    }
    return nullptr;
}

/// The number of the code point at each byte.
std::vector<std::size_t> characterNumbers(const std::string& text) {
    std::vector<std::size_t> numbers;
    std::size_t started = 0;
    for (const char byte : text) {
        // Bytes of the form 10xxxxxx continue a code point, so "é1", which is C3 A9 31, gives 0,
        // 0, 1.
        if ((byte & 0xC0) != 0x80) ++started;
        numbers.push_back(started - 1);
    }
    return numbers;
}

/// A cluster's whole width goes to its first character.
std::vector<float> measure(const std::string& text, const Typeface& face) {
    const std::vector<std::size_t> characterAt = characterNumbers(text);
    // The last byte's number plus one is the count of code points. The text must not be empty,
    // which advances() sees to.
    std::vector<float> advances(characterAt.back() + 1);
    Shaper::shapeRuns(text, face, [&](const PangoItem& item, const PangoGlyphString& glyphs) {
        for (int glyph = 0; glyph < glyphs.num_glyphs; ++glyph) {
            const double width = glyphs.glyphs[glyph].geometry.width / double{PANGO_SCALE};
            // A glyph's cluster is a byte offset within its item, hence the item's offset is
            // added. Several glyphs of one cluster add up on its first character, and its other
            // characters keep 0.
            advances[characterAt[item.offset + glyphs.log_clusters[glyph]]] +=
                static_cast<float>(width / Shaper::kReferenceSize);
        }
    });
    return advances;
}

}  // namespace

Typeface Typeface::of(const TextFormat& format) {
    Typeface face{.bold = format.bold, .italic = format.italic, .kerning = format.kerning};
    if (const XmlNode* font = namedFont(format.font)) {
        face.family = font->attribute("family", kStandardFamily);
        // The pack can only add boldness: a format that asks for bold keeps it.
        face.bold |= font->attribute("bold") == "true";
    } else {
        face.bold |= format.font.ends_with("Bold");
    }
    return face;
}

namespace {

std::unordered_map<std::string, std::vector<float>>& rememberedAdvances() {
    static std::unordered_map<std::string, std::vector<float>> remembered;
    return remembered;
}

}  // namespace

std::vector<float> Typeface::advances(const std::string& text) const {
    if (text.empty()) return {};
    auto& remembered = rememberedAdvances();
    // A full map is emptied before the new entry goes in, so the entry used below is not swept
    // away.
    if (remembered.size() >= kRememberedTexts) remembered.clear();
    // Each combination has its own digit: bold with kerning is 1 + 4, so '5'.
    const char style = static_cast<char>('0' + bold + 2 * italic + 4 * kerning);
    const auto [entry, isNew] = remembered.try_emplace(concat(family, '\n', style, text));
    if (isNew) entry->second = measure(text, *this);
    return entry->second;
}

std::vector<bool> lineBreakOpportunities(std::u32string_view text) {
    const TextLibrary& lib = textLibrary();
    const std::string bytes = fromCodePoints(text);
    // Pango gives one attribute more than there are characters, for the position after the last.
    std::vector<PangoLogAttr> attributes(text.size() + 1);
    lib.pango_get_log_attrs(bytes.c_str(), static_cast<int>(bytes.size()), -1, lib.pango_language_from_string("en"),
                            attributes.data(), static_cast<int>(attributes.size()));
    std::vector<bool> opportunities;
    for (const PangoLogAttr& attribute : attributes) opportunities.push_back(attribute.is_line_break);
    return opportunities;
}

void forgetRememberedText() {
    rememberedAdvances().clear();
    BitmapFont::forgetAll();
    Shaper::forgetFonts();
}
