/*
 * Draws recorded lists with OpenGL ES to the window, into kept textures or off screen, and reads
 * pixels back. A drawing prepares its pages, aims at a target and calls `draw`, which uploads the
 * quads of all batches at once and then goes through the batches for each damaged area. One
 * renderer is shared by the program, and texture handles count only while their generation matches
 * its own. `mAttached` and `mCurrent` remember bindings to spare calls, so whatever deletes a
 * texture must keep them true. A fence ends each scene, and the number of scenes in flight is
 * limited.
 */
#include "platform/render/renderer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <stdexcept>

#include "core/numbers.h"
#include "platform/render/gl_textures.h"
#include "platform/render/shaders.h"
#include "platform/render/texture_page.h"

namespace {

constexpr int kIndicesPerQuad = 6;

/// A plain pointer, because pages in static storage may ask for it while the program exits.
Renderer* sharedRenderer = nullptr;
// Raised by each new renderer, so that pictures and pages left from an earlier one can tell that
// their handles are no longer theirs. A handle's number alone would not show it, since a new
// context may give out the same numbers.
int generations = 0;

/// The context is made once and lasts as long as the program, since drivers are slow to start.
void useWindowlessContext() {
    static const EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
    // A failure is kept as well: the context then stays EGL_NO_CONTEXT, and later calls throw
    // again without another attempt.
    static const EGLContext context = [] {
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        if (!eglInitialize(display, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_ES_API)) return EGL_NO_CONTEXT;
        return eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    }();
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        throw std::runtime_error("OpenGL ES 3 is not available without a window");
    }
}

GLenum toGl(Blend::Factor factor) {
    switch (factor) {
        case Blend::Factor::zero: return GL_ZERO;
        case Blend::Factor::sourceColor: return GL_SRC_COLOR;
        case Blend::Factor::oneMinusSourceColor: return GL_ONE_MINUS_SRC_COLOR;
        case Blend::Factor::sourceAlpha: return GL_SRC_ALPHA;
        case Blend::Factor::oneMinusSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case Blend::Factor::destinationColor: return GL_DST_COLOR;
        case Blend::Factor::oneMinusDestinationColor: return GL_ONE_MINUS_DST_COLOR;
        case Blend::Factor::destinationAlpha: return GL_DST_ALPHA;
        case Blend::Factor::oneMinusDestinationAlpha: return GL_ONE_MINUS_DST_ALPHA;
        // Factors without a case of their own, `inherited` among them, count as one.
        default: return GL_ONE;
    }
}

// While a buffer is bound, GL reads these pointer arguments as byte offsets into it.
const void* bufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

/// The pixels of the bound framebuffer, whose bytes run red, green, blue, alpha, as a bitmap's run.
Bitmap readBound(int width, int height, bool overBlack) {
    Bitmap bitmap(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.data());
    // Blending can leave alpha below full even over an opaque black ground, so it is set to full
    // here.
    const std::uint32_t forcedAlpha = overBlack ? 0xFF000000 : 0;
    // Swaps red and blue. Red 0x80, green 0x40, blue 0x20 and full alpha are read as 0xFF204080
    // and become 0xFF804020.
    for (std::uint32_t *pixel = bitmap.row(0), *end = bitmap.row(bitmap.height()); pixel != end; ++pixel) {
        *pixel = forcedAlpha | (*pixel & 0xFF00FF00) | (*pixel & 255) << 16 | (*pixel >> 16 & 255);
    }
    return bitmap;
}

}  // namespace

KeptPicture::~KeptPicture() {
    // With another renderer, or none, the texture went with the one that made it, and its number
    // may now belong to something else.
    if (!sharedRenderer || mGeneration != sharedRenderer->mGeneration) return;
    const CardContext::Turn turn;
    sharedRenderer->forgetUnderlays(*this);
    // GL may give the number of a deleted texture to the next one made. If it were still
    // remembered as attached, `aimAt` would skip attaching the new texture.
    if (sharedRenderer->mAttached == mHandle) sharedRenderer->mAttached = 0;
    glDeleteTextures(1, &mHandle);
    std::erase(sharedRenderer->mTextures, mHandle);
}

Renderer& Renderer::shared() {
    if (!sharedRenderer) {
        const CardContext::Turn turn;
        // GL gives no version while no context is current, which is how a program without a window
        // is recognised. With a window, its context is used.
        if (!glGetString(GL_VERSION)) useWindowlessContext();
        sharedRenderer = std::make_unique<Renderer>().release();
    }
    return *sharedRenderer;
}

void Renderer::releaseShared() {
    const CardContext::Turn turn;
    if (sharedRenderer && sharedRenderer->mCardRoot) {
        // These textures are deleted on the loader's side, so they leave `mTextures` first, or the
        // renderer's destructor would delete them as well. The wait below lets that finish before
        // the renderer goes.
        for (const unsigned texture : std::exchange(sharedRenderer->mTakenFromLoader, {})) {
            std::erase(sharedRenderer->mTextures, texture);
            CardTexture::letGoOnLoader(texture, *sharedRenderer->mCardRoot);
        }
        CardTexture::awaitLettingGo();
    }
    // The shared pointer is null before the destructor runs, so a page or picture that ends from
    // then on finds no renderer and leaves its handle alone. `ending` is declared after `turn` and
    // so is destroyed while the turn is still held.
    const std::unique_ptr<Renderer> ending(std::exchange(sharedRenderer, nullptr));
}

std::size_t Renderer::pageBytes() {
    return sharedRenderer ? sharedRenderer->mPageBytes : 0;
}

void Renderer::forget(TexturePage& page) {
    if (!sharedRenderer || page.mGeneration != sharedRenderer->mGeneration) return;
    const CardContext::Turn turn;
    if (sharedRenderer->mAttached == page.mHandle) sharedRenderer->mAttached = 0;
    sharedRenderer->mPageBytes -= page.bytesOnCard();
    std::erase(sharedRenderer->mTextures, page.mHandle);
    // A count of zero means that the texture was not taken from the loader, so it can be deleted
    // right here.
    if (std::erase(sharedRenderer->mTakenFromLoader, page.mHandle) == 0) {
        glDeleteTextures(1, &page.mHandle);
        return;
    }
    // Still bound here, it would stay alive after the other thread deletes it, to be freed here at the next binding.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    if (static_cast<unsigned>(bound) == page.mHandle) glBindTexture(GL_TEXTURE_2D, 0);
    // The binding may just have changed without `applyStyle`, so the remembered one goes back to
    // its starting value.
    sharedRenderer->mCurrent.texture = Current{}.texture;
    CardTexture::letGoOnLoader(page.mHandle, *sharedRenderer->mCardRoot);
}

void Renderer::deleteTexture(unsigned texture) {
    const CardContext::Turn turn;
    glDeleteTextures(1, &texture);
}

Renderer::Renderer() : mGeneration(++generations), mCardRoot(CardContext::current()) {
    CardContext::share(mCardRoot);
    glGenFramebuffers(1, &mFramebuffer);
    glGenFramebuffers(1, &mUnderlayFramebuffer);
    glGenVertexArrays(1, &mVertexArray);
    glGenBuffers(1, &mVertexBuffer);
    glGenBuffers(1, &mIndexBuffer);
    // The vertex array records the index buffer's binding and the attributes, so it has to be
    // bound before them. Each attribute also takes the vertex buffer bound at the time of its
    // call.
    glBindVertexArray(mVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    glEnableVertexAttribArray(Shaders::kPlace);
    // Place reads the first four floats of a vertex and colour the four from `red` on, so the
    // order of members in `DrawList::Vertex` is part of this layout.
    glVertexAttribPointer(Shaders::kPlace, 4, GL_FLOAT, GL_FALSE, sizeof(DrawList::Vertex), nullptr);
    glEnableVertexAttribArray(Shaders::kColor);
    glVertexAttribPointer(Shaders::kColor, 4, GL_FLOAT, GL_FALSE, sizeof(DrawList::Vertex),
                          bufferOffset(offsetof(DrawList::Vertex, red)));
    glEnable(GL_BLEND);
    glDisable(GL_DITHER);
}

Renderer::~Renderer() {
    // Another renderer may have shared its own context since, and that one is left in place.
    if (CardContext::shared() == mCardRoot) CardContext::share(std::nullopt);
    for (const Program& program : mPrograms) glDeleteProgram(program.handle);
    // This deletes all that is still listed, so whoever deletes a texture earlier must also erase
    // it from `mTextures`. The off-screen texture is not listed and goes by itself.
    glDeleteTextures(static_cast<GLsizei>(mTextures.size()), mTextures.data());
    glDeleteTextures(1, &mOffScreen);
    for (GLsync scene : mScenesInFlight) glDeleteSync(scene);
    glDeleteBuffers(1, &mVertexBuffer);
    glDeleteBuffers(1, &mIndexBuffer);
    glDeleteVertexArrays(1, &mVertexArray);
    glDeleteFramebuffers(1, &mFramebuffer);
    glDeleteFramebuffers(1, &mUnderlayFramebuffer);
}

// Tells whether the window has something to present. `spoilt` asks for that even when the list
// shows nothing new.
bool Renderer::drawToWindow(const DrawList& list, bool spoilt, bool windowKeepsPicture) {
    const CardContext::Turn turn;
    if (windowKeepsPicture) {
        preparePages(list);
        aimAtWindow();
        const std::vector<Rect>& areas = mWindowDamage.take(list);
        if (areas.empty()) return spoilt;
        draw(list, true, true, areas);
        return true;
    }
    if (mWindowPicture.mGeneration != mGeneration && !mWindowDrawnStraight) {
        // The first picture is drawn whole straight onto the window, as the kept picture would have been drawn: the
        // copy from a kept picture makes the software renderer compile code of its own for it, which would come on
        // the way to the very first picture. The kept picture is made at the next list, and drawn whole then; that
        // list is presented only if it shows something else.
        preparePages(list);
        aimAtWindow();
        // Forgetting and then taking the list makes it the one that the next list is compared
        // with.
        mWindowDamage.forget();
        mWindowDamage.take(list);
        draw(list, true, true, {}, !windowHasAlpha());
        mWindowDrawnStraight = true;
        return true;
    }
    // After a first picture drawn straight, the kept picture is new and reports damage everywhere,
    // though the window may already show the same. The window's own damage decides in that one
    // case; afterwards the kept picture's does.
    const bool showsOther = !std::exchange(mWindowDrawnStraight, false) || !mWindowDamage.take(list).empty();
    // `drawKept` stands first so that the kept picture is brought up to date even when nothing is
    // to be presented.
    if ((!drawKept(list, mWindowPicture) || !showsOther) && !spoilt) return false;
    // `draw` leaves the scissor test on, and it would cut the copy down to the last batch's clip.
    glDisable(GL_SCISSOR_TEST);
    handOver();
    // Only the target of drawing changes; the kept picture's framebuffer stays bound for reading.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, list.width(), list.height(), 0, 0, list.width(), list.height(), GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    return true;
}

bool Renderer::drawKept(const DrawList& list, KeptPicture& kept) {
    return !drawKeptAreas(list, kept).empty();
}

std::span<const Rect> Renderer::drawForCopying(const DrawList& list, bool spoilt) {
    const std::span<const Rect> areas = drawKeptAreas(list, mCopiedPicture);
    if (!spoilt || !areas.empty()) return areas;
    // The whole area is held in a member because the span returned merely points at it.
    mWholeCopied = {0, 0, static_cast<double>(list.width()), static_cast<double>(list.height())};
    return {&mWholeCopied, 1};
}

void Renderer::readArea(const KeptPicture& kept, const Rect& area, std::uint8_t* pixels, int pitch) {
    const CardContext::Turn turn;
    if (kept.mGeneration != mGeneration || area.empty()) return;
    aimAt(kept.mHandle);
    const int left = cutToInt(area.x);
    const int width = cutToInt(area.width);
    const int height = cutToInt(area.height);
    const int top = cutToInt(area.y);
    // `pixels` is the corner of the whole picture and not of the area, so the area lands at its
    // own place in it. `pitch` is in bytes.
    const auto row = [&](int y) { return pixels + static_cast<std::ptrdiff_t>(y) * pitch + left * 4; };
    // GL counts the row length in pixels, four bytes each. It is set back to 0 afterwards, because
    // `readBound` reads rows without gaps.
    glPixelStorei(GL_PACK_ROW_LENGTH, pitch / 4);
    if (kept.mInWindowOrder) {
        // Stored as the window's pixels run, the rows come straight across.
        glReadPixels(left, top, width, height, GlTextures::kWindowOrder, GL_UNSIGNED_BYTE, row(top));
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        return;
    }
    // A picture drawn for a window of its own holds its rows from the bottom up.
    glReadPixels(left, kept.upsideDown() ? kept.mSize.height - top - height : top, width, height, GL_RGBA,
                 GL_UNSIGNED_BYTE, row(top));
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    for (int y = top; y < top + height; ++y) {
        // Rows are exchanged with their mirror images in the upper half alone, or the lower half
        // would turn them back. Of five rows, 0 goes with 4 and 1 with 3, and 2 stays. Each row
        // has its red and blue swapped once, when the loop reaches it.
        if (kept.upsideDown() && y < top + height - 1 - (y - top)) {
            std::swap_ranges(row(y), row(y) + width * 4, row(top + height - 1 - (y - top)));
        }
        for (std::uint8_t *pixel = row(y), *end = pixel + width * 4; pixel != end; pixel += 4) {
            std::swap(pixel[0], pixel[2]);
        }
    }
}

std::span<const Rect> Renderer::drawKeptAreas(const DrawList& list, KeptPicture& kept) {
    const CardContext::Turn turn;
    preparePages(list);
    if (kept.mGeneration != mGeneration || kept.mSize.width != list.width() || kept.mSize.height != list.height()) {
        // Only a handle of this generation is deleted; an older one went with its renderer.
        if (kept.mGeneration == mGeneration) {
            forgetUnderlays(kept);
            if (mAttached == kept.mHandle) mAttached = 0;
            glDeleteTextures(1, &kept.mHandle);
            std::erase(mTextures, kept.mHandle);
        }
        if (kept.mKind != KeptPicture::Kind::plain) kept.mOpaque = !windowHasAlpha();
        kept.mHandle =
            mTextures.emplace_back(kept.mKind == KeptPicture::Kind::copied
                                       ? GlTextures::makeInWindowOrder(list.width(), list.height(), kept.mInWindowOrder)
                                       : GlTextures::make(list.width(), list.height()));
        kept.mGeneration = mGeneration;
        kept.mSize = {list.width(), list.height()};
        // The new texture holds nothing of the last list, so the damage starts over and the next
        // list is drawn whole.
        kept.mDamage.forget();
        kept.mUnderlays = {};
    }
    const std::vector<Rect>& areas = kept.mDamage.take(list);
    aimAt(kept.mHandle);
    const std::span<const std::size_t> firstBatches = layUnder(list, kept, areas);
    if (!areas.empty()) draw(list, true, kept.upsideDown(), areas, kept.mOpaque, firstBatches);
    return areas;
}

Bitmap Renderer::read(const KeptPicture& kept) {
    const CardContext::Turn turn;
    if (kept.mGeneration != mGeneration) return {};
    aimAt(kept.mHandle);
    Bitmap bitmap = readBound(kept.mSize.width, kept.mSize.height, true);
    if (!kept.upsideDown()) return bitmap;
    // GL's first row is the bottom of a picture drawn upside down, so the rows are copied in
    // reverse.
    Bitmap turned(bitmap.width(), bitmap.height());
    for (int y = 0; y < bitmap.height(); ++y) {
        std::copy_n(bitmap.row(bitmap.height() - 1 - y), bitmap.width(), turned.row(y));
    }
    return turned;
}

bool Renderer::windowHasAlpha() {
    // The question is about the framebuffer bound, so the window's is bound and stays so. Callers
    // aim again before drawing elsewhere.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &bits);
    return bits > 0;
}

void Renderer::drawOffScreen(const DrawList& list, bool overBlack) {
    const CardContext::Turn turn;
    preparePages(list);
    // The texture is used again as long as lists have the same size.
    if (mOffScreenSize.width != list.width() || mOffScreenSize.height != list.height()) {
        if (mAttached == mOffScreen) mAttached = 0;
        glDeleteTextures(1, &mOffScreen);
        mOffScreen = GlTextures::make(list.width(), list.height());
        mOffScreenSize = {list.width(), list.height()};
    }
    aimAt(mOffScreen);
    draw(list, overBlack, false);
    handOver();
    // Nothing is read here, so without the flush the commands might wait unsent.
    glFlush();
}

Bitmap Renderer::capture(const DrawList& list, bool overBlack) {
    const CardContext::Turn turn;
    drawOffScreen(list, overBlack);
    // Reads from the framebuffer that `drawOffScreen` has left bound.
    return readBound(list.width(), list.height(), overBlack);
}

void Renderer::aimAt(unsigned texture) {
    // A change of target ends the scene drawn before it. Aiming at the same texture again goes on
    // with the same scene.
    if (mAttached != texture || !mAimedAtTexture) handOver();
    mAimedAtTexture = true;
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    if (std::exchange(mAttached, texture) != texture)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

void Renderer::aimAtWindow() {
    if (mAimedAtTexture) handOver();
    mAimedAtTexture = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::handOver() {
    // Without any drawing since the last fence there is no scene to mark.
    if (!std::exchange(mDrawnSinceHandOver, false)) return;
    mScenesInFlight.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
}

void Renderer::waitForRasteriser() {
    // Waits for the oldest scenes until no more than `kScenesWaiting` are unfinished, which keeps
    // recording from running far ahead of drawing. The flush makes sure that the fence waited for
    // has been sent.
    while (mScenesInFlight.size() > kScenesWaiting) {
        glClientWaitSync(mScenesInFlight.front(), GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(mScenesInFlight.front());
        mScenesInFlight.pop_front();
    }
}

void Renderer::draw(const DrawList& list, bool overBlack, bool upsideDown, std::span<const Rect> areas, bool opaque,
                    std::span<const std::size_t> firstBatches, std::size_t endBatch) {
    const Rect whole{0, 0, static_cast<double>(list.width()), static_cast<double>(list.height())};
    // No areas means the whole list. `firstBatches` is either empty or has an entry for each area.
    if (areas.empty()) areas = {&whole, 1};
    // Only the first drawing of a scene waits; further ones before the next `handOver` belong to
    // the same scene.
    if (!std::exchange(mDrawnSinceHandOver, true)) waitForRasteriser();
    glViewport(0, 0, list.width(), list.height());
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, overBlack ? 1 : 0);

    uploadQuads(list);
    // The remembered state starts over with each drawing, so a binding changed in between is not
    // taken to be still in force.
    mCurrent = {};
    const std::span<const DrawList::Batch> batches = list.batches();
    for (std::size_t k = 0; k < areas.size(); ++k) {
        const Rect& area = areas[k];
        const std::size_t firstBatch = firstBatches.empty() ? 0 : firstBatches[k];
        // The scissor is set before the clear, which it confines to the area.
        cutTo(list, area, upsideDown);
        // The clear is left out where earlier batches are skipped, since it would wipe what stands
        // in for them, and where the list covers the area anyway.
        if (firstBatch == 0 && !list.replacesWhatIsBehind(area)) {
            // The area before has closed alpha to writing, and the clear has to set it.
            if (opaque) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        // A window without alpha gives 1 there to every blend that reads it, whatever was drawn before.
        if (opaque) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        std::size_t firstQuad = 0;
        for (std::size_t i = 0; i < batches.size() && i < endBatch; ++i) {
            const DrawList::Batch& batch = batches[i];
            // Quads wholly outside the area would be cut away; the rasteriser is spared the call.
            if (i >= firstBatch && DrawList::reaches(batch, area)) {
                applyStyle(list, batch.style, batch.style.clip.intersected(area), upsideDown);
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads.size() * kIndicesPerQuad),
                               GL_UNSIGNED_INT, bufferOffset(firstQuad * kIndicesPerQuad * sizeof(GLuint)));
            }
            // Skipped batches count too, because the buffer holds the quads of all of them in
            // order. After batches of 3 and 2 quads the next begins at quad 5, index 30, byte 120.
            firstQuad += batch.quads.size();
        }
    }
    if (opaque) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Renderer::uploadIndices(std::size_t quads) {
    // Bound before the early return, because the drawing that follows needs it even when the
    // indices suffice.
    glBindVertexArray(mVertexArray);
    if (quads <= mIndexedQuads) return;
    // Twice the need is made, so a list of 100 quads leaves indices for 200 and slowly growing
    // lists seldom upload again.
    mIndexedQuads = 2 * quads;
    std::vector<GLuint> indices;
    for (GLuint corner = 0; corner < 4 * mIndexedQuads; corner += 4) {
        // Two triangles that share the side from top right to bottom left, for corners in the
        // order that `Painter::addQuad` gives them.
        indices.insert(indices.end(), {corner, corner + 1, corner + 2, corner + 1, corner + 3, corner + 2});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
}

void Renderer::cutTo(const DrawList& list, const Rect& clip, bool upsideDown) {
    if (std::exchange(mCurrent.clip, clip) != clip) {
        // GL counts rows from the bottom of the window. In a list 100 high, a clip from 10 to 30
        // starts at 70 there.
        glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(upsideDown ? list.height() - clip.bottom() : clip.y),
                  static_cast<GLsizei>(clip.width), static_cast<GLsizei>(clip.height));
    }
}

void Renderer::uploadQuads(const DrawList& list) {
    std::size_t quads = 0;
    for (const DrawList::Batch& batch : list.batches()) quads += batch.quads.size();

    uploadIndices(quads);
    mQuads.clear();
    for (const DrawList::Batch& batch : list.batches())
        mQuads.insert(mQuads.end(), batch.quads.begin(), batch.quads.end());
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, std::span(mQuads).size_bytes(), mQuads.data(), GL_STREAM_DRAW);
}

void Renderer::applyStyle(const DrawList& list, const DrawList::Style& style, const Rect& clip, bool upsideDown) {
    Program& program = programFor({style.page != nullptr, style.colorMatrix >= 0, style.blur.strength > 0});
    if (std::exchange(mCurrent.program, program.handle) != program.handle) glUseProgram(program.handle);
    const float down = upsideDown ? -1 : 1;
    // Two scales and two offsets lead from pixels to GL's range of -1 to 1: in a list 800 wide, x
    // = 0 gives -1 and x = 800 gives 1. Upside down, y = 0 gives 1, the top of the window.
    const std::array<float, 4> projection{2.f / static_cast<float>(list.width()),
                                          2 * down / static_cast<float>(list.height()), -1, -down};
    // Uniforms stay with their program, so the projection is remembered there and outlasts the
    // reset of `mCurrent`.
    if (std::exchange(program.projected, projection) != projection) {
        glUniform4f(program.projection, projection[0], projection[1], projection[2], projection[3]);
    }
    if (style.blur.strength > 0) glUniform3f(program.blur, style.blur.reachX, style.blur.reachY, style.blur.strength);
    if (style.colorMatrix >= 0) {
        const auto& values = list.colorMatrix(style.colorMatrix).values;
        float factors[16];
        // The values are rows of five, four factors and an offset. Factor 6 is value 1 * 5 + 2 =
        // 7, and the offsets at 4, 9, 14 and 19 are brought from a scale of 255 to one of 1. The
        // rows are transposed on upload, as GL keeps columns.
        for (int i = 0; i < 16; ++i) factors[i] = values[i / 4 * 5 + i % 4];
        glUniformMatrix4fv(program.colorFactors, 1, GL_TRUE, factors);
        glUniform4f(program.colorOffsets, values[4] / 255, values[9] / 255, values[14] / 255, values[19] / 255);
    }

    const unsigned texture = style.page ? style.page->mHandle : 0;
    if (std::exchange(mCurrent.texture, texture) != texture) glBindTexture(GL_TEXTURE_2D, texture);
    if (style.source != mCurrent.source || style.destination != mCurrent.destination) {
        glBlendFunc(toGl(style.source), toGl(style.destination));
        mCurrent.source = style.source;
        mCurrent.destination = style.destination;
    }
    cutTo(list, clip, upsideDown);
}

std::size_t Renderer::textureCount() {
    // The off-screen texture is not among those counted.
    return sharedRenderer ? sharedRenderer->mTextures.size() : 0;
}
