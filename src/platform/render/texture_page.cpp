#include "platform/render/texture_page.h"

#include <algorithm>

#include "core/log.h"
#include "platform/render/renderer.h"

namespace {
int liveSources = 0;
}

PixelSource::PixelSource() {
    ++liveSources;
}

PixelSource::~PixelSource() {
    --liveSources;
}

int PixelSource::liveCount() {
    return liveSources;
}

Texture::Frame Texture::Frame::cropped(const Rect& part) const {
    const Rect kept = area.intersected(part);
    if (kept.empty()) return {source, {}, {}, {part.width, part.height}};
    const double densityX = pixels.width / area.width;
    const double densityY = pixels.height / area.height;
    return {source,
            {pixels.x + (kept.x - area.x) * densityX, pixels.y + (kept.y - area.y) * densityY, kept.width * densityX,
             kept.height * densityY},
            {kept.x - part.x, kept.y - part.y, kept.width, kept.height},
            {part.width, part.height}};
}

TexturePage::TexturePage(Bitmap pixels)
    : mWidth(pixels.width()), mHeight(pixels.height()), mPixels(std::move(pixels)) {}

TexturePage::TexturePage(std::string pngFile, Bitmap::Extent extent)
    : mWidth(extent.width), mHeight(extent.height), mFile(std::move(pngFile)) {}

TexturePage::TexturePage(DrawList drawing)
    : mWidth(drawing.width()), mHeight(drawing.height()), mDrawing(std::make_unique<DrawList>(std::move(drawing))) {}

TexturePage::~TexturePage() {
    Renderer::forget(*this);
}

void TexturePage::paste(const Bitmap& patch, int x, int y) {
    mPixels.paste(patch, x, y);
    mStaleTop = mStaleTop < mStaleBottom ? std::min(mStaleTop, y) : y;
    mStaleBottom = std::min(std::max(mStaleBottom, y + patch.height()), mHeight);
}

Bitmap TexturePage::readPixels() {
    if (mDrawing) return Renderer::shared().capture(*mDrawing);
    return mFile.empty() ? mPixels : decode();
}

Bitmap TexturePage::decode() const {
    std::optional<Bitmap> decoded = Bitmap::loadPng(mFile);
    if (decoded && decoded->width() == mWidth && decoded->height() == mHeight) return std::move(*decoded);
    Log::fault("Damaged picture: ", mFile);
    return {mWidth, mHeight};
}
