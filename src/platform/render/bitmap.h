#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/render/pixel_memory.h"

/// Pixels in memory: rows of native 32-bit 0xAARRGGBB words whose colour is multiplied by their alpha. That is the
/// layout of Cairo's ARGB32 surfaces, so one can be laid over `data()` and `stride()`.
class Bitmap {
public:
    struct Extent {
        int width = 0;
        int height = 0;
    };

    Bitmap() = default;
    /// Transparent unless a pixel is given.
    Bitmap(int width, int height, std::uint32_t fill = 0);

    /// Nothing when the file cannot be read or is no PNG.
    static std::optional<Bitmap> loadPng(const std::string& path);
    /// Reads only the head of the file.
    static std::optional<Extent> measurePng(const std::string& path);
    bool savePng(const std::string& path) const;

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    bool empty() const { return mPixels.empty(); }
    /// Bytes from one row to the next.
    int stride() const { return mWidth * 4; }
    unsigned char* data() { return reinterpret_cast<unsigned char*>(mPixels.data()); }
    std::uint32_t* row(int y) { return mPixels.data() + static_cast<std::size_t>(y) * mWidth; }
    const std::uint32_t* row(int y) const { return mPixels.data() + static_cast<std::size_t>(y) * mWidth; }

    /// Transparent outside the bitmap.
    std::uint32_t pixel(int x, int y) const;
    /// Replaces pixels with the source's, whose corner goes to (x, y). What falls outside is left out.
    void paste(const Bitmap& source, int x, int y);

private:
    /// Through the full decoder, which reads every kind of PNG.
    static std::optional<Bitmap> loadAnyPng(const std::string& path);

    int mWidth = 0;
    int mHeight = 0;
    PixelMemory::Vector<std::uint32_t> mPixels;
};
