#include "platform/render/bitmap.h"

#include <libdeflate.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string_view>

#include "core/files.h"

namespace {

constexpr std::uint32_t kMaxSide = 16384;

std::uint32_t premultiplied(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    const auto scaled = [&](int shift) { return ((pixel >> shift & 255) * alpha + 127) / 255 << shift; };
    return alpha << 24 | scaled(16) | scaled(8) | scaled(0);
}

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
        if (*pixel < 0xFF000000) *pixel = *pixel <= 0xFFFFFF ? 0 : premultiplied(*pixel);
    }
}

std::uint32_t bigEndian(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

/// The chunks that change nothing in how 8-bit colour is read. Any other, such as a gamma or a palette, is left to
/// libpng.
bool changesNoColour(std::string_view type) {
    constexpr std::array kPlain{"IDAT", "IEND", "sRGB", "pHYs", "tEXt", "zTXt", "iTXt", "tIME"};
    return std::ranges::any_of(kPlain, [type](std::string_view plain) { return type == plain; });
}

std::uint8_t paeth(int left, int up, int upLeft) {
    const int guess = left + up - upLeft;
    const int toLeft = std::abs(guess - left), toUp = std::abs(guess - up), toUpLeft = std::abs(guess - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

/// Undoes a row's filter in place, given the row above, already undone, or zeros.
__attribute__((no_sanitize("address", "undefined"))) bool unfilter(std::uint8_t filter, std::uint8_t* row,
                                                                   const std::uint8_t* above, std::size_t length,
                                                                   int step) {
    const auto left = [&](std::size_t i) -> int { return i >= static_cast<std::size_t>(step) ? row[i - step] : 0; };
    const auto upLeft = [&](std::size_t i) -> int { return i >= static_cast<std::size_t>(step) ? above[i - step] : 0; };
    switch (filter) {
        case 0: return true;
        case 1:
            for (std::size_t i = 0; i < length; ++i) row[i] += left(i);
            return true;
        case 2:
            for (std::size_t i = 0; i < length; ++i) row[i] += above[i];
            return true;
        case 3:
            for (std::size_t i = 0; i < length; ++i) row[i] += (left(i) + above[i]) / 2;
            return true;
        case 4:
            for (std::size_t i = 0; i < length; ++i) row[i] += paeth(left(i), above[i], upLeft(i));
            return true;
        default: return false;
    }
}

/// Most pictures are 8-bit colour, with or without alpha, in one pass. Those are read here with a faster inflater than
/// libpng's, which takes most of the time; nothing comes back for any other kind, or for a file that is not whole.
std::optional<Bitmap> decodePlainPng(std::string_view file) {
    constexpr std::size_t kSignature = 8, kHead = 8, kCrc = 4, kHeaderLength = 13;
    constexpr std::uint8_t kRgb = 2, kRgba = 6;
    if (file.size() < kSignature + kHead + kHeaderLength + kCrc ||
        png_sig_cmp(reinterpret_cast<png_const_bytep>(file.data()), 0, kSignature) != 0)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());

    std::uint32_t width = 0, height = 0;
    int channels = 0;
    std::string packed;
    bool ended = false;
    for (std::size_t at = kSignature; !ended;) {
        if (file.size() - at < kHead + kCrc) return std::nullopt;
        const std::uint32_t length = bigEndian(bytes + at);
        if (length > file.size() - at - kHead - kCrc) return std::nullopt;
        const std::string_view type = file.substr(at + 4, 4);
        const unsigned char* data = bytes + at + kHead;
        if (libdeflate_crc32(0, bytes + at + 4, length + 4) != bigEndian(data + length)) return std::nullopt;
        if (at == kSignature) {
            if (type != "IHDR" || length != kHeaderLength) return std::nullopt;
            width = bigEndian(data);
            height = bigEndian(data + 4);
            const std::uint8_t depth = data[8], colour = data[9];
            if (depth != 8 || (colour != kRgb && colour != kRgba) || data[10] != 0 || data[11] != 0 || data[12] != 0)
                return std::nullopt;
            if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
            channels = colour == kRgba ? 4 : 3;
        } else if (type == "IDAT") {
            packed.append(file.substr(at + kHead, length));
        } else if (!changesNoColour(type)) {
            return std::nullopt;
        }
        ended = type == "IEND";
        at += kHead + length + kCrc;
    }

    const std::size_t rowLength = std::size_t{width} * channels;
    std::vector<std::uint8_t> rows((rowLength + 1) * height);
    const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater || libdeflate_zlib_decompress(inflater.get(), packed.data(), packed.size(), rows.data(), rows.size(),
                                                nullptr) != LIBDEFLATE_SUCCESS)
        return std::nullopt;

    Bitmap bitmap(static_cast<int>(width), static_cast<int>(height));
    const std::vector<std::uint8_t> zeros(rowLength);
    const std::uint8_t* above = zeros.data();
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* row = rows.data() + y * (rowLength + 1) + 1;
        if (!unfilter(row[-1], row, above, rowLength, channels)) return std::nullopt;
        std::uint32_t* pixel = bitmap.row(static_cast<int>(y));
        for (const std::uint8_t* source = row; source != row + rowLength; source += channels, ++pixel) {
            const std::uint32_t alpha = channels == 4 ? source[3] : 255;
            *pixel = alpha << 24 | std::uint32_t{source[0]} << 16 | std::uint32_t{source[1]} << 8 | source[2];
        }
        above = row;
    }
    return bitmap;
}

}  // namespace

Bitmap::Bitmap(int width, int height, std::uint32_t fill)
    : mWidth(std::max(width, 0)), mHeight(std::max(height, 0)), mPixels(static_cast<std::size_t>(mWidth) * mHeight) {
    if (fill != 0) std::ranges::fill(mPixels, fill);
}

std::optional<Bitmap> Bitmap::loadPng(const std::string& path) {
    if (const std::optional<std::string> file = Files::read(path)) {
        if (std::optional<Bitmap> bitmap = decodePlainPng(*file)) {
            premultiplyAll(bitmap->mPixels.data(), bitmap->mPixels.size());
            return bitmap;
        }
    }
    png_image png{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
    if (png.width > kMaxSide || png.height > kMaxSide) {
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
    std::vector<std::uint32_t> pixels = mPixels;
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
    const int count = std::min(x + source.mWidth, mWidth) - left;
    if (count <= 0) return;
    for (int line = std::max(y, 0); line < std::min(y + source.mHeight, mHeight); ++line) {
        std::copy_n(source.row(line - y) + (left - x), count, row(line) + left);
    }
}
