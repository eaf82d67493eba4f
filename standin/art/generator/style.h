#pragma once

#include "art/generator/canvas.h"
#include "art/generator/shapes.h"

namespace art {

/// How a shape is painted: its shadow, glow and outline, its fill, and the light on it.
class Style {
public:
    Style(const Step& step, const Box& box);

    /// How far beyond the shape's edge it paints or looks.
    float reach() const;
    void paint(Mask shape, Canvas& canvas) const;

private:
    void paintSurroundings(const Mask& silhouette, Canvas& canvas) const;
    void paintBody(const Mask& shape, const Mask& distance, Canvas& canvas) const;
    /// From -1 (in shade) to 1 (in the light) for each pixel.
    Mask light(const Mask& shape, const Mask& distance) const;
    void addBevel(const Mask& distance, Mask& light) const;
    void addTexture(const Mask& shape, Mask& light) const;
    float gradientPosition(const Mask& mask, int x, int y) const;
    /// A length in pixels, or in percent of the box's shorter side.
    float length(std::string_view key) const;

    const Step& mStep;
    const Box& mBox;
    Blend mBlend;
    float mOpacity;
    bool mIsRadial;
    float mAcross, mDown;  ///< the direction of the gradient
};

Blend blendOf(const Step& step);

}  // namespace art
