#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/geometry.h"

class Bitmap;
class DisplayObject;

/// A picture that can be drawn: a whole image, or a frame of an atlas. It is a cheap handle, and the pixels live as
/// long as any handle does. An empty texture measures 0 by 0 and draws nothing.
class Texture {
public:
    Texture() = default;
    static Texture fromBitmap(const Bitmap& bitmap);
    enum class Decoding {
        /// When the texture is first drawn.
        atFirstDraw,
        /// On a worker thread from now on, for a picture that is about to be drawn; its first drawing waits for it.
        ahead,
    };
    /// The PNG file is decoded when the texture is first drawn. Empty when the file cannot be read.
    static Texture fromFile(const std::string& path, Decoding decoding = Decoding::atFirstDraw);
    /// A small picture, such as a label, on a page shared with others, so that they are drawn in one batch. Its space
    /// is free again when the texture goes. `paint` is called once, with a transparent bitmap of the given size, and
    /// only when the texture is really drawn. The texture measures that size divided by `pixelsPerUnit`.
    static Texture onSharedPage(int width, int height, std::function<void(Bitmap&)> paint, double pixelsPerUnit = 1);
    static Texture onSharedPage(const Bitmap& bitmap, double pixelsPerUnit = 1);
    /// How an area of the object's own space looks now. Its size is rounded up to whole pixels; with more pixels per
    /// unit, a picture that is drawn enlarged on the screen stays sharp.
    static Texture snapshot(DisplayObject& object, const Rect& area, double pixelsPerUnit = 1);

    explicit operator bool() const { return mFrame != nullptr; }
    /// The full size, with any transparent border that the atlas trimmed away.
    double width() const;
    double height() const;
    /// A part of this texture that shares its pixels.
    Texture region(const Rect& area) const;
    /// This texture as the untrimmed part of a larger, transparent one.
    Texture padded(Point offset, Size fullSize) const;
    /// Reads the pixels back, which is slow.
    Bitmap toBitmap() const;
    /// For a picture from a file that has not been drawn yet, such as a frame of an atlas page: starts decoding it on
    /// a worker thread, as `Decoding::ahead` does.
    void decodeAhead() const;
    /// The same, and once decoded it goes onto the card with the next picture drawn, so that the picture that first
    /// shows it need not wait for that either.
    void prepareAhead() const;
    bool operator==(const Texture&) const = default;

    /// How many images have pixels in memory; tests use it to find leaks.
    static int liveCount();

    /// Where the pixels are. Only the platform layer looks inside.
    struct Frame;
    explicit Texture(std::shared_ptr<const Frame> frame) : mFrame(std::move(frame)) {}
    const Frame* frame() const { return mFrame.get(); }
    std::weak_ptr<const Frame> watch() const { return mFrame; }

private:
    std::shared_ptr<const Frame> mFrame;
};
