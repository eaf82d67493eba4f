#pragma once

#include <list>
#include <unordered_map>

#include "platform/scene/texture.h"

/// The textures used last, held for a while after their users have let go of them, so that a screen opened again
/// finds its pictures decoded and its letters painted. Once they hold more pixels together than allowed, the one used
/// longest ago goes.
class KeptTextures {
public:
    explicit KeptTextures(double mostPixels) : mMostPixels(mostPixels) {}

    /// Holds the texture as the one used last.
    void use(const Texture& texture);
    void clear();
    std::size_t size() const { return mHeld.size(); }
    /// The pixels of all that it holds, used or not.
    double pixels() const { return mPixels; }

private:
    struct Held {
        Texture texture;
        double pixels;
    };

    double mMostPixels;
    double mPixels = 0;
    /// The one used last first.
    std::list<Held> mHeld;
    std::unordered_map<const Texture::Frame*, std::list<Held>::iterator> mPlaces;
};
