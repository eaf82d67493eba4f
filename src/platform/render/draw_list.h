#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/blend.h"
#include "platform/render/filter.h"

class PixelSource;
class TexturePage;

/// Draws a texture's silhouette, smeared along one direction, in place of the texture.
struct Blur {
    /// How far it reaches to either side, as a share of the page's size.
    float reachX = 0;
    float reachY = 0;
    /// 0 is no blur.
    float strength = 0;

    bool operator==(const Blur&) const = default;
};

/// A recorded picture: quads in target pixels, grouped into as few draw calls as their overlaps allow.
class DrawList {
public:
    struct Vertex {
        float x, y, u, v;
        float red, green, blue, alpha;
    };
    /// Top left, top right, bottom left, bottom right.
    using Corners = std::array<Vertex, 4>;

    /// What all quads of one draw call share.
    struct Style {
        /// Null for plain colour.
        TexturePage* page = nullptr;
        Blend::Factor source;
        Blend::Factor destination;
        int colorMatrix = -1;
        Blur blur;
        Rect clip;

        bool operator==(const Style&) const = default;
    };

    struct Box {
        float left, top, right, bottom;

        bool operator==(const Box&) const = default;
    };

    struct Batch {
        Style style;
        Box covered;
        std::vector<Corners> quads;
        /// Around each of the first quads.
        std::vector<Box> boxes;
    };

    /// Empties the list for a target of this size, and keeps its memory.
    void reset(int width, int height);
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    /// Gives the target another size and keeps what has been recorded.
    void setSize(int width, int height) {
        mWidth = width;
        mHeight = height;
    }
    /// Scales the texture coordinates and the blur's reach of everything drawn from the page, for a page whose size
    /// has changed since.
    void stretchSampling(const TexturePage& page, float across, float down);

    void add(const Style& style, const Corners& quad, const Box& box);
    /// Adds what another list draws, moved by an offset, after what this one draws.
    void append(const DrawList& other, float dx, float dy);
    /// Keeps pixels in place for as long as the list refers to them.
    void hold(const std::shared_ptr<PixelSource>& source);
    /// The position by which a style names the matrix.
    int addColorMatrix(const ColorMatrix& matrix);

    std::span<const Batch> batches() const { return {mBatches.data(), mBatchCount}; }
    /// Whether the batch has anything to draw in the area, within its own clip.
    static bool reaches(const Batch& batch, const Rect& area);
    /// Whether the first of the batches that reach the area replaces what lies behind it there with a quad over all
    /// of it, upright, so that the area need not be cleared first (as the backdrop of a screen does).
    bool replacesWhatIsBehind(const Rect& area) const;
    const ColorMatrix& colorMatrix(int position) const { return mColorMatrices[position]; }

private:
    Batch& batchFor(const Style& style, const Box& box);

    int mWidth = 0;
    int mHeight = 0;
    std::vector<Batch> mBatches;
    std::size_t mBatchCount = 0;
    std::vector<ColorMatrix> mColorMatrices;
    std::vector<std::shared_ptr<PixelSource>> mHeld;
};
