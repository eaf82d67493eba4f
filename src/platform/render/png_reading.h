#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/render/pixel_memory.h"

/// Reads the kind of PNG file that the game's art is made of, eight-bit RGB or RGBA without interlacing, inflating
/// the pixels in one piece, which takes less than half the time of a streaming decoder. Every chunk's check sum is
/// verified, and the pixels must fill the image exactly.
namespace PngReading {

enum class Outcome {
    read,
    /// The file is cut short, or a check sum or the pixels do not match.
    damaged,
    /// A depth, palette, interlacing or colour correction that is left to a full decoder.
    otherKind,
};

enum class Alpha {
    straight,
    /// Each colour scaled by alpha, with halves rounded upwards.
    premultiplied,
};

struct Image {
    Outcome outcome = Outcome::damaged;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    /// Each pixel's bytes blue, green, red, alpha.
    PixelMemory::Vector<std::uint32_t> pixels;
};

/// `maxSide` bounds each side, and a larger image counts as damaged. The file is taken, since its chunks of pixels
/// are joined where they lie.
Image read(std::string file, std::uint32_t maxSide, Alpha alpha = Alpha::straight);

}  // namespace PngReading
