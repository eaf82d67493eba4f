#include "platform/render/png_reading.h"

#include <libdeflate.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using Outcome = PngReading::Outcome;

constexpr std::array<unsigned char, 8> kSignature{137, 80, 78, 71, 13, 10, 26, 10};
/// A chunk's length, type and check sum.
constexpr std::size_t kChunkFrame = 12;
constexpr std::uint32_t kHeadLength = 13;
constexpr int kRgb = 2, kRgba = 6;

enum class Filter : unsigned char { none, sub, up, average, paeth };

std::uint32_t bigEndian(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

bool isType(const unsigned char* type, std::string_view name) {
    return std::memcmp(type, name.data(), 4) == 0;
}

/// Chunks that say nothing about how the pixels look, besides the head, the pixels and the end.
bool isHarmless(const unsigned char* type) {
    constexpr std::string_view kHarmless[] = {"sRGB", "pHYs", "tEXt", "zTXt", "iTXt", "tIME"};
    return std::ranges::any_of(kHarmless, [type](std::string_view name) { return isType(type, name); });
}

struct Parts {
    Outcome outcome = Outcome::damaged;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int kind = 0;
    /// The pixels' chunks joined, within the file.
    const unsigned char* compressed = nullptr;
    std::size_t compressedBytes = 0;
};

/// Joins the pixels' chunks in place, each moved back over the frames of those before it, which have been read.
Parts split(std::string& file) {
    Parts parts;
    auto* bytes = reinterpret_cast<unsigned char*>(file.data());
    if (file.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes)) return parts;
    bool hasHead = false;
    unsigned char* joined = nullptr;
    for (std::size_t at = kSignature.size();;) {
        if (file.size() - at < kChunkFrame) return parts;
        const std::uint32_t length = bigEndian(bytes + at);
        if (length > file.size() - at - kChunkFrame) return parts;
        const unsigned char* type = bytes + at + 4;
        unsigned char* data = bytes + at + 8;
        if (libdeflate_crc32(0, type, length + 4) != bigEndian(data + length)) return parts;
        at += kChunkFrame + length;

        if (isType(type, "IHDR")) {
            constexpr int kDepth = 8, kKind = 9, kInterlace = 12;
            if (hasHead || length != kHeadLength) return parts;
            hasHead = true;
            parts.width = bigEndian(data);
            parts.height = bigEndian(data + 4);
            parts.kind = data[kKind];
            const bool usual =
                data[kDepth] == 8 && (parts.kind == kRgb || parts.kind == kRgba) && data[kInterlace] == 0;
            if (!usual) return {Outcome::otherKind};
        } else if (!hasHead) {
            return parts;
        } else if (isType(type, "IDAT")) {
            if (!joined) joined = data;
            std::memmove(joined + parts.compressedBytes, data, length);
            parts.compressed = joined;
            parts.compressedBytes += length;
        } else if (isType(type, "IEND")) {
            parts.outcome = Outcome::read;
            return parts;
        } else if (!isHarmless(type)) {
            return {Outcome::otherKind};
        }
    }
}

int paeth(int left, int above, int aboveLeft) {
    const int guess = left + above - aboveLeft;
    const int toLeft = std::abs(guess - left), toAbove = std::abs(guess - above),
              toCorner = std::abs(guess - aboveLeft);
    if (toLeft <= toAbove && toLeft <= toCorner) return left;
    return toAbove <= toCorner ? above : aboveLeft;
}

/// Undoes a row's filter in place, given the row above it unfiltered.
bool unfilter(Filter filter, unsigned char* row, const unsigned char* above, std::size_t rowBytes,
              std::size_t pixelBytes) {
    switch (filter) {
        case Filter::none: break;
        case Filter::sub:
            for (std::size_t i = pixelBytes; i < rowBytes; ++i) row[i] += row[i - pixelBytes];
            break;
        case Filter::up:
            for (std::size_t i = 0; i < rowBytes; ++i) row[i] += above[i];
            break;
        case Filter::average:
            for (std::size_t i = 0; i < rowBytes; ++i) {
                row[i] += ((i >= pixelBytes ? row[i - pixelBytes] : 0) + above[i]) / 2;
            }
            break;
        case Filter::paeth:
            for (std::size_t i = 0; i < rowBytes; ++i) {
                const bool first = i < pixelBytes;
                row[i] += paeth(first ? 0 : row[i - pixelBytes], above[i], first ? 0 : above[i - pixelBytes]);
            }
            break;
        default: return false;
    }
    return true;
}

/// Undoes the rows' filters, each row led by its filter's byte, and closes the rows up in the same place.
bool unfilterRows(unsigned char* bytes, std::uint32_t height, std::size_t rowBytes, std::size_t pixelBytes) {
    const std::vector<unsigned char> zeros(rowBytes);
    const unsigned char* above = zeros.data();
    for (std::uint32_t y = 0; y < height; ++y) {
        // Each row moves ahead of where it was read, and no further than the end of the row before it.
        unsigned char* row = bytes + y * (rowBytes + 1) + 1;
        if (!unfilter(static_cast<Filter>(row[-1]), row, above, rowBytes, pixelBytes)) return false;
        unsigned char* closed = bytes + y * rowBytes;
        std::memmove(closed, row, rowBytes);
        above = closed;
    }
    return true;
}

/// A pixel's bytes red, green, blue and alpha as one number whose bytes in memory run blue, green, red, alpha.
std::uint32_t inBitmapOrder(const unsigned char* byte, bool premultiply) {
    const std::uint32_t alpha = byte[3];
    const auto colour = [&](std::uint32_t value) { return premultiply ? (value * alpha + 127) / 255 : value; };
    return alpha << 24 | colour(byte[0]) << 16 | colour(byte[1]) << 8 | colour(byte[2]);
}

/// Puts pixels of four bytes into the bitmap's order in place, four at a time where the processor allows. Whole
/// atlas pages pass through here, so it is kept fast in checked builds too.
__attribute__((no_sanitize("address", "undefined"))) void putInBitmapOrder(unsigned char* bytes, std::size_t count,
                                                                           bool premultiply) {
    std::size_t done = 0;
#ifdef __SSE2__
    // Two pixels in each register, a channel in each 16 bits; alpha is scaled by 255, which leaves it as it was.
    const __m128i zero = _mm_setzero_si128();
    const __m128i colours = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i opaque = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i half = _mm_set1_epi16(127);
    const __m128i one = _mm_set1_epi16(1);
    const auto ordered = [&](__m128i pixels) {
        if (premultiply) {
            const __m128i alpha =
                _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
            const __m128i scaled =
                _mm_add_epi16(_mm_mullo_epi16(pixels, _mm_or_si128(_mm_and_si128(alpha, colours), opaque)), half);
            // (x + 1 + x / 256) / 256 is x / 255 for every x up to 255 × 255 + 127.
            pixels = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(scaled, one), _mm_srli_epi16(scaled, 8)), 8);
        }
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
    };
    for (; done + 4 <= count; done += 4) {
        auto* at = reinterpret_cast<__m128i*>(bytes + 4 * done);
        const __m128i four = _mm_loadu_si128(at);
        _mm_storeu_si128(
            at, _mm_packus_epi16(ordered(_mm_unpacklo_epi8(four, zero)), ordered(_mm_unpackhi_epi8(four, zero))));
    }
#endif
    for (auto* pixel = reinterpret_cast<std::uint32_t*>(bytes) + done; done < count; ++done, ++pixel) {
        *pixel = inBitmapOrder(reinterpret_cast<const unsigned char*>(pixel), premultiply);
    }
}

}  // namespace

PngReading::Image PngReading::read(std::string file, std::uint32_t maxSide, Alpha alpha) {
    Parts parts = split(file);
    if (parts.outcome != Outcome::read) return {parts.outcome};
    if (parts.width == 0 || parts.height == 0 || parts.width > maxSide || parts.height > maxSide) return {};

    const std::size_t pixelBytes = parts.kind == kRgba ? 4 : 3;
    const std::size_t rowBytes = parts.width * pixelBytes;
    const std::size_t count = std::size_t{parts.width} * parts.height;
    const std::size_t filteredBytes = (rowBytes + 1) * parts.height;
    // Pixels of four bytes are inflated into the image itself, which has room for the rows' filter bytes too.
    Image image{Outcome::read, parts.width, parts.height,
                PixelMemory::Vector<std::uint32_t>(count + parts.height / 4 + 1)};
    std::vector<unsigned char> threeBytes(pixelBytes == 3 ? filteredBytes : 0);
    auto* bytes = pixelBytes == 4 ? reinterpret_cast<unsigned char*>(image.pixels.data()) : threeBytes.data();

    const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    // The pixels must fill the image, no more and no less.
    if (!inflater || libdeflate_zlib_decompress(inflater.get(), parts.compressed, parts.compressedBytes, bytes,
                                                filteredBytes, nullptr) != LIBDEFLATE_SUCCESS) {
        return {};
    }
    if (!unfilterRows(bytes, parts.height, rowBytes, pixelBytes)) return {};

    if (pixelBytes == 4) {
        putInBitmapOrder(bytes, count, alpha == Alpha::premultiplied);
    } else {
        // Opaque pixels are the same premultiplied.
        std::uint32_t* pixel = image.pixels.data();
        for (const unsigned char* byte = bytes; pixel != image.pixels.data() + count; byte += pixelBytes) {
            *pixel++ = 0xFF000000 | std::uint32_t{byte[0]} << 16 | std::uint32_t{byte[1]} << 8 | byte[2];
        }
    }
    image.pixels.resize(count);
    return image;
}
