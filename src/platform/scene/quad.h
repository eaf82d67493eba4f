/*
 * Declares a rectangle that starts at its own origin and is filled with one tint.
 */
#pragma once

#include "platform/scene/display_object.h"

/// A rectangle of one colour.
class Quad : public DisplayObject {
public:
    Quad(double width, double height, Color color = 0xFFFFFF, double alpha = 1);

    // Worked out from the tint, so factors above 1 are lost here but kept by `tint`.
    Color color() const;
    void setColor(Color color);
    Tint tint() const { return mTint; }
    void setTint(Tint tint);

    Rect localBounds() const override { return {0, 0, mSize.width, mSize.height}; }
    void draw(Painter& painter) override;

protected:
    /// Changes the size before scaling.
    void setLocalSize(Size size);

private:
    Size mSize;
    Tint mTint;
};
