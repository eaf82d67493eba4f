/*
 * Copies a remembered bitmap or paints and remembers a new one; a list in order of use and a map
 * into it change together under one lock.
 */
#include "platform/assets/painted_pixels.h"

namespace {

double pixelsOf(const Bitmap& bitmap) {
    return static_cast<double>(bitmap.width()) * bitmap.height();
}

}  // namespace

void PaintedPixels::paintOnce(const std::string& key, Bitmap& bitmap, const std::function<void(Bitmap&)>& paint) {
    {
        const std::scoped_lock lock(mMutex);
        if (const auto found = mPlaces.find(key); found != mPlaces.end()) {
            const Bitmap& painted = found->second->second;
            // The same key at another size counts as a miss.
            if (painted.width() == bitmap.width() && painted.height() == bitmap.height()) {
                mHeld.splice(mHeld.begin(), mHeld, found->second);
                bitmap = painted;
                return;
            }
        }
    }
    // Two threads may both miss and paint the same key; the later one's entry then replaces the
    // earlier's.
    paint(bitmap);
    const std::scoped_lock lock(mMutex);
    keep(key, bitmap);
}

/// Under the lock.
void PaintedPixels::keep(const std::string& key, const Bitmap& painted) {
    // Turning down a picture above the whole limit lets the loop below end with the new entry
    // still held.
    if (pixelsOf(painted) > mMostPixels) return;
    if (const auto found = mPlaces.find(key); found != mPlaces.end()) {
        mPixels -= pixelsOf(found->second->second);
        mHeld.erase(found->second);
        mPlaces.erase(found);
    }
    mHeld.emplace_front(key, painted);
    mPlaces.emplace(key, mHeld.begin());
    mPixels += pixelsOf(painted);
    while (mPixels > mMostPixels) {
        mPixels -= pixelsOf(mHeld.back().second);
        mPlaces.erase(mHeld.back().first);
        mHeld.pop_back();
    }
}

double PaintedPixels::pixels() {
    const std::lock_guard lock(mMutex);
    return mPixels;
}
