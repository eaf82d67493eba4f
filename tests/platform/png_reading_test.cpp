/*
 * Writes small PNG files with libpng and checks what PngReading::read makes of them. Known pixel
 * bytes go through encoded() into a file held in a string, and the pixels read back are compared
 * with expectedPixel(), which works them out from the same bytes. Damaged files are made by
 * changing or cutting a good one, with offsets that rest on the PNG chunk layout. A palette file
 * shows the hand-over: read() reports another kind, and Bitmap::loadPng still decodes it.
 */
#include "platform/render/png_reading.h"

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/files.h"
#include "core/strings.h"
#include "platform/render/bitmap.h"

namespace {

using PngReading::Outcome;

/// Rows of bytes in the file's own order: red, green, blue and, with `alpha`, alpha.
std::vector<unsigned char> somePixels(int width, int height, bool alpha) {
    // The casts keep the low eight bits, so the values wrap and neighbours differ: the pixel at x
    // 1, y 0 is 37, 0, 29 and, with alpha, 17.
    std::vector<unsigned char> bytes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bytes.insert(bytes.end(), {static_cast<unsigned char>(x * 37 + y * 11), static_cast<unsigned char>(y * 53),
                                       static_cast<unsigned char>((x ^ y) * 29)});
            // Wherever x + y is a multiple of 3 the pixel is opaque, so opaque and partly clear
            // pixels mix within a row.
            if (alpha) bytes.push_back(static_cast<unsigned char>((x + y) % 3 == 0 ? 255 : x * 17 + y * 5));
        }
    }
    return bytes;
}

/// A file written by libpng with every row under the one filter.
std::string encoded(int width, int height, int kind, int filter, const std::vector<unsigned char>& bytes) {
    // The process id keeps test processes that run side by side off each other's file. Calls
    // within one process reuse the name, which works because the file is read and removed before
    // returning.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / concat("trilane-png-", getpid());
    FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_filter(png, 0, filter);
    png_set_IHDR(png, info, width, height, 8, kind, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // For this kind the bytes are indices into the table, 0 to 2, and the table must be set before
    // png_write_info for it to precede the pixels.
    if (kind == PNG_COLOR_TYPE_PALETTE) {
        const png_color palette[] = {{0, 0, 0}, {255, 0, 0}, {0, 0, 255}};
        png_set_PLTE(png, info, palette, 3);
    }
    png_write_info(png, info);
    // Derives the row length for one, three or four bytes a pixel: 23 by 9 in RGB is 621 bytes, so
    // 69 a row. The bytes must hold exactly `height` rows.
    const std::size_t rowBytes = bytes.size() / height;
    for (int y = 0; y < height; ++y) png_write_row(png, bytes.data() + y * rowBytes);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing comes before reading, since the stream may still hold the last bytes in its buffer.
    std::fclose(file);
    std::string written = Files::read(path).value();
    std::filesystem::remove(path);
    return written;
}

// Reads four bytes, highest first, as PNG stores its numbers. Without the unsigned cast, a byte of
// 0x80 or more could turn negative and spoil the bits above it.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return std::uint32_t{static_cast<unsigned char>(bytes[at + i])}; };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

/// Gives the head another height, with a check sum that matches.
std::string withHeight(std::string file, std::uint32_t height) {
    // The head chunk starts after the 8-byte signature. Its length, type and width take 4 bytes
    // each, which puts the height at 20. The check sum covers type and data, 4 + 13 = 17 bytes
    // from 12 on, and is stored right after them at 29.
    constexpr std::size_t kHead = 8, kHeight = kHead + 12;
    for (int i = 0; i < 4; ++i) file[kHeight + i] = static_cast<char>(height >> (24 - 8 * i));
    const std::uint32_t sum = libdeflate_crc32(0, file.data() + kHead + 4, 17);
    for (int i = 0; i < 4; ++i) file[kHead + 21 + i] = static_cast<char>(sum >> (24 - 8 * i));
    return file;
}

}  // namespace

/// The pixel in the bitmap's order, its colours scaled by alpha with halves upwards when `premultiplied`.
std::uint32_t expectedPixel(const unsigned char* rgba, bool premultiplied) {
    // Adding 127 before dividing rounds to the nearest: colour 3 under alpha 128 gives (384 + 127)
    // / 255 = 2, where plain division would give 1.
    const std::uint32_t alpha = rgba[3];
    const auto colour = [&](std::uint32_t value) { return premultiplied ? (value * alpha + 127) / 255 : value; };
    return alpha << 24 | colour(rgba[0]) << 16 | colour(rgba[1]) << 8 | colour(rgba[2]);
}

TEST(PngReading, EachFilterOfRgbAndRgbaGivesThePixelsThatWereWrittenStraightOrPremultiplied) {
    // An odd width, so that the pixels taken four at a time leave some over at the end.
    constexpr int kWidth = 23, kHeight = 9;
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH};
    for (const bool alpha : {false, true}) {
        const std::vector<unsigned char> bytes = somePixels(kWidth, kHeight, alpha);
        for (const int filter : filters) {
            const int kind = alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
            const std::string file = encoded(kWidth, kHeight, kind, filter, bytes);
            for (const auto wanted : {PngReading::Alpha::straight, PngReading::Alpha::premultiplied}) {
                const bool premultiplied = wanted == PngReading::Alpha::premultiplied;
                SCOPED_TRACE(
                    concat(alpha ? "RGBA" : "RGB", ", filter ", filter, premultiplied ? ", premultiplied" : ""));
                const PngReading::Image image = PngReading::read(file, 100, wanted);
                ASSERT_EQ(image.outcome, Outcome::read);
                EXPECT_EQ(image.width, kWidth);
                ASSERT_EQ(image.pixels.size(), std::size_t{kWidth * kHeight});
                const std::size_t step = alpha ? 4 : 3;
                for (std::size_t i = 0; i < image.pixels.size(); ++i) {
                    const unsigned char* rgb = bytes.data() + i * step;
                    // An RGB file has no alpha, so 255 is expected, and scaling by 255 leaves the
                    // colours as they are.
                    const unsigned char rgba[] = {rgb[0], rgb[1], rgb[2],
                                                  alpha ? rgb[3] : static_cast<unsigned char>(255)};
                    ASSERT_EQ(image.pixels[i], expectedPixel(rgba, premultiplied)) << "pixel " << i;
                }
            }
        }
    }
}

TEST(PngReading, EveryColourAndAlphaIsPremultipliedAsThePixelByPixelFormulaGives) {
    // All 65,536 pairs of a colour and an alpha, in each of the three channels.
    constexpr int kSide = 256;
    std::vector<unsigned char> bytes;
    // Each row has one alpha and each column one value. Subtracting from 255 and the exclusive or
    // both map 0 to 255 onto itself without repeats, so the other two channels also meet each
    // value once a row.
    for (int alpha = 0; alpha < kSide; ++alpha) {
        for (int value = 0; value < kSide; ++value) {
            bytes.insert(bytes.end(), {static_cast<unsigned char>(value), static_cast<unsigned char>(255 - value),
                                       static_cast<unsigned char>(value ^ 0x5A), static_cast<unsigned char>(alpha)});
        }
    }
    const PngReading::Image image = PngReading::read(encoded(kSide, kSide, PNG_COLOR_TYPE_RGBA, PNG_FILTER_NONE, bytes),
                                                     kSide, PngReading::Alpha::premultiplied);
    ASSERT_EQ(image.outcome, Outcome::read);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        ASSERT_EQ(image.pixels[i], expectedPixel(bytes.data() + 4 * i, true)) << "pixel " << i;
}

TEST(PngReading, DamageIsFoundAndOtherKindsAreLeftToTheFullDecoder) {
    const std::string whole = encoded(8, 6, PNG_COLOR_TYPE_RGBA, PNG_FILTER_PAETH, somePixels(8, 6, true));
    std::string flipped = whole;
    // The file ends in a 12-byte end chunk, preceded by the 4-byte check sum of the pixel chunk.
    // Twenty bytes from the end is therefore still inside the compressed data, in the four bytes
    // of zlib's own check sum.
    flipped[whole.size() - 20] ^= 1;
    // The signature's 8 bytes and the head chunk's 25 put the pixel chunk at 33, beginning with
    // its length. Adding 12 for length, type and check sum finds where that chunk ends, which is
    // where the case without an end cuts.
    const std::uint32_t pixelsLength = bigEndian(whole, 33);
    struct Case {
        const char* what;
        std::string file;
        Outcome outcome;
    };
    // A row is a filter byte and 8 * 4 bytes of pixels, so the data unpacks to 6 * 33 = 198 bytes.
    // Height 7 calls for 231 and height 5 for 165. withHeight() renews the check sum, so a wrong
    // one cannot be the cause of the refusal.
    const Case cases[] = {
        {"whole", whole, Outcome::read},
        {"a byte changed", flipped, Outcome::damaged},
        {"cut short", whole.substr(0, whole.size() - 20), Outcome::damaged},
        {"without its end", whole.substr(0, 33 + 12 + pixelsLength), Outcome::damaged},
        {"a row more than the pixels", withHeight(whole, 7), Outcome::damaged},
        {"a row less than the pixels", withHeight(whole, 5), Outcome::damaged},
        {"too high", withHeight(whole, 200), Outcome::damaged},
        {"no PNG", "GIF89a, and then some more bytes", Outcome::damaged},
        {"with a palette", encoded(4, 2, PNG_COLOR_TYPE_PALETTE, PNG_FILTER_NONE, {0, 1, 2, 1, 2, 1, 0, 0}),
         Outcome::otherKind},
    };
    for (const auto& [what, file, outcome] : cases) {
        EXPECT_EQ(PngReading::read(file, 100).outcome, outcome) << what;
    }

    // The full decoder reads the palette's file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / concat("trilane-palette-", getpid());
    // The index is the palette's place in the table, so a case added before it moves it.
    Files::write(path, cases[8].file);
    const std::optional<Bitmap> bitmap = Bitmap::loadPng(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(bitmap);
    // The first row holds the indices 0, 1, 2, 1, so pixel 1 is the table's red and pixel 2 its
    // blue.
    EXPECT_EQ(bitmap->pixel(1, 0), 0xFFFF0000);
    EXPECT_EQ(bitmap->pixel(2, 0), 0xFF0000FF);
}
