#include <GLES3/gl3.h>

#include <numeric>

#include "core/numbers.h"
#include "platform/render/gl_textures.h"
#include "platform/render/renderer.h"

// What the bottom of a kept picture draws, kept apart, so that the areas drawn again start from a copy of it.

namespace {

/// For how many lists the first batches must stay the same before they are drawn apart: a picture whose bottom
/// changes often would otherwise draw it whole again and again.
constexpr int kSteadyLists = 30;

}  // namespace

std::size_t Renderer::layUnder(const DrawList& list, KeptPicture& kept, std::span<const Rect> areas) {
    KeptPicture::Underlay& under = kept.mUnderlay;
    const std::size_t steady = kept.mDamage.steadyBatches();
    // The first batches that every list since the count began has drawn the same: as many as the fewest of any.
    if (steady == 0) {
        under.steadyLists = 0;
    } else {
        if (under.steadyLists == 0 || steady < under.steadyBatches) under.steadyBatches = steady;
        ++under.steadyLists;
    }
    const std::span<const DrawList::Batch> batches = list.batches();
    const auto quadsIn = [&batches](std::size_t count) {
        return std::accumulate(batches.begin(), batches.begin() + static_cast<std::ptrdiff_t>(count), std::size_t{0},
                               [](std::size_t sum, const DrawList::Batch& batch) { return sum + batch.quads.size(); });
    };
    // It holds the same quads only while every list since it was drawn began with them.
    if (under.handle && (steady < under.batches || quadsIn(under.batches) != under.quads)) forgetUnderlay(kept);
    if (areas.empty()) return 0;
    if (!under.handle) {
        if (steady == 0 || under.steadyLists < kSteadyLists) return 0;
        const std::size_t steadyForLong = under.steadyBatches;
        bool inWindowOrder = false;
        under.handle = mTextures.emplace_back(
            kept.mInWindowOrder ? GlTextures::makeInWindowOrder(list.width(), list.height(), inWindowOrder)
                                : GlTextures::make(list.width(), list.height()));
        under.batches = steadyForLong;
        under.quads = quadsIn(steadyForLong);
        // Drawn as the kept picture's areas are, so that its pixels are theirs.
        aimAt(under.handle);
        draw(list, true, kept.upsideDown(), {}, kept.mOpaque, 0, steadyForLong);
        aimAt(kept.mHandle);
    }

    glBindFramebuffer(GL_READ_FRAMEBUFFER, mUnderlayFramebuffer);
    if (std::exchange(mUnderlayAttached, under.handle) != under.handle) {
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, under.handle, 0);
    }
    // Copied all before any is drawn on, so that the rasteriser takes the picture's drawing in one go.
    glDisable(GL_SCISSOR_TEST);
    for (const Rect& area : areas) {
        const int left = cutToInt(area.x);
        const int right = cutToInt(area.right());
        const int top = cutToInt(kept.upsideDown() ? list.height() - area.bottom() : area.y);
        const int bottom = top + cutToInt(area.height);
        glBlitFramebuffer(left, top, right, bottom, left, top, right, bottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
    return under.batches;
}

void Renderer::forgetUnderlay(KeptPicture& kept) {
    KeptPicture::Underlay& under = kept.mUnderlay;
    if (!under.handle) return;
    if (mAttached == under.handle) mAttached = 0;
    if (mUnderlayAttached == under.handle) mUnderlayAttached = 0;
    glDeleteTextures(1, &under.handle);
    std::erase(mTextures, under.handle);
    under.handle = 0;
    under.batches = under.quads = 0;
}
