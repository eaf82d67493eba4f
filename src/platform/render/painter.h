#pragma once

#include <vector>

#include "platform/render/draw_list.h"
#include "platform/scene/texture.h"

class DisplayObject;
class HaloSheets;

/// What a display object draws with. Coordinates are the object's own; its place, alpha, blend, filter and clipping
/// are already set. The painter only records, so drawing needs no graphics context.
class Painter {
public:
    /// `view` leads from the space of the first object drawn to the pixels of the list's target. Given sheets, the
    /// halos drawn are gathered on them, and they must be finished before the list is drawn.
    Painter(DrawList& list, const Matrix& view, HaloSheets* sheets = nullptr);

    void fill(const Rect& area, Tint tint, double alpha = 1);
    /// Stretches the texture, with any trimmed border, over the area.
    void drawTexture(const Texture& texture, const Rect& area, Tint tint = {}, double alpha = 1);
    /// The same for a part of the texture.
    void drawTexture(const Texture& texture, const Rect& part, const Rect& area, Tint tint, double alpha = 1);
    /// Draws the texture at its own size, placed by a transformation.
    void drawTransformed(const Texture& texture, const Matrix& placement, Tint tint = {}, double alpha = 1);
    /// Draws the texture at its own size on whole pixels of the screen, which keeps text sharp.
    void drawSharp(const Texture& texture, Point corner, Tint tint = {}, double alpha = 1);

    /// Draws an object whose parent's space is the current one.
    void drawChild(DisplayObject& child);
    /// Draws an object whose own space is the current one, with its blend and filter.
    void drawContent(DisplayObject& object);

    /// These last until the current object has been drawn. `clip` is false when nothing is left to be seen.
    bool clip(const Rect& area);
    void setBlend(Blend blend);

    /// From the current space to the list's pixels, and the part of them still to be seen.
    const Matrix& matrix() const { return mState.matrix; }
    const Rect& clipArea() const { return mState.clip; }
    /// What the current object's own alpha is multiplied by.
    float opacity() const { return mState.alpha; }

    /// A container on the way down to an object that covers all drawn before it, and its child on that way.
    struct CoverStep {
        const DisplayObject* container;
        std::size_t child;
    };
    /// Leaves undrawn what the object at the end of the path covers: in each container of the path, when it is drawn,
    /// the children before the one that leads on. The path starts at the object drawn next.
    void skipUnder(std::vector<CoverStep> path) {
        mCoverPath = std::move(path);
        mCoverAt = 0;
    }
    /// The first of a container's children to be drawn.
    std::size_t firstChildShown(const DisplayObject& container) {
        if (mCoverAt == mCoverPath.size() || mCoverPath[mCoverAt].container != &container) return 0;
        return mCoverPath[mCoverAt++].child;
    }

private:
    struct State {
        Matrix matrix;
        Rect clip;
        float alpha = 1;
        Blend blend = Blend::normal();
        /// A position among the list's colour matrices, or -1.
        int colorMatrix = -1;
        Blur blur;
    };

    void addFrame(const Matrix& matrix, const Texture::Frame& frame, const Rect& area, Tint tint, double alpha);
    /// `pixels` is the part of the source that is stretched over the area. Without a source the quad is plain.
    void addQuad(const Matrix& matrix, const Rect& area, const std::shared_ptr<PixelSource>& source, const Rect& pixels,
                 Tint tint, double alpha);
    void drawHalo(DisplayObject& object, const Filter::Halo& halo);

    DrawList& mList;
    HaloSheets* mSheets;
    State mState;
    std::vector<CoverStep> mCoverPath;
    std::size_t mCoverAt = 0;
};
