/*
 * Makes textures from bitmaps, PNG files, painted shared pages and snapshots of display objects.
 * Each of these ends in `whole`, which ties a pixel source to a frame, while `region` and `padded`
 * make further frames on the same source. An empty texture has no frame, so the methods that read
 * one check for it first.
 */
#include "platform/scene/texture.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "platform/render/painter.h"
#include "platform/render/renderer.h"
#include "platform/render/shared_pages.h"
#include "platform/render/snapshot_sheets.h"
#include "platform/scene/display_object.h"

namespace {

constexpr double kMaxSnapshotSide = 4096;

// 200 by 100 pixels at 2 per unit make a texture of 100 by 50; a side of zero or less makes an
// empty one.
Texture whole(std::shared_ptr<PixelSource> source, double width, double height, double pixelsPerUnit = 1) {
    if (width <= 0 || height <= 0) return {};
    const Size size{width / pixelsPerUnit, height / pixelsPerUnit};
    return Texture(std::make_shared<Texture::Frame>(std::move(source), Rect{0, 0, width, height},
                                                    Rect{0, 0, size.width, size.height}, size));
}

}  // namespace

Texture Texture::fromBitmap(const Bitmap& bitmap) {
    return whole(std::make_shared<TexturePage>(bitmap), bitmap.width(), bitmap.height());
}

Texture Texture::fromFile(const std::string& path, Decoding decoding) {
    const std::optional<Bitmap::Extent> extent = Bitmap::measurePng(path);
    if (!extent) return {};
    auto page = std::make_shared<TexturePage>(path, *extent);
    if (decoding == Decoding::ahead) page->decodeAhead();
    return whole(std::move(page), extent->width, extent->height);
}

Texture Texture::onSharedPage(int width, int height, std::function<void(Bitmap&)> paint, double pixelsPerUnit) {
    return whole(makeSharedPixels(width, height, std::move(paint)), width, height, pixelsPerUnit);
}

Texture Texture::onSharedPage(const Bitmap& bitmap, double pixelsPerUnit) {
    // Holds its own bitmap, since painting may come after the caller's is gone.
    const auto copy = [bitmap](Bitmap& target) { target.paste(bitmap, 0, 0); };
    return onSharedPage(bitmap.width(), bitmap.height(), copy, pixelsPerUnit);
}

Texture Texture::snapshot(DisplayObject& object, const Rect& area, double pixelsPerUnit) {
    DisplayObject::layOutAll();
    // An area 10.2 wide at 2 pixels per unit needs 20.4, so 21 pixels, which cover 10.5 units.
    // Beyond the limit the picture is cut off, not scaled down.
    const int width = cutToInt(std::min(std::ceil(area.width * pixelsPerUnit), kMaxSnapshotSide));
    const int height = cutToInt(std::min(std::ceil(area.height * pixelsPerUnit), kMaxSnapshotSide));
    if (width <= 0 || height <= 0) return {};
    // What the picture's whole pixels cover, which is all that its own page would hold.
    const Rect covered{area.x, area.y, width / pixelsPerUnit, height / pixelsPerUnit};
    const auto draw = [&](DrawList& drawing, HaloSheets* halos) {
        const Point corner{-area.x * pixelsPerUnit, -area.y * pixelsPerUnit};
        Painter painter(drawing, Matrix::placing(corner, {pixelsPerUnit, pixelsPerUnit}), halos);
        if (painter.clip(covered)) painter.drawContent(object);
    };
    const auto onSheet =
        SnapshotSheets::take(width, height, [&](DrawList& drawing, HaloSheets& halos) { draw(drawing, &halos); });
    if (onSheet) return whole(onSheet, width, height, pixelsPerUnit);
    // Without a place on a sheet, the picture gets a page of its own, drawn without halo sheets.
    DrawList drawing;
    drawing.reset(width, height);
    draw(drawing, nullptr);
    return whole(std::make_shared<TexturePage>(std::move(drawing)), width, height, pixelsPerUnit);
}

void Texture::decodeAhead() const {
    // Other pixel sources, and an empty texture, are passed over.
    if (auto* page = mFrame ? dynamic_cast<TexturePage*>(mFrame->source.get()) : nullptr) page->decodeAhead();
}

void Texture::prepareAhead() const {
    const auto page = std::dynamic_pointer_cast<TexturePage>(mFrame ? mFrame->source : nullptr);
    if (!page) return;
    page->decodeAhead();
    Renderer::prepareWhenDecoded(page);
}

double Texture::width() const {
    return mFrame ? mFrame->size.width : 0;
}

double Texture::height() const {
    return mFrame ? mFrame->size.height : 0;
}

Texture Texture::region(const Rect& area) const {
    return mFrame ? Texture(std::make_shared<Frame>(mFrame->cropped(area))) : Texture();
}

Texture Texture::padded(Point offset, Size fullSize) const {
    // Offset 3, 4 asks for a region from -3, -4, in which this texture's corner then lies at 3, 4.
    return region({-offset.x, -offset.y, fullSize.width, fullSize.height});
}

Bitmap Texture::toBitmap() const {
    if (!mFrame) return {};
    const auto& [source, pixels, area, size] = *mFrame;
    // Pixels per unit, such as 200 / 100 = 2; an empty area would divide by zero.
    const double density = area.empty() ? 1 : pixels.width / area.width;
    const auto whole = [](double length) { return cutToInt(roundHalfUp(length)); };

    const PixelSource::Place place = source->place();
    Bitmap trimmed(whole(pixels.width), whole(pixels.height));
    // The negative offset brings the frame's corner to 0, 0 and cuts off its neighbours on the
    // page; the second paste puts back the trimmed border.
    trimmed.paste(place.page->readPixels(), -place.x - whole(pixels.x), -place.y - whole(pixels.y));
    Bitmap full(whole(size.width * density), whole(size.height * density));
    full.paste(trimmed, whole(area.x * density), whole(area.y * density));
    return full;
}

int Texture::liveCount() {
    return PixelSource::liveCount();
}
