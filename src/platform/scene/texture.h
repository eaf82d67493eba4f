#pragma once

#include <memory>

#include "platform/scene/geometry.h"

class Bitmap;

/// A picture that can be drawn: a whole image, or a frame of an atlas. It is a cheap handle, and the pixels live as
/// long as any handle does. An empty texture measures 0 by 0 and draws nothing.
class Texture {
public:
    Texture() = default;
    static Texture fromBitmap(const Bitmap& bitmap);

    explicit operator bool() const { return mFrame != nullptr; }
    /// The full size, with any transparent border that the atlas trimmed away.
    double width() const;
    double height() const;
    /// A part of this texture that shares its pixels.
    Texture region(const Rect& area) const;
    bool operator==(const Texture&) const = default;

    /// How many images have pixels in memory; tests use it to find leaks.
    static int liveCount();

    /// Where the pixels are. Only the platform layer looks inside.
    struct Frame;
    explicit Texture(std::shared_ptr<const Frame> frame) : mFrame(std::move(frame)) {}
    const Frame* frame() const { return mFrame.get(); }

private:
    std::shared_ptr<const Frame> mFrame;
};
