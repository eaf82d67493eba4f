#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/render/bitmap.h"
#include "platform/render/gl_textures.h"
#include "platform/render/renderer.h"

// The programs that draw the batches, and making them ready before the first picture that needs one.

namespace {

constexpr int kIndicesPerQuad = 6;
/// The side of what a program made ready ahead draws into and samples.
constexpr int kApartSide = 4;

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

/// The blends that pictures draw with most: normal, replacing what is behind, and adding.
constexpr GLenum kBlends[][2] = {{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, {GL_ONE, GL_ZERO}, {GL_ONE, GL_ONE}};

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
    std::size_t slot = 0;
    const auto waiting = [this](std::size_t at) { return isUsed(at) && !mPrograms[at].handle; };
    while (slot < mPrograms.size() && !waiting(slot)) ++slot;
    if (slot < mPrograms.size()) drawApart(programFor(featuresOf(slot)), featuresOf(slot));
    while (slot < mPrograms.size() && !waiting(slot)) ++slot;
    if (slot < mPrograms.size() || !mApartTarget) return slot < mPrograms.size();

    if (mAttached == mApartTarget) mAttached = 0;
    for (unsigned* texture : {&mApartTarget, &mApartPage}) {
        std::erase(mTextures, *texture);
        glDeleteTextures(1, texture);
        *texture = 0;
    }
    return false;
}

void Renderer::drawApart(Program& program, const Shaders::Features& features) {
    if (!mApartTarget) {
        mApartTarget = mTextures.emplace_back(GlTextures::make(kApartSide, kApartSide));
        // Sampled as a page of the game's pictures is, whose bytes are a bitmap's.
        mApartPage = mTextures.emplace_back(GlTextures::make(kApartSide, kApartSide));
        GlTextures::upload(Bitmap(kApartSide, kApartSide, 0xFFFFFFFF));
    }
    aimAt(mApartTarget);
    if (!std::exchange(mDrawnSinceHandOver, true)) waitForRasteriser();
    glViewport(0, 0, kApartSide, kApartSide);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kApartSide, kApartSide);
    uploadIndices(1);

    constexpr float kSide = kApartSide;
    const DrawList::Corners quad{{{0, 0, 0, 0, 1, 1, 1, 1},
                                  {kSide, 0, 1, 0, 1, 1, 1, 1},
                                  {0, kSide, 0, 1, 1, 1, 1, 1},
                                  {kSide, kSide, 1, 1, 1, 1, 1, 1}}};
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad.data(), GL_STREAM_DRAW);

    glUseProgram(program.handle);
    program.projected = {2.f / kSide, 2.f / kSide, -1, -1};
    glUniform4fv(program.projection, 1, program.projected.data());
    glBindTexture(GL_TEXTURE_2D, features.textured ? mApartPage : 0);
    for (const auto& [source, destination] : kBlends) {
        glBlendFunc(source, destination);
        glDrawElements(GL_TRIANGLES, kIndicesPerQuad, GL_UNSIGNED_INT, nullptr);
    }
}
