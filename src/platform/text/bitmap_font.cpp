/*
 * Builds fonts from an XML description and a picture of their glyphs, and shares each font among
 * its users. The table of fonts holds weak pointers, so a font lives only while someone holds it,
 * and a later `find` builds it anew. Pixel measures are divided by the font's size, which lets a
 * text scale them to any size.
 */
#include "platform/text/bitmap_font.h"

#include "core/files.h"
#include "core/numbers.h"
#include "core/xml.h"
#include "platform/assets/asset_store.h"
#include "platform/host/host.h"

namespace {

/// For a font that has no blank of its own.
constexpr double kBlankAdvance = 0.3;

}  // namespace

namespace {

std::unordered_map<std::string, std::weak_ptr<const BitmapFont>>& fontsInUse() {
    static std::unordered_map<std::string, std::weak_ptr<const BitmapFont>> inUse;
    return inUse;
}

}  // namespace

std::shared_ptr<const BitmapFont> BitmapFont::find(const std::string& name) {
    if (!Host::current()) return nullptr;
    AssetStore& assets = AssetStore::shared();
    const XmlNode* description = assets.xml(name);
    if (!description || description->name != "bitmapFont") return nullptr;

    auto& inUse = fontsInUse();
    // A new name gets an empty entry here, which locks to null just as an expired one does.
    std::shared_ptr<const BitmapFont> font = inUse[name].lock();
    if (!font) {
        font = std::make_shared<BitmapFont>(*description, assets.texture(Files::stem(description->attribute("image"))));
        inUse[name] = font;
    }
    return font;
}

BitmapFont::BitmapFont(const XmlNode& description, const Texture& page) {
    // At least 1, so that the divisions below stay sound for a size of zero. At size 32, an
    // advance of 16 becomes 0.5 em.
    const double size = std::max(1.0, description.number("size"));
    mLineHeight = description.number("lineHeight", size) / size;
    // Set before the glyphs are read, so that a blank in the description replaces it.
    mGlyphs[U' '].advance = kBlankAdvance;
    for (const XmlNode* node : description.childrenNamed("glyph")) {
        const Rect area{node->number("x"), node->number("y"), node->number("width"), node->number("height")};
        // A glyph without an area draws nothing but still moves the pen by its advance. When a
        // code comes twice, the last one counts.
        mGlyphs[cutToUint(node->number("code"))] = {
            area.empty() ? Texture() : page.region(area),
            {node->number("offsetX") / size, node->number("offsetY") / size, area.width / size, area.height / size},
            node->number("advance", area.width) / size};
    }
}

void BitmapFont::forgetAll() {
    fontsInUse().clear();
}

const BitmapFont::Glyph* BitmapFont::glyph(char32_t character) const {
    const auto found = mGlyphs.find(character);
    return found == mGlyphs.end() ? nullptr : &found->second;
}

bool BitmapFont::covers(std::u32string_view text) const {
    return std::ranges::all_of(text, [this](char32_t character) { return character == U'\n' || glyph(character); });
}
