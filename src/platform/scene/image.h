#pragma once

#include "platform/scene/quad.h"
#include "platform/scene/texture.h"

/// A texture on a rectangle of its size, multiplied by the quad's colour.
class Image : public Quad {
public:
    explicit Image(Texture texture);

    const Texture& texture() const { return mTexture; }
    /// The new texture is stretched to the old size until `readjustSize` is called.
    void setTexture(Texture texture);
    void readjustSize();

    void draw(Painter& painter) override;

private:
    Texture mTexture;
};

/// An image that leaves a part of itself undrawn: the part that an opaque picture above it always covers, which would
/// only be painted over. Drawn faded, as that picture then is too, it is drawn whole.
class CutOutImage : public Image {
public:
    using Image::Image;

    /// In the image's own space; an empty one draws it whole.
    const Rect& cutOut() const { return mCutOut; }
    void setCutOut(const Rect& area);
    void draw(Painter& painter) override;

private:
    Rect mCutOut;
};

/// An image whose middle stretches while its edges keep their size. Setting its width or height does not scale it.
class SlicedImage : public Image {
public:
    /// Nine slices: `grid` is the part of the texture that stretches both ways.
    SlicedImage(Texture texture, const Rect& grid);
    /// Three slices: the part of `length` that begins at `start` stretches.
    static Ref<SlicedImage> horizontal(Texture texture, double start, double length);
    static Ref<SlicedImage> vertical(Texture texture, double start, double length);

    void setWidth(double width) override;
    void setHeight(double height) override;
    void draw(Painter& painter) override;
    /// Where the stretching middle of the texture lies, in the image's own space.
    Rect middle() const;

private:
    Rect mGrid;
};
