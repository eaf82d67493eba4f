#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/render/gl_textures.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_page.h"

// Putting the pictures' pages on the card, ahead of drawing a list.

namespace {

/// Lists drawn by any renderer, so that each page knows when it was last drawn.
std::uint64_t listsDrawn = 0;
/// The pages decoded ahead that go onto the card once their pixels are there.
std::vector<std::weak_ptr<TexturePage>> preparedWhenDecoded;

}  // namespace

unsigned Renderer::makeFilledTexture(const Bitmap& pixels) {
    const CardContext::Turn turn;
    const GLuint texture = GlTextures::make(pixels.width(), pixels.height());
    GlTextures::upload(pixels);
    // The renderer's context may bind it as soon as it is handed over.
    glFinish();
    return texture;
}

void Renderer::prepareWhenDecoded(const std::shared_ptr<TexturePage>& page) {
    preparedWhenDecoded.push_back(page);
}

void Renderer::preparePages(const DrawList& list) {
    ++listsDrawn;
    std::erase_if(preparedWhenDecoded, [this](const std::weak_ptr<TexturePage>& waiting) {
        const std::shared_ptr<TexturePage> page = waiting.lock();
        if (!page || !page->isDecodingAhead()) return true;
        if (!page->isDecodedAhead()) return false;
        prepare(*page);
        return true;
    });
    // A page that a worker is still decoding gets its storage on the card at once and its pixels last, taken as they
    // come, so that the card's storage is cleared and the other pages are filled while the workers finish.
    std::vector<TexturePage*> decoding;
    for (const DrawList::Batch& batch : list.batches()) {
        TexturePage* page = batch.style.page;
        if (!page) continue;
        if (page->mGeneration != mGeneration && page->isDecodingAhead() && !page->isDecodedAhead()) {
            // A page in several batches is waited for once; a second turn would find its pixels taken and decode the
            // file again here.
            if (std::ranges::find(decoding, page) != decoding.end()) continue;
            // A worker that puts the pixels on the card makes the storage too.
            if (!page->isDecodingOntoCard()) makeStorage(*page);
            decoding.push_back(page);
        } else {
            prepare(*page);
        }
    }
    // What is done is taken first. Pixels that wait for the thread that puts them on the card are put there here,
    // beside it, rather than one after another by it alone.
    while (!decoding.empty()) {
        const std::uint64_t moves = TexturePage::decodingMoves();
        // A page that the drawing of a snapshot among the batches took meanwhile is no longer decoding, and is on
        // the card already.
        if (const auto decoded = std::ranges::find_if(
                decoding, [](TexturePage* page) { return !page->isDecodingAhead() || page->isDecodedAhead(); });
            decoded != decoding.end()) {
            TexturePage& page = **decoded;
            if (page.isDecodingAhead() && page.mGeneration == mGeneration)
                fill(page);
            else if (page.mGeneration != mGeneration)
                prepare(page);
            decoding.erase(decoded);
            continue;
        }
        const auto taken = std::ranges::find_if(decoding, [this](TexturePage* page) { return putOnCard(*page); });
        if (taken != decoding.end()) {
            decoding.erase(taken);
        } else {
            TexturePage::awaitDecodingMove(moves);
        }
    }
}

bool Renderer::putOnCard(TexturePage& page) {
    std::optional<Bitmap> pixels = page.takePixelsForCard();
    if (!pixels) return false;
    if (page.mGeneration != mGeneration)
        makeStorage(page);
    else
        glBindTexture(GL_TEXTURE_2D, page.mHandle);
    GlTextures::upload(*pixels);
    page.mStaleTop = page.mStaleBottom = 0;
    return true;
}

void Renderer::prepare(TexturePage& page) {
    page.mLastDrawn = listsDrawn;
    if (page.mGeneration != mGeneration) {
        if (!takeFromWorker(page)) {
            makeStorage(page);
            fill(page);
        }
    } else if (page.mStaleTop < page.mStaleBottom) {
        glBindTexture(GL_TEXTURE_2D, page.mHandle);
        GlTextures::uploadRows(page.mPixels, page.mStaleTop, page.mStaleBottom);
    }
    page.mStaleTop = page.mStaleBottom = 0;
}

bool Renderer::takeFromWorker(TexturePage& page) {
    if (!page.isDecodingOntoCard() || !mCardRoot) return false;
    DecodedPage decoded = page.takeDecoded();
    const unsigned made = decoded.onCard.takeFor(*mCardRoot);
    makeStorage(page, made);
    if (made) mTakenFromLoader.push_back(made);
    if (!made) GlTextures::upload(decoded.pixels ? *decoded.pixels : page.decode());
    return true;
}

void Renderer::makeStorage(TexturePage& page, unsigned made) {
    page.mLastDrawn = listsDrawn;
    page.mGeneration = mGeneration;
    page.mHandle = mTextures.emplace_back(made ? made : GlTextures::make(page.mWidth, page.mHeight));
    mPageBytes += page.bytesOnCard();
}

void Renderer::fill(TexturePage& page) {
    if (page.mDrawing) {
        preparePages(*page.mDrawing);
        aimAt(page.mHandle);
        draw(*page.mDrawing, false, false);
    } else {
        glBindTexture(GL_TEXTURE_2D, page.mHandle);
        if (page.mFile.empty()) {
            GlTextures::upload(page.mPixels);
        } else {
            GlTextures::upload(page.decode());
        }
    }
    page.mStaleTop = page.mStaleBottom = 0;
}
