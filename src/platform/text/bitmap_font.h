#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/scene/texture.h"

struct XmlNode;

/// A font of pictures. docs/assets.md gives the format.
class BitmapFont {
public:
    /// Lengths are in ems.
    struct Glyph {
        Texture texture;
        Rect box;
        double advance = 0;
    };

    /// The loaded font of that name, or null. It stays in memory while any text uses it.
    static std::shared_ptr<const BitmapFont> find(const std::string& name);
    /// Forgets the fonts found, so that each is loaded anew; for when none is in use.
    static void forgetAll();

    BitmapFont(const XmlNode& description, const Texture& page);

    /// Null for a character that it lacks.
    const Glyph* glyph(char32_t character) const;
    /// Whether it has every character but line breaks.
    bool covers(std::u32string_view text) const;
    double lineHeight() const { return mLineHeight; }

private:
    std::unordered_map<char32_t, Glyph> mGlyphs;
    double mLineHeight;
};
