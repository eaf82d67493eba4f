#pragma once

#include <string>

#include "art/generator/color.h"
#include "art/generator/mask.h"

namespace art {

/// How new paint meets what is there.
enum class Blend {
    over,
    add,    ///< as light
    atop,   ///< only where there is paint already
    under,  ///< behind it
    erase,
};

/// A picture being painted, with premultiplied alpha.
class Canvas {
public:
    Canvas(int width, int height) : mWidth(width), mHeight(height), mPixels(static_cast<size_t>(width) * height) {}

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    Color& at(int x, int y) { return mPixels[static_cast<size_t>(y) * mWidth + x]; }
    const Color& at(int x, int y) const { return mPixels[static_cast<size_t>(y) * mWidth + x]; }

    /// Paints through a mask. `colorAt` is asked in the mask's coordinates, and answers with straight alpha.
    template <class ColorAt>
    void paint(const Mask& mask, Blend blend, float opacity, ColorAt colorAt) {
        for (int y = std::max(0, -mask.top); y < std::min(mask.height, mHeight - mask.top); ++y) {
            for (int x = std::max(0, -mask.left); x < std::min(mask.width, mWidth - mask.left); ++x) {
                const float cover = std::min(1.f, mask.at(x, y) * opacity);
                if (cover > .002f) put(at(x + mask.left, y + mask.top), colorAt(x, y).premultiplied() * cover, blend);
            }
        }
    }

    void draw(const Canvas& other, int left, int top, Blend blend = Blend::over, float opacity = 1);
    /// Copies a picture here, with its edge pixels repeated one pixel outward.
    void insertExtruded(const Canvas& other, int left, int top);
    /// A copy without the empty columns at its sides. An empty picture keeps a quarter of its width.
    Canvas narrowed() const;
    /// A copy that is `factor` times smaller.
    Canvas reduced(int factor) const;

    /// The bytes of a PNG file.
    std::string toPng() const;

private:
    static void put(Color& below, const Color& paint, Blend blend) {
        switch (blend) {
            case Blend::over: below = paint + below * (1 - paint.a); break;
            case Blend::atop: below = paint * below.a + below * (1 - paint.a); break;
            case Blend::under: below = below + paint * (1 - below.a); break;
            case Blend::erase: below = below * (1 - paint.a); break;
            case Blend::add: {
                const float alpha = paint.a + below.a * (1 - paint.a);
                const Color sum = below + paint;
                below = {std::min(sum.r, alpha), std::min(sum.g, alpha), std::min(sum.b, alpha), alpha};
            }
        }
    }

    int mWidth;
    int mHeight;
    std::vector<Color> mPixels;
};

}  // namespace art
