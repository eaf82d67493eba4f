/*
 * Pairs a list in order of last use with a map from frame to list place, so a texture is found and
 * moved to the front without a search.
 */
#include "platform/assets/kept_textures.h"

#include "platform/render/texture_page.h"

void KeptTextures::use(const Texture& texture) {
    if (!texture) return;
    if (const auto found = mPlaces.find(texture.frame()); found != mPlaces.end()) {
        mHeld.splice(mHeld.begin(), mHeld, found->second);
        return;
    }
    const Rect& pixels = texture.frame()->pixels;
    mHeld.push_front({texture, pixels.width * pixels.height});
    mPlaces.emplace(texture.frame(), mHeld.begin());
    mPixels += mHeld.front().pixels;
    // The newest entry stays even when it alone exceeds the limit.
    while (mPixels > mMostPixels && mHeld.size() > 1) {
        mPixels -= mHeld.back().pixels;
        mPlaces.erase(mHeld.back().texture.frame());
        mHeld.pop_back();
    }
}

void KeptTextures::clear() {
    mPlaces.clear();
    mHeld.clear();
    mPixels = 0;
}
