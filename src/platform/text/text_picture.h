#pragma once

#include <vector>

#include "platform/scene/texture.h"

class Painter;
class TextLayout;

/// Laid-out text, ready to draw: a strip on the shared pages for each line, or the glyphs of a bitmap font. A strip is
/// painted when it first comes into view, and a line that was painted lately is found again rather than painted anew.
class TextPicture {
public:
    TextPicture(const TextLayout& layout, double pixelsPerUnit);

    double pixelsPerUnit() const { return mPixelsPerUnit; }
    void draw(Painter& painter, Point origin) const;
    /// Starts painting the strips that have not been painted yet on the thread that paints ahead.
    void paintAhead() const;

private:
    struct Strip {
        Texture texture;
        Point corner;
    };
    struct Glyph {
        Texture texture;
        Rect box;
        Tint tint;
    };

    void addStrips(const TextLayout& layout);
    void addGlyphs(const TextLayout& layout);

    double mPixelsPerUnit;
    std::vector<Strip> mStrips;
    std::vector<Glyph> mGlyphs;
};
