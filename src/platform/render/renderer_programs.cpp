#include <GLES3/gl3.h>

#include <algorithm>
#include <span>

#include "platform/render/bitmap.h"
#include "platform/render/gl_textures.h"
#include "platform/render/renderer.h"

// The programs that draw the batches, and making them ready before the first picture that needs one.

namespace {

constexpr int kIndicesPerQuad = 6;
/// The kinds of page that a batch samples, for each of which the driver makes a program's draw anew: pages of the
/// game's pictures, whose bytes are a bitmap's, of sides that are powers of two or not (most are not), and pages that
/// the renderer draws (halos, snapshots, kept pictures).
struct ApartPage {
    int width;
    int height;
    bool drawn;
};
constexpr ApartPage kApartPages[] = {{3, 3, false}, {4, 3, false}, {4, 4, false}, {3, 3, true}};
constexpr std::size_t kDrawnPage = 3;
/// What they draw into.
constexpr int kApartTargetSide = 3;

std::size_t slotOf(const Shaders::Features& features) {
    return features.textured + 2 * features.colorMatrix + 4 * features.blur;
}

Shaders::Features featuresOf(std::size_t slot) {
    return {(slot & 1) != 0, (slot & 2) != 0, (slot & 4) != 0};
}

/// A blur smears a page's silhouette, so that no batch blurs without a page.
bool isUsed(std::size_t slot) {
    const Shaders::Features features = featuresOf(slot);
    return features.textured || !features.blur;
}

/// What a program samples: a blur smears only silhouettes that the renderer drew.
std::span<const ApartPage> pagesOf(const Shaders::Features& features) {
    if (!features.textured) return {};
    return features.blur ? std::span(kApartPages).subspan(kDrawnPage, 1) : std::span(kApartPages);
}

/// The blends that pictures draw with most: normal, replacing what is behind (a backdrop), and adding (effects).
constexpr GLenum kBlends[][2] = {{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, {GL_ONE, GL_ZERO}, {GL_ONE, GL_ONE}};

/// Those that a program draws with: each draw made ready holds the driver's code for it for good, and only a page
/// drawn as it is takes the other two.
std::span<const GLenum[2]> blendsOf(const Shaders::Features& features) {
    const bool plainPage = features.textured && !features.colorMatrix && !features.blur;
    return std::span(kBlends).first(plainPage ? std::size(kBlends) : 1);
}

}  // namespace

Renderer::Program& Renderer::programFor(const Shaders::Features& features) {
    Program& program = mPrograms[slotOf(features)];
    if (!program.handle) {
        const GLuint handle = Shaders::link(features);
        program = {handle, glGetUniformLocation(handle, "projection"), glGetUniformLocation(handle, "colorFactors"),
                   glGetUniformLocation(handle, "colorOffsets"), glGetUniformLocation(handle, "blur")};
    }
    return program;
}

bool Renderer::prepareNextProgram() {
    const CardContext::Turn turn;
    // The ways of drawing, one made ready at each call: each program with each kind of page that it may sample.
    std::size_t way = 0;
    for (std::size_t slot = 0; slot < mPrograms.size(); ++slot) {
        if (!isUsed(slot)) continue;
        const Shaders::Features features = featuresOf(slot);
        const std::span<const ApartPage> pages = pagesOf(features);
        const std::size_t ways = std::max<std::size_t>(pages.size(), 1);
        if (way + ways <= mWaysPrepared) {
            way += ways;
            continue;
        }
        drawApart(features,
                  pages.empty() ? SIZE_MAX : static_cast<std::size_t>(&pages[mWaysPrepared - way] - kApartPages));
        ++mWaysPrepared;
        return true;
    }
    if (!mApartTextures[0]) return false;
    if (mAttached == mApartTextures[0]) mAttached = 0;
    for (unsigned& texture : mApartTextures) {
        std::erase(mTextures, texture);
        glDeleteTextures(1, &texture);
        texture = 0;
    }
    return false;
}

void Renderer::drawApart(const Shaders::Features& features, std::size_t page) {
    Program& program = programFor(features);
    unsigned& target = mApartTextures[0];
    if (!target) {
        target = mTextures.emplace_back(GlTextures::make(kApartTargetSide, kApartTargetSide));
        for (std::size_t i = 0; i < std::size(kApartPages); ++i) {
            const ApartPage& kind = kApartPages[i];
            const Bitmap white(kind.width, kind.height, 0xFFFFFFFF);
            mApartTextures[i + 1] = mTextures.emplace_back(GlTextures::make(kind.width, kind.height));
            if (kind.drawn) {
                GlTextures::uploadRows(white, 0, kind.height);
            } else {
                GlTextures::upload(white);
            }
        }
    }
    aimAt(target);
    if (!std::exchange(mDrawnSinceHandOver, true)) waitForRasteriser();
    glViewport(0, 0, kApartTargetSide, kApartTargetSide);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kApartTargetSide, kApartTargetSide);
    uploadIndices(1);

    constexpr float kSide = kApartTargetSide;
    const DrawList::Corners quad{{{0, 0, 0, 0, 1, 1, 1, 1},
                                  {kSide, 0, 1, 0, 1, 1, 1, 1},
                                  {0, kSide, 0, 1, 1, 1, 1, 1},
                                  {kSide, kSide, 1, 1, 1, 1, 1, 1}}};
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad.data(), GL_STREAM_DRAW);

    glUseProgram(program.handle);
    program.projected = {2.f / kSide, 2.f / kSide, -1, -1};
    glUniform4fv(program.projection, 1, program.projected.data());
    glBindTexture(GL_TEXTURE_2D, page < std::size(kApartPages) ? mApartTextures[page + 1] : 0);
    for (const auto& [source, destination] : blendsOf(features)) {
        glBlendFunc(source, destination);
        glDrawElements(GL_TRIANGLES, kIndicesPerQuad, GL_UNSIGNED_INT, nullptr);
    }
}
