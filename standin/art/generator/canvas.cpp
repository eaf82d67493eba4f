/*
 * Composes, crops, shrinks and encodes pictures held in memory as rows of floating-point colours.
 * The colours are multiplied by their alpha, so scaling or adding whole pixels blends them
 * correctly, and only toPng divides the alpha out again.
 */
#include "art/generator/canvas.h"

#include <png.h>

#include <stdexcept>

namespace art {

void Canvas::draw(const Canvas& other, int left, int top, Blend blend, float opacity) {
    // The bounds clip the picture to this canvas: with left at -3, copying starts at its column 3.
    for (int y = std::max(0, -top); y < std::min(other.mHeight, mHeight - top); ++y) {
        for (int x = std::max(0, -left); x < std::min(other.mWidth, mWidth - left); ++x) {
            put(at(x + left, y + top), other.at(x, y) * opacity, blend);
        }
    }
}

// Repeats the edge pixels once around the picture, so the target needs a margin of 1: 10 columns
// at left 1 fill 0 to 11.
void Canvas::insertExtruded(const Canvas& other, int left, int top) {
    for (int y = -1; y <= other.mHeight; ++y) {
        for (int x = -1; x <= other.mWidth; ++x) {
            at(x + left, y + top) = other.at(std::clamp(x, 0, other.mWidth - 1), std::clamp(y, 0, other.mHeight - 1));
        }
    }
}

Canvas Canvas::narrowed() const {
    int left = mWidth, right = 0;
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            if (at(x, y).a < .02f) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
        }
    }
    // A blank picture keeps a quarter of its width.
    Canvas result(left < right ? right - left : mWidth / 4, mHeight);
    result.draw(*this, -left, 0);
    return result;
}

Canvas Canvas::reduced(int factor) const {
    // Rounds up: 5 columns by a factor of 4 give 2.
    Canvas result((mWidth + factor - 1) / factor, (mHeight + factor - 1) / factor);
    const float weight = 1 / static_cast<float>(factor * factor);
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            Color& sum = result.at(x / factor, y / factor);
            sum = sum + at(x, y) * weight;
        }
    }
    return result;
}

std::string Canvas::toPng() const {
    std::vector<png_byte> bytes;
    bytes.reserve(mPixels.size() * 4);
    for (const Color& pixel : mPixels) {
        // Nearly clear pixels become black instead of being divided by almost 0.
        const float straighten = pixel.a > .002f ? 1 / pixel.a : 0;
        for (const float channel : {pixel.r * straighten, pixel.g * straighten, pixel.b * straighten, pixel.a}) {
            bytes.push_back(static_cast<png_byte>(std::clamp(channel, 0.f, 1.f) * 255 + .5f));
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = mWidth;
    image.height = mHeight;
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string file(size, '\0');
    if (!png_image_write_to_memory(&image, file.data(), &size, 0, bytes.data(), 0, nullptr)) {
        throw std::runtime_error(image.message);
    }
    // The size was an upper bound before the call and is the real length after it.
    file.resize(size);
    return file;
}

}  // namespace art
