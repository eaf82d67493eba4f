#include "hand_made_frames.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <set>
#include <span>
#include <utility>

#include "platform/host/host.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_page.h"

namespace {

GLenum toGl(Blend::Factor factor) {
    constexpr GLenum kFactors[] = {GL_ONE,
                                   GL_ZERO,
                                   GL_ONE,
                                   GL_SRC_COLOR,
                                   GL_ONE_MINUS_SRC_COLOR,
                                   GL_SRC_ALPHA,
                                   GL_ONE_MINUS_SRC_ALPHA,
                                   GL_DST_COLOR,
                                   GL_ONE_MINUS_DST_COLOR,
                                   GL_DST_ALPHA,
                                   GL_ONE_MINUS_DST_ALPHA};
    return kFactors[static_cast<int>(factor)];
}

const void* bufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

/// A digest of the pixels of the framebuffer bound for reading, as they are stored.
std::uint64_t boundPixels(int width, int height) {
    std::vector<std::uint64_t> pixels((static_cast<std::size_t>(width) * height + 1) / 2);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::uint64_t digest = 0xCBF29CE484222325;
    for (const std::uint64_t two : pixels) digest = (digest ^ two) * 0x100000001B3;
    return digest;
}

Rect wholeOf(const DrawList& list) {
    return {0, 0, static_cast<double>(list.width()), static_cast<double>(list.height())};
}

/// The pages that `list` draws from and `before` does not, of those made from a drawing of their own.
int drawnPagesNewTo(const DrawList& list, const DrawList& before) {
    const auto drawnPages = [](const DrawList& pictured) {
        std::set<const TexturePage*> pages;
        for (const DrawList::Batch& batch : pictured.batches()) {
            if (batch.style.page && batch.style.page->isDrawing()) pages.insert(batch.style.page);
        }
        return pages;
    };
    const std::set<const TexturePage*> earlier = drawnPages(before);
    return static_cast<int>(
        std::ranges::count_if(drawnPages(list), [&](auto page) { return !earlier.contains(page); }));
}

}  // namespace

PictureCount countPicture(const DrawList& list) {
    const Rect whole = wholeOf(list);
    PictureCount count;
    for (const DrawList::Batch& batch : list.batches()) {
        if (DrawList::reaches(batch, whole)) ++count.drawCalls;
        count.quads += static_cast<double>(batch.quads.size());
    }
    return count;
}

const DrawList& PictureRecorder::record(Host& host) {
    DrawList& list = mLists[mRecorded++ % 2];
    host.recordPicture(list);
    return list;
}

int PictureRecorder::pagesNewToTheOneBefore() const {
    if (mRecorded < 2) return 0;
    return drawnPagesNewTo(mLists[(mRecorded - 1) % 2], mLists[mRecorded % 2]);
}

HandMadeFrames::~HandMadeFrames() {
    glDeleteTextures(static_cast<GLsizei>(mStateTextures.size()), mStateTextures.data());
    for (const Program& program : mPrograms) {
        if (!program.handle) continue;
        // The renderer remembers what it gave its program and does not give it that again.
        glUseProgram(program.handle);
        glUniform4fv(glGetUniformLocation(program.handle, "projection"), 1, program.gameProjection.data());
    }
    glDeleteBuffers(2, mBuffers);
    glDeleteVertexArrays(1, &mVertexArray);
    glDeleteFramebuffers(1, &mFramebuffer);
    glDeleteTextures(1, &mPicture);
}

void HandMadeFrames::record(const DrawList& list, int pagesAnew) {
    Picture& picture = mPictures.emplace_back();
    picture.width = list.width();
    picture.height = list.height();
    // What the game leaves out, the floor leaves out too: the clear under a backdrop that covers the whole picture,
    // and the batches that have nothing to draw within their clip.
    const Rect whole = wholeOf(list);
    picture.cleared = !list.replacesWhatIsBehind(whole);
    picture.count = countPicture(list);
    picture.pagesAnew = pagesAnew;
    // The host's off-screen picture is still bound, as it was drawn.
    picture.drawnPixels = boundPixels(list.width(), list.height());
    for (const DrawList::Batch& batch : list.batches()) {
        const DrawList::Style& style = batch.style;
        Call& call = picture.calls.emplace_back();
        call.firstQuad = picture.quads.size();
        call.quads = batch.quads.size();
        call.reaches = DrawList::reaches(batch, whole);
        picture.quads.insert(picture.quads.end(), batch.quads.begin(), batch.quads.end());
        call.features = {style.page != nullptr, style.colorMatrix >= 0, style.blur.strength > 0};
        call.source = style.source;
        call.destination = style.destination;
        call.clip = style.clip;
        call.blur = style.blur;
        if (style.colorMatrix >= 0) {
            const auto& values = list.colorMatrix(style.colorMatrix).values;
            for (int i = 0; i < 16; ++i) call.colorFactors[i] = values[i / 4 * 5 + i % 4];
            for (int i = 0; i < 4; ++i) call.colorOffsets[i] = values[i * 5 + 4] / 255;
        }
        if (!style.page) continue;
        // A label painted onto a shared page since gives the page another version; what this picture drew from is
        // the state it is in now.
        const auto [state, isNew] = mStateOfVersion.try_emplace(style.page->version(), mStatePixels.size());
        if (isNew) mStatePixels.push_back(style.page->readPixels());
        call.pageState = state->second;
    }
}

void HandMadeFrames::prepare() {
    mStateTextures.resize(mStatePixels.size());
    glGenTextures(static_cast<GLsizei>(mStateTextures.size()), mStateTextures.data());
    for (std::size_t state = 0; state < mStatePixels.size(); ++state) {
        Bitmap& pixels = mStatePixels[state];
        glBindTexture(GL_TEXTURE_2D, mStateTextures[state]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_BLUE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width(), pixels.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        pixels = Bitmap();
    }

    // The picture is made as the game makes its own off-screen picture, which the host's context may have bound to
    // something else since.
    glGenTextures(1, &mPicture);
    glBindTexture(GL_TEXTURE_2D, mPicture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, mPictures.front().width, mPictures.front().height);
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mPicture, 0);
    // Cleared once, so that its storage is there before the first drawing, as the game's own picture's is.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();

    std::size_t mostQuads = 0;
    for (const Picture& picture : mPictures) mostQuads = std::max(mostQuads, picture.quads.size());
    std::vector<GLuint> indices;
    for (GLuint corner = 0; corner < 4 * mostQuads; corner += 4) {
        indices.insert(indices.end(), {corner, corner + 1, corner + 2, corner + 1, corner + 3, corner + 2});
    }
    glGenVertexArrays(1, &mVertexArray);
    glBindVertexArray(mVertexArray);
    glGenBuffers(2, mBuffers);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBuffers[0]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffers[1]);
    glEnableVertexAttribArray(Shaders::kPlace);
    glVertexAttribPointer(Shaders::kPlace, 4, GL_FLOAT, GL_FALSE, sizeof(DrawList::Vertex), nullptr);
    glEnableVertexAttribArray(Shaders::kColor);
    glVertexAttribPointer(Shaders::kColor, 4, GL_FLOAT, GL_FALSE, sizeof(DrawList::Vertex),
                          bufferOffset(offsetof(DrawList::Vertex, red)));
}

HandMadeFrames::Program& HandMadeFrames::programFor(const Shaders::Features& features, const Picture& picture) {
    Program& wanted = mPrograms[features.textured + 2 * features.colorMatrix + 4 * features.blur];
    if (wanted.handle) return wanted;
    // The game's own program: one linked anew costs the driver several times the game's on every draw call (0.6 ms a
    // picture of the hub's 17 calls, on the main thread), so that the floor would come out dearer than the game.
    const GLuint handle = Renderer::shared().program(features);
    wanted = {handle, glGetUniformLocation(handle, "colorFactors"), glGetUniformLocation(handle, "colorOffsets"),
              glGetUniformLocation(handle, "blur")};
    // It is given what the renderer gives it for a picture of this size, the right way up.
    glGetUniformfv(handle, glGetUniformLocation(handle, "projection"), wanted.gameProjection.data());
    glUseProgram(handle);
    glUniform4f(glGetUniformLocation(handle, "projection"), 2.f / picture.width, 2.f / picture.height, -1, -1);
    return wanted;
}

void HandMadeFrames::drawNext() {
    const Picture& picture = mPictures[mNext];
    mNext = (mNext + 1) % mPictures.size();

    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glBindVertexArray(mVertexArray);
    glViewport(0, 0, picture.width, picture.height);
    if (picture.cleared) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glEnable(GL_SCISSOR_TEST);
    glBufferData(GL_ARRAY_BUFFER, std::span(picture.quads).size_bytes(), picture.quads.data(), GL_STREAM_DRAW);

    // Only what changes from one call to the next is set.
    GLuint program = 0, texture = ~0u;
    const Call* last = nullptr;
    for (const Call& call : picture.calls) {
        if (!call.reaches) continue;
        const Program& wanted = programFor(call.features, picture);
        if (std::exchange(program, wanted.handle) != wanted.handle) glUseProgram(wanted.handle);
        if (call.features.blur) glUniform3f(wanted.blur, call.blur.reachX, call.blur.reachY, call.blur.strength);
        if (call.features.colorMatrix) {
            glUniformMatrix4fv(wanted.colorFactors, 1, GL_TRUE, call.colorFactors.data());
            glUniform4fv(wanted.colorOffsets, 1, call.colorOffsets.data());
        }
        const GLuint page = call.pageState ? mStateTextures[*call.pageState] : 0;
        if (std::exchange(texture, page) != page) glBindTexture(GL_TEXTURE_2D, page);
        if (!last || call.source != last->source || call.destination != last->destination)
            glBlendFunc(toGl(call.source), toGl(call.destination));
        if (!last || call.clip != last->clip) {
            glScissor(static_cast<GLint>(call.clip.x), static_cast<GLint>(call.clip.y),
                      static_cast<GLsizei>(call.clip.width), static_cast<GLsizei>(call.clip.height));
        }
        last = &call;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.quads * 6), GL_UNSIGNED_INT,
                       bufferOffset(call.firstQuad * 6 * sizeof(GLuint)));
    }
    glFinish();
}

std::optional<std::size_t> HandMadeFrames::firstUnlikePicture() {
    std::optional<std::size_t> unlike;
    mNext = 0;
    for (std::size_t picture = 0; picture < mPictures.size(); ++picture) {
        drawNext();
        const Picture& drawn = mPictures[picture];
        if (!unlike && boundPixels(drawn.width, drawn.height) != drawn.drawnPixels) unlike = picture;
    }
    return unlike;
}

std::vector<PictureCount> HandMadeFrames::eachPicture() const {
    std::vector<PictureCount> counts;
    for (const Picture& picture : mPictures) counts.push_back(picture.count);
    return counts;
}

PictureCount HandMadeFrames::perPicture() const {
    PictureCount sum;
    for (const Picture& picture : mPictures) {
        sum.drawCalls += picture.count.drawCalls;
        sum.quads += picture.count.quads;
    }
    const auto pictures = static_cast<double>(std::max<std::size_t>(mPictures.size(), 1));
    return {sum.drawCalls / pictures, sum.quads / pictures};
}

double HandMadeFrames::pagesDrawnAnew() const {
    int pages = 0;
    for (std::size_t picture = 1; picture < mPictures.size(); ++picture) pages += mPictures[picture].pagesAnew;
    return mPictures.size() > 1 ? pages / static_cast<double>(mPictures.size() - 1) : 0;
}
