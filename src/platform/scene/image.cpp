/*
 * Draws a texture whole, with a covered area left out, or in nine slices whose edges keep their
 * size. `Image` holds the texture, while its size belongs to `Quad` and changes separately. The
 * two variants work out matching pieces of texture and image and hand each pair to the painter.
 */
#include "platform/scene/image.h"

#include <algorithm>

#include "platform/render/painter.h"

namespace {

/// Where the three slices of one axis begin and end, in the texture and on the image.
struct Cuts {
    std::array<double, 4> source;
    std::array<double, 4> target;
};

// For a texture 30 long with its middle at 10 to 20, a length of 100 gives targets 0, 10, 90, 100,
// so only the middle stretches. A length of 10 halves the edges: 0, 5, 5, 10. The clamps keep the
// source cuts in order and within the texture when the grid reaches past it.
Cuts cut(double textureLength, double middleStart, double middleLength, double length) {
    const double head = std::clamp(middleStart, 0.0, textureLength);
    const double tail = std::clamp(textureLength - head - middleLength, 0.0, textureLength - head);
    // On an image too small for its edges, they shrink together.
    const double squeeze = head + tail > length ? length / (head + tail) : 1;
    return {{0, head, textureLength - tail, textureLength}, {0, head * squeeze, length - tail * squeeze, length}};
}

Rect cell(const std::array<double, 4>& across, const std::array<double, 4>& down, int column, int row) {
    return {across[column], down[row], across[column + 1] - across[column], down[row + 1] - down[row]};
}

}  // namespace

// The base is built before the member, so the size is read before the texture is moved away.
Image::Image(Texture texture) : Quad(texture.width(), texture.height()), mTexture(std::move(texture)) {}

// The image keeps its size, and a texture of another size is stretched to it until `readjustSize`
// is called.
void Image::setTexture(Texture texture) {
    if (mTexture == texture) return;
    mTexture = std::move(texture);
    markChanged();
}

void Image::readjustSize() {
    setLocalSize({mTexture.width(), mTexture.height()});
}

void Image::draw(Painter& painter) {
    painter.drawTexture(mTexture, Quad::localBounds(), tint());
}

void CutOutImage::setCutOut(const Rect& area) {
    if (mCutOut == area) return;
    mCutOut = area;
    markChanged();
}

void CutOutImage::draw(Painter& painter) {
    const Rect whole = Quad::localBounds();
    // Limited to the image, so that no band below gets a negative size or reaches outside.
    const Rect cut = mCutOut.intersected(whole);
    // Faded, the picture above no longer hides it.
    if (cut.empty() || whole.empty() || painter.opacity() < 1) {
        Image::draw(painter);
        return;
    }
    // The bands above and below the cut, and its two sides, each with its own part of the texture.
    const Rect bands[] = {{whole.x, whole.y, whole.width, cut.y - whole.y},
                          {whole.x, cut.bottom(), whole.width, whole.bottom() - cut.bottom()},
                          {whole.x, cut.y, cut.x - whole.x, cut.height},
                          {cut.right(), cut.y, whole.right() - cut.right(), cut.height}};
    // Texture pixels for each unit of the image. A texture 200 wide on an image 100 wide gives 2,
    // so a band starting 25 in reads from pixel 50.
    const double perUnitX = texture().width() / whole.width;
    const double perUnitY = texture().height() / whole.height;
    for (const Rect& band : bands) {
        if (band.empty()) continue;
        const Rect part{(band.x - whole.x) * perUnitX, (band.y - whole.y) * perUnitY, band.width * perUnitX,
                        band.height * perUnitY};
        painter.drawTexture(texture(), part, band, tint());
    }
}

SlicedImage::SlicedImage(Texture texture, const Rect& grid) : Image(std::move(texture)), mGrid(grid) {}

// The grid spans the full height, so the top and bottom rows come out empty and only three pieces
// are drawn.
Ref<SlicedImage> SlicedImage::horizontal(Texture texture, double start, double length) {
    return make<SlicedImage>(texture, Rect{start, 0, length, texture.height()});
}

Ref<SlicedImage> SlicedImage::vertical(Texture texture, double start, double length) {
    return make<SlicedImage>(texture, Rect{0, start, texture.width(), length});
}

void SlicedImage::setWidth(double width) {
    // Changes the size rather than the scale, since scaling would stretch the edges too.
    setLocalSize({std::max(0.0, width), localBounds().height});
}

void SlicedImage::setHeight(double height) {
    setLocalSize({localBounds().width, std::max(0.0, height)});
}

// Uses the same cuts as `draw`, so the answer matches the middle piece on the screen, even when
// the edges are squeezed.
Rect SlicedImage::middle() const {
    const Rect area = localBounds();
    const Cuts across = cut(texture().width(), mGrid.x, mGrid.width, area.width);
    const Cuts down = cut(texture().height(), mGrid.y, mGrid.height, area.height);
    return cell(across.target, down.target, 1, 1);
}

void SlicedImage::draw(Painter& painter) {
    const Rect area = localBounds();
    const Cuts across = cut(texture().width(), mGrid.x, mGrid.width, area.width);
    const Cuts down = cut(texture().height(), mGrid.y, mGrid.height, area.height);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Rect part = cell(across.source, down.source, column, row);
            // A grid that leaves no middle stretches the pixels at its seam, and so leaves no hole.
            if (part.width <= 0) part = {std::min(part.x, texture().width() - 1), part.y, 1, part.height};
            if (part.height <= 0) part = {part.x, std::min(part.y, texture().height() - 1), part.width, 1};
            const Rect target = cell(across.target, down.target, column, row);
            // A slice with no room on the image is skipped, such as the middle column once the
            // edges are squeezed together.
            if (!target.empty()) painter.drawTexture(texture(), part, target, tint());
        }
    }
}
