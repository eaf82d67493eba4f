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

/// Has each thread that paints labels ahead open the standard family's fonts, regular and bold, so that the first
/// labels it paints do not wait for that: for a wait before screens full of text, such as the login's. A thread's
/// fonts are made once and kept for the run, and it would make the same ones at its first label.
void openFontsAhead();
