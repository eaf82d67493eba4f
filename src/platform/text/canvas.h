#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text/typeface.h"

class Bitmap;

/// Paints text and simple shapes into a bitmap, which must outlive it.
class Canvas {
public:
    /// The point `origin` of the drawing falls on the bitmap's corner.
    Canvas(Bitmap& bitmap, double pixelsPerUnit, Point origin = {});
    ~Canvas();

    /// Empty for anything but a PNG of a sensible size.
    static Bitmap decodePng(std::string_view bytes);

    void setColor(Color color, double alpha = 1);
    /// Square corners are put on whole pixels.
    void fillRect(const Rect& area, double cornerRadius = 0);
    /// One line of text, from a point of its baseline.
    void drawText(const std::string& text, const Typeface& face, double size, Point start);
    void drawUnderline(double size, Point start, double length);
    void drawBitmap(const Bitmap& picture, const Rect& area);

    /// The glyphs drawn since the font library last let go of those it keeps, each font at each size counted apart;
    /// past a budget it is made to let go of them again.
    static std::size_t glyphsKept();

    void pushClip(const Rect& area);
    void popClip();

private:
    struct State;
    std::unique_ptr<State> mState;
};
