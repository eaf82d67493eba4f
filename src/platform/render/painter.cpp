/*
 * Records drawing as quads in a DrawList, without touching the graphics context. Fills, textures
 * and the finished halos all end in `addQuad`, which transforms the corners, drops what lies
 * outside the clip, finds the texture coordinates and scales the colours by opacity. `mState`
 * holds what the object being drawn has inherited: `drawChild` saves it and puts it back, while
 * `drawContent` changes it before the object draws itself. A halo takes two further painters with
 * lists of their own, one for the silhouette and one for its first blur, before its quad joins
 * this list.
 */
#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "platform/render/halo_sheets.h"
#include "platform/render/texture_page.h"
#include "platform/scene/display_object.h"

namespace {

// The longest side, in pixels, of the picture a halo is blurred in. An area 4096 wide is drawn at
// a quarter of its size or less.
constexpr double kMaxHaloSide = 1024;

// Rounds the edges and not the width, so rectangles that share an edge still share it afterwards.
// From 0.4 to 1.6 becomes 0 to 2, where rounding the width of 1.2 would have given 1.
Rect onWholePixels(const Rect& rect) {
    const double left = std::round(rect.x);
    const double top = std::round(rect.y);
    return {left, top, std::round(rect.right()) - left, std::round(rect.bottom()) - top};
}

/// Cuts a quad whose sides are upright down to the clip, with the part of the texture that it shows.
void crop(DrawList::Corners& quad, const DrawList::Box& clip) {
    // Both corners are copied because the loop overwrites them while it still measures against
    // them. A quad from 0 to 100 with u from 0 to 1, cut at 25, gets u = 0.25 there. The divisions
    // need a quad with width and height, which `addQuad` has made sure of.
    const DrawList::Vertex from = quad.front();
    const DrawList::Vertex to = quad.back();
    for (DrawList::Vertex& vertex : quad) {
        vertex.x = std::clamp(vertex.x, clip.left, clip.right);
        vertex.y = std::clamp(vertex.y, clip.top, clip.bottom);
        vertex.u = std::lerp(from.u, to.u, (vertex.x - from.x) / (to.x - from.x));
        vertex.v = std::lerp(from.v, to.v, (vertex.y - from.y) / (to.y - from.y));
    }
}

}  // namespace

Painter::Painter(DrawList& list, const Matrix& view, HaloSheets* sheets)
    : mList(list),
      mSheets(sheets),
      mState{view, {0, 0, static_cast<double>(list.width()), static_cast<double>(list.height())}} {}

void Painter::fill(const Rect& area, Tint tint, double alpha) {
    addQuad(mState.matrix, area, nullptr, {}, tint, alpha);
}

void Painter::drawTexture(const Texture& texture, const Rect& area, Tint tint, double alpha) {
    if (texture) addFrame(mState.matrix, *texture.frame(), area, tint, alpha);
}

void Painter::drawTexture(const Texture& texture, const Rect& part, const Rect& area, Tint tint, double alpha) {
    if (texture) addFrame(mState.matrix, texture.frame()->cropped(part), area, tint, alpha);
}

void Painter::drawTransformed(const Texture& texture, const Matrix& placement, Tint tint, double alpha) {
    const Texture::Frame* frame = texture.frame();
    if (frame) addQuad(placement.then(mState.matrix), frame->area, frame->source, frame->pixels, tint, alpha);
}

void Painter::drawSharp(const Texture& texture, Point corner, Tint tint, double alpha) {
    const Texture::Frame* frame = texture.frame();
    if (!frame) return;
    Matrix matrix = Matrix::placing(corner).then(mState.matrix);
    // Only the shift is rounded, and any scale stays as it is. Halves go upwards on both sides of
    // zero, so -2.5 becomes -2, where std::round would give -3.
    matrix.tx = std::floor(matrix.tx + 0.5);
    matrix.ty = std::floor(matrix.ty + 0.5);
    addQuad(matrix, frame->area, frame->source, frame->pixels, tint, alpha);
}

void Painter::addFrame(const Matrix& matrix, const Texture::Frame& frame, const Rect& area, Tint tint, double alpha) {
    if (frame.area.empty()) return;
    // `frame.size` is the size with the trimmed border and `frame.area` the part that has pixels.
    // A frame 100 wide with pixels from 10 to 90, stretched over an area 200 wide, gives a quad
    // from 20 to 180.
    const double scaleX = area.width / frame.size.width;
    const double scaleY = area.height / frame.size.height;
    const Rect untrimmed{area.x + frame.area.x * scaleX, area.y + frame.area.y * scaleY, frame.area.width * scaleX,
                         frame.area.height * scaleY};
    addQuad(matrix, untrimmed, frame.source, frame.pixels, tint, alpha);
}

void Painter::addQuad(const Matrix& matrix, const Rect& area, const std::shared_ptr<PixelSource>& source,
                      const Rect& pixels, Tint tint, double alpha) {
    const auto corner = [&matrix](double x, double y) {
        const Point point = matrix.apply(Point{x, y});
        return DrawList::Vertex{static_cast<float>(point.x), static_cast<float>(point.y)};
    };
    // The order top left, top right, bottom left, bottom right is relied on by `crop`, which takes
    // the first and last as opposite corners, and by the renderer's indices.
    DrawList::Corners quad{corner(area.x, area.y), corner(area.right(), area.y), corner(area.x, area.bottom()),
                           corner(area.right(), area.bottom())};
    auto& [a, b, c, d] = quad;
    const DrawList::Box box{
        std::min(std::min(a.x, b.x), std::min(c.x, d.x)), std::min(std::min(a.y, b.y), std::min(c.y, d.y)),
        std::max(std::max(a.x, b.x), std::max(c.x, d.x)), std::max(std::max(a.y, b.y), std::max(c.y, d.y))};
    const Rect& clip = mState.clip;
    // A quad that merely touches the clip's edge counts as unseen. Quads without width or height
    // end here too, and `crop` would otherwise divide by zero for them.
    const bool seen = box.right > clip.x && box.left < clip.right() && box.bottom > clip.y && box.top < clip.bottom();
    if (!seen || box.left == box.right || box.top == box.bottom) return;

    DrawList::Style style{nullptr, mState.blend.source, mState.blend.destination, mState.colorMatrix, mState.blur,
                          clip};
    if (source) {
        const PixelSource::Place place = source->place();
        style.page = place.page;
        mList.hold(source);
        const double perPixelX = 1.0 / place.page->width();
        const double perPixelY = 1.0 / place.page->height();
        // `pixels` counts from the source's own corner, so the source's place on its page is added
        // before dividing by the page's size. A source at 128 on a page 512 wide starts at u =
        // 0.25.
        a.u = c.u = static_cast<float>((place.x + pixels.x) * perPixelX);
        b.u = d.u = static_cast<float>((place.x + pixels.right()) * perPixelX);
        a.v = b.v = static_cast<float>((place.y + pixels.y) * perPixelY);
        c.v = d.v = static_cast<float>((place.y + pixels.bottom()) * perPixelY);
    }

    // Colours are stored multiplied by opacity: a tint of 1, 0.5, 0 at opacity 0.5 becomes 0.5,
    // 0.25, 0 with alpha 0.5.
    const float opacity = mState.alpha * static_cast<float>(alpha);
    const Tint factors = tint * mState.blend.tint;
    for (DrawList::Vertex& vertex : quad) {
        vertex.red = factors.red * opacity;
        vertex.green = factors.green * opacity;
        vertex.blue = factors.blue * opacity;
        vertex.alpha = opacity;
    }

    // A quad that needs no scissor can share its draw call with quads of other clips.
    const DrawList::Box shown{std::max<float>(box.left, clip.x), std::max<float>(box.top, clip.y),
                              std::min<float>(box.right, clip.right()), std::min<float>(box.bottom, clip.bottom())};
    const bool isCut = shown != box;
    const bool isUpright = matrix.b == 0 && matrix.c == 0;
    // Moving the corners of a turned quad would change its shape, so a turned quad that is cut
    // keeps the scissor of its clip instead.
    if (isCut && isUpright) crop(quad, shown);
    if (!isCut || isUpright)
        style.clip = {0, 0, static_cast<double>(mList.width()), static_cast<double>(mList.height())};
    mList.add(style, quad, shown);
}

void Painter::drawChild(DisplayObject& child) {
    if (!child.visible() || child.alpha() == 0 || child.scaleX() == 0 || child.scaleY() == 0) return;
    // The whole state is copied, so a clip, blend or colour matrix set while the child draws ends
    // with the child.
    const State outer = mState;
    mState.matrix = child.transform().then(outer.matrix);
    mState.alpha *= static_cast<float>(child.alpha());
    drawContent(child);
    mState = outer;
}

void Painter::drawContent(DisplayObject& object) {
    setBlend(object.blend());
    if (const Filter* filter = object.filter().get()) {
        // The halo is recorded before the object, which puts it underneath.
        if (filter->halo) drawHalo(object, *filter->halo);
        if (filter->colorMatrix) {
            // The object's own matrix is applied first and the inherited one to its result. The
            // combined matrix is added as a new entry, so quads already recorded keep the one they
            // refer to.
            const ColorMatrix outer = mState.colorMatrix < 0 ? ColorMatrix() : mList.colorMatrix(mState.colorMatrix);
            mState.colorMatrix = mList.addColorMatrix(filter->colorMatrix->then(outer));
        }
    }
    object.draw(*this);
}

bool Painter::clip(const Rect& area) {
    // The new area is intersected with the old, so a clip can shrink but not grow until
    // `drawChild` restores the state.
    mState.clip = mState.clip.intersected(onWholePixels(mState.matrix.apply(area)));
    return !mState.clip.empty();
}

void Painter::setBlend(Blend blend) {
    // A factor marked `inherited` leaves the parent's in force, each factor by itself, whereas
    // tints multiply down the tree.
    if (blend.source != Blend::Factor::inherited) mState.blend.source = blend.source;
    if (blend.destination != Blend::Factor::inherited) mState.blend.destination = blend.destination;
    mState.blend.tint = mState.blend.tint * blend.tint;
}

// The blur is done in two passes: the silhouette is smeared sideways into a second picture, and
// the quad that brings this into the list smears it downwards and colours it.
void Painter::drawHalo(DisplayObject& object, const Filter::Halo& halo) {
    const Rect bounds = object.localBounds();
    // A radius of 4 gives a margin of 5, so bounds 20 wide become an area 30 wide.
    const double margin = std::ceil(halo.radius) + 1;
    const Rect area{bounds.x - margin, bounds.y - margin, bounds.width + 2 * margin, bounds.height + 2 * margin};
    if (bounds.empty() || mState.matrix.apply(area).intersected(mState.clip).empty()) return;

    // A wide blur is made from a smaller picture, so that its few samples leave no gaps.
    const double density = std::min({1.0, 6 / margin, kMaxHaloSide / std::max(area.width, area.height)});
    // Rounding up to whole pixels shifts the scale a little from `density`, so `scale` is worked
    // out again from the result. An area 101 wide at density 0.5 takes 51 pixels, a scale of 51 /
    // 101.
    const Rect pixels{0, 0, std::ceil(area.width * density), std::ceil(area.height * density)};
    const auto offScreen = [&](const Matrix& view, const auto& draw) {
        DrawList drawing;
        drawing.reset(cutToInt(pixels.width), cutToInt(pixels.height));
        // This painter has no sheets, so a halo met inside the silhouette gets pages of its own.
        Painter painter(drawing, view);
        draw(painter);
        return std::make_shared<TexturePage>(std::move(drawing));
    };

    const Point scale{pixels.width / area.width, pixels.height / area.height};
    // Each blur reaches as far as the halo's radius, as a share of the page that it smears.
    Blur across{static_cast<float>(halo.radius / area.width), 0, 1};
    Blur down{0, static_cast<float>(halo.radius / area.height), static_cast<float>(halo.strength)};
    std::shared_ptr<PixelSource> smeared;
    Rect smearedPixels = pixels;
    // The radius in the small picture's pixels, along the axis with the larger scale, and two
    // more. A radius of 11 at half size gives 6 + 2 = 8.
    const int border = cutToInt(std::ceil(halo.radius * std::max(scale.x, scale.y))) + 2;
    if (const auto slot =
            mSheets ? mSheets->reserve(cutToInt(pixels.width), cutToInt(pixels.height), border) : nullptr) {
        const Rect placed{static_cast<double>(slot->x), static_cast<double>(slot->y), pixels.width, pixels.height};
        Painter silhouette(*slot->silhouetteDrawing,
                           Matrix::placing({placed.x - area.x * scale.x, placed.y - area.y * scale.y}, scale));
        // The clip holds the silhouette to its slot. Calling `draw` and not `drawContent` leaves
        // out the object's own filter, which would ask for this halo again.
        if (silhouette.clip(area)) object.draw(silhouette);
        constexpr float kShare = 1.0f / HaloSheets::kSide;
        // The reaches were shares of a page of the halo's own and become shares of the sheet. A
        // reach of 0.11 on 50 pixels is 5.5 pixels, or 5.5 / 2048 of the sheet. `down` changes as
        // well, because the last quad samples the sheet of smears.
        across.reachX = static_cast<float>(pixels.width) * across.reachX * kShare;
        down.reachY = static_cast<float>(pixels.height) * down.reachY * kShare;
        Painter smear(*slot->smearDrawing, {});
        smear.mState.blur = across;
        smear.addQuad({}, placed, slot->silhouettes, placed, {}, 1);
        smeared = slot->smears;
        smearedPixels = placed;
    } else {
        const auto silhouette = offScreen(Matrix::placing({-area.x * scale.x, -area.y * scale.y}, scale),
                                          [&](Painter& painter) { object.draw(painter); });
        smeared = offScreen({}, [&](Painter& painter) {
            painter.mState.blur = across;
            painter.addQuad({}, pixels, silhouette, pixels, {}, 1);
        });
    }

    // A copy records into the same list but has its own state, so the blur set here does not reach
    // the object drawn next. Without a colour matrix the halo keeps its own colour.
    Painter painter = *this;
    painter.mState.colorMatrix = -1;
    painter.mState.blur = down;
    painter.addQuad(Matrix::placing(halo.offset).then(mState.matrix), area, smeared, smearedPixels,
                    Tint::of(halo.color), halo.alpha);
}
