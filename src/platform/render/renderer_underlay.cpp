#include <GLES3/gl3.h>

#include "core/numbers.h"
#include "platform/render/gl_textures.h"
#include "platform/render/renderer.h"

// What the bottom of a kept picture draws, kept apart, so that the areas drawn again start from a copy of it.

namespace {

/// For how many lists the batches must stay the same before they are drawn apart, and an underlay may go unused
/// before it is let go of: a picture whose bottom changes often would otherwise be drawn whole again and again.
constexpr int kSteadyLists = 30;

}  // namespace

std::span<const std::size_t> Renderer::layUnder(const DrawList& list, KeptPicture& kept, std::span<const Rect> areas) {
    const Damage& damage = kept.mDamage;
    KeptPicture::Underlay& everywhere = kept.mUnderlays[0];
    KeptPicture::Underlay& below = kept.mUnderlays[1];
    // Counts the lists for which the same number of batches has been wanted; `fewest` keeps the least of them.
    const auto count = [](KeptPicture::Underlay& under, std::size_t batches, bool fewest) {
        if (batches == 0) {
            under.steadyLists = 0;
        } else if (under.steadyLists > 0 && (batches == under.wanted || (fewest && batches > under.wanted))) {
            ++under.steadyLists;
        } else if (fewest && under.steadyLists > 0) {
            // The fewer batches have stayed the same all along too.
            under.wanted = batches;
            ++under.steadyLists;
        } else {
            under.wanted = batches;
            under.steadyLists = 1;
        }
    };
    count(everywhere, damage.steadyBatches(), true);
    // A list in which nothing changed says nothing of what keeps changing.
    if (!areas.empty()) count(below, damage.topChangedBatch(), false);
    if (everywhere.handle && damage.steadyBatches() < everywhere.bottom.batches) forget(everywhere);

    mFirstBatches.assign(areas.size(), 0);
    mUnderlaysUsed.assign(areas.size(), nullptr);
    if (areas.empty()) return {};
    if (!everywhere.handle && everywhere.steadyLists >= kSteadyLists) {
        makeUnderlay(list, kept, everywhere, everywhere.wanted);
    }
    if (!below.handle && below.steadyLists >= kSteadyLists && below.wanted > everywhere.bottom.batches) {
        makeUnderlay(list, kept, below, below.wanted);
    }
    for (KeptPicture::Underlay* under : {&below, &everywhere}) {
        if (!under->handle) continue;
        bool used = false;
        for (std::size_t k = 0; k < areas.size(); ++k) {
            if (mUnderlaysUsed[k] || !damage.sameWithin(under->bottom, areas[k])) continue;
            mUnderlaysUsed[k] = under;
            mFirstBatches[k] = under->bottom.batches;
            used = true;
        }
        under->unusedLists = used ? 0 : under->unusedLists + 1;
        if (under->unusedLists >= kSteadyLists) forget(*under);
    }

    // Copied all before any is drawn on, so that the rasteriser takes the picture's drawing in one go.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mUnderlayFramebuffer);
    for (std::size_t k = 0; k < areas.size(); ++k) {
        const KeptPicture::Underlay* under = mUnderlaysUsed[k];
        if (!under) continue;
        if (std::exchange(mUnderlayAttached, under->handle) != under->handle) {
            glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, under->handle, 0);
        }
        const Rect& area = areas[k];
        const int left = cutToInt(area.x);
        const int right = cutToInt(area.right());
        const int top = cutToInt(kept.upsideDown() ? list.height() - area.bottom() : area.y);
        const int bottom = top + cutToInt(area.height);
        glBlitFramebuffer(left, top, right, bottom, left, top, right, bottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
    return mFirstBatches;
}

void Renderer::makeUnderlay(const DrawList& list, KeptPicture& kept, KeptPicture::Underlay& under,
                            std::size_t batches) {
    bool inWindowOrder = false;
    under.handle = mTextures.emplace_back(
        kept.mInWindowOrder ? GlTextures::makeInWindowOrder(list.width(), list.height(), inWindowOrder)
                            : GlTextures::make(list.width(), list.height()));
    under.bottom = kept.mDamage.bottom(batches);
    under.unusedLists = 0;
    // Drawn as the kept picture's areas are, so that its pixels are theirs.
    aimAt(under.handle);
    draw(list, true, kept.upsideDown(), {}, kept.mOpaque, {}, batches);
    aimAt(kept.mHandle);
}

void Renderer::forgetUnderlays(KeptPicture& kept) {
    for (KeptPicture::Underlay& under : kept.mUnderlays) forget(under);
}

void Renderer::forget(KeptPicture::Underlay& under) {
    if (!under.handle) return;
    if (mAttached == under.handle) mAttached = 0;
    if (mUnderlayAttached == under.handle) mUnderlayAttached = 0;
    glDeleteTextures(1, &under.handle);
    std::erase(mTextures, under.handle);
    under.handle = 0;
    under.bottom = {};
}
