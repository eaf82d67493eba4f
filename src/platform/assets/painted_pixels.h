#pragma once

#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/render/bitmap.h"

/// Pictures painted lately, kept as pixels after their textures have gone, so that what is shown again is copied
/// instead of painted: filling the glyphs' outlines is most of what a label costs. Unlike the textures kept for their
/// users, these hold no shelf of a shared page, only their own pixels. Once they hold more pixels together than
/// allowed, the one used longest ago goes. Pictures may be painted on any thread, so it keeps its own lock.
class PaintedPixels {
public:
    explicit PaintedPixels(double mostPixels) : mMostPixels(mostPixels) {}

    /// Fills the bitmap with what `paint` gave a bitmap of its size for the same key before, or else with what `paint`
    /// gives now, which is painted outside the lock.
    void paintOnce(const std::string& key, Bitmap& bitmap, const std::function<void(Bitmap&)>& paint);
    /// The pixels of all that it holds.
    double pixels();

private:
    using Held = std::pair<std::string, Bitmap>;

    void keep(const std::string& key, const Bitmap& painted);

    std::mutex mMutex;
    double mMostPixels;
    double mPixels = 0;
    /// The one used last first.
    std::list<Held> mHeld;
    std::unordered_map<std::string, std::list<Held>::iterator> mPlaces;
};
