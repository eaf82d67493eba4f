// What the scene graph costs: the same moving sprites through it, and in one hand-made draw call.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "platform/host/host.h"
#include "platform/render/shaders.h"
#include "platform/scene/image.h"

namespace {

// Times two ways of drawing the same 2000 moving sprites, through the scene's images and through
// one indexed draw call. Both take their places from `placeOf` and their picture from
// `spritePixels`, so only the way of drawing differs. Each draws once before its timed loop, and
// ends each timed frame with `glFinish`.
constexpr int kSprites = 2000;
constexpr int kSide = 32;
constexpr int kWidth = 640;
constexpr int kHeight = 960;
const Host::Options kOffScreen{.stageSize = {kWidth, kHeight}, .offscreen = true};

// The remainder keeps a whole sprite on the stage: x runs from 0.5 to 607.5, so its right edge
// stops at 639.5. Sprite 20 at frame 1 gives 741 % 608 + 0.5 = 133.5 and 1822 % 928 + 0.5 = 894.5.
Point placeOf(int sprite, int frame) {
    return {(sprite * 37 + frame) % (kWidth - kSide) + 0.5, (sprite * 91 + frame * 2) % (kHeight - kSide) + 0.5};
}

Bitmap spritePixels() {
    return {kSide, kSide, 0xC0806040};
}

void sprites_scene(benchmark::State& state) {
    Host host(kOffScreen);
    const Texture texture = Texture::fromBitmap(spritePixels());
    std::vector<Image*> sprites;
    for (int i = 0; i < kSprites; ++i) sprites.push_back(host.stage()->add<Image>(texture));
    host.capture();

    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kSprites; ++i) sprites[i]->setPosition(placeOf(i, frame));
        host.step();
        host.render();
        // Waits until the drawing is done; without it the loop could time little more than the
        // handing over of commands.
        glFinish();
    }
}

/// Uses the host only for its context and its target, which stay current after a picture.
void sprites_raw_gl(benchmark::State& state) {
    Host host(kOffScreen);
    host.render();

    const GLuint program = Shaders::link({.textured = true});
    glUseProgram(program);
    glUniform4f(glGetUniformLocation(program, "projection"), 2.f / kWidth, 2.f / kHeight, -1, -1);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // A scissor box left on would clip the clear as well as the sprites.
    glDisable(GL_SCISSOR_TEST);

    GLuint texture, vertexArray, buffers[2];
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, spritePixels().data());
    // The default filter reads mipmaps, and with only level 0 uploaded the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    std::vector<GLushort> indices;
    for (int i = 0; i < kSprites; ++i) {
        // Two triangles share corners 1 and 2; sprite 1 gives 4, 5, 6, 5, 7, 6. The highest index,
        // 7999, fits `GLushort`.
        for (const int corner : {0, 1, 2, 1, 3, 2}) indices.push_back(i * 4 + corner);
    }
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(2, buffers);
    // The vertex array records this binding, so it must be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLushort), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    glEnableVertexAttribArray(Shaders::kPlace);
    glVertexAttribPointer(Shaders::kPlace, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    // No array is enabled for the colour, so this one value serves every vertex.
    glVertexAttrib4f(Shaders::kColor, 1, 1, 1, 1);

    std::vector<std::array<float, 16>> quads(kSprites);
    int frame = 0;
    const auto drawFrame = [&] {
        ++frame;
        for (int i = 0; i < kSprites; ++i) {
            const Point place = placeOf(i, frame);
            const auto x = static_cast<float>(place.x), y = static_cast<float>(place.y);
            quads[i] = {x, y, 0, 0, x + kSide, y, 1, 0, x, y + kSide, 0, 1, x + kSide, y + kSide, 1, 1};
        }
        glClear(GL_COLOR_BUFFER_BIT);
        glBufferData(GL_ARRAY_BUFFER, quads.size() * sizeof quads[0], quads.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    };
    drawFrame();
    for (auto _ : state) drawFrame();

    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
}

// Real time counts the waiting in `glFinish`, which CPU time would miss.
BENCHMARK(sprites_scene)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(sprites_raw_gl)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
