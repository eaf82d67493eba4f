/*
 * Loads, measures, saves and combines bitmaps. PNG files hold straight colour while a `Bitmap`
 * holds premultiplied colour, so loading multiplies by alpha and saving divides by it again.
 * `loadPng` tries the `PngReading` decoder first and turns to libpng's simplified API for the
 * kinds that it leaves.
 */
#include "platform/render/bitmap.h"

#include <png.h>

#include <algorithm>
#include <fstream>

#include "core/files.h"
#include "platform/render/png_reading.h"

namespace {

constexpr std::uint32_t kMaxSide = 16384;

// Adding 127 rounds to the nearest. 0x80FF4000 has alpha 128, so red becomes (255 * 128 + 127) /
// 255 = 128 and green (64 * 128 + 127) / 255 = 32, giving 0x80802000.
std::uint32_t premultiplied(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    const auto scaled = [&](int shift) { return ((pixel >> shift & 255) * alpha + 127) / 255 << shift; };
    return alpha << 24 | scaled(16) | scaled(8) | scaled(0);
}

// Undoes `premultiplied` up to rounding: 0x80802000 gives back 0x80FF4000. The limit of 255 stops
// a colour greater than its alpha from spilling into the next channel. `scaled` divides by alpha,
// so it must not run for alpha 0.
std::uint32_t straight(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    const auto scaled = [&](int shift) {
        return std::min(255u, ((pixel >> shift & 255) * 255 + alpha / 2) / alpha) << shift;
    };
    return alpha == 0 ? 0 : alpha << 24 | scaled(16) | scaled(8) | scaled(0);
}

/// Whole atlases pass through here, so it is kept fast in checked builds too.
__attribute__((no_sanitize("address", "undefined"))) void premultiplyAll(std::uint32_t* pixel, std::size_t count) {
    for (std::uint32_t* const end = pixel + count; pixel != end; ++pixel) {
        // Opaque pixels stay as they are; fully transparent ones become 0, whatever colour they
        // held.
        if (*pixel < 0xFF000000) *pixel = *pixel <= 0xFFFFFF ? 0 : premultiplied(*pixel);
    }
}

}  // namespace

Bitmap::Bitmap(int width, int height, std::uint32_t fill)
    : mWidth(std::max(width, 0)), mHeight(std::max(height, 0)), mPixels(static_cast<std::size_t>(mWidth) * mHeight) {
    if (fill != 0) std::ranges::fill(mPixels, fill);
}

std::optional<Bitmap> Bitmap::loadPng(const std::string& path) {
    std::optional<std::string> file = Files::read(path);
    if (!file) return std::nullopt;
    PngReading::Image read = PngReading::read(std::move(*file), kMaxSide, PngReading::Alpha::premultiplied);
    if (read.outcome == PngReading::Outcome::damaged) return std::nullopt;
    // The bytes were moved into the reader, so this opens the file again by its path.
    if (read.outcome == PngReading::Outcome::otherKind) return loadAnyPng(path);
    Bitmap bitmap;
    bitmap.mWidth = static_cast<int>(read.width);
    bitmap.mHeight = static_cast<int>(read.height);
    bitmap.mPixels = std::move(read.pixels);
    return bitmap;
}

std::optional<Bitmap> Bitmap::loadAnyPng(const std::string& path) {
    png_image png{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
    if (png.width > kMaxSide || png.height > kMaxSide) {
        // libpng frees the image itself when a read fails or finishes; giving up in between leaves
        // that to the caller.
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_BGRA;
    Bitmap bitmap(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, bitmap.data(), 0, nullptr)) return std::nullopt;
    premultiplyAll(bitmap.mPixels.data(), bitmap.mPixels.size());
    return bitmap;
}

std::optional<Bitmap::Extent> Bitmap::measurePng(const std::string& path) {
    // The signature takes 8 bytes, then the first chunk's length and type 4 each, so the width
    // starts at byte 16 and the height at byte 20, both big-endian.
    constexpr int kWidthOffset = 16;
    constexpr int kHeightOffset = 20;
    png_byte head[24];
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(head), sizeof head) || png_sig_cmp(head, 0, 8) != 0) return std::nullopt;
    const std::uint32_t width = png_get_uint_32(head + kWidthOffset);
    const std::uint32_t height = png_get_uint_32(head + kHeightOffset);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    return Extent{static_cast<int>(width), static_cast<int>(height)};
}

bool Bitmap::savePng(const std::string& path) const {
    PixelMemory::Vector<std::uint32_t> pixels = mPixels;
    for (std::uint32_t& pixel : pixels) {
        if (pixel < 0xFF000000) pixel = straight(pixel);
    }
    png_image png{.version = PNG_IMAGE_VERSION,
                  .width = static_cast<png_uint_32>(mWidth),
                  .height = static_cast<png_uint_32>(mHeight),
                  .format = PNG_FORMAT_BGRA};
    return !empty() && png_image_write_to_file(&png, path.c_str(), 0, pixels.data(), 0, nullptr);
}

std::uint32_t Bitmap::pixel(int x, int y) const {
    return x >= 0 && y >= 0 && x < mWidth && y < mHeight ? row(y)[x] : 0;
}

void Bitmap::paste(const Bitmap& source, int x, int y) {
    const int left = std::max(x, 0);
    // A source 10 wide at x = -3 gives left = 0 and count = 7, read from its column 3. One wholly
    // outside gives a count of 0 or less, or no lines to copy.
    const int count = std::min(x + source.mWidth, mWidth) - left;
    if (count <= 0) return;
    for (int line = std::max(y, 0); line < std::min(y + source.mHeight, mHeight); ++line) {
        std::copy_n(source.row(line - y) + (left - x), count, row(line) + left);
    }
}
