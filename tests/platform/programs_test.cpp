/*
 * Draws one scene twice, first with shader programs made as they are needed, then on a new host
 * after prepareNextProgram() has made them ahead. The two captures must match pixel for pixel, and
 * the number of live programs must not change while the second is drawn.
 */
#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/render/filter.h"
#include "platform/render/renderer.h"
#include "platform/scene/quad.h"
#include "platform/scene_fixture.h"

namespace {

/// Plain colour, a page, a colour filter and a glow's blur, each of the three common blends among them.
void addEveryKindOfBatch(Stage& stage) {
    stage.add<Quad>(100, 100, 0x202060);
    const auto page = [](Color color) { return Texture::fromBitmap(Bitmap(10, 10, 0xC0000000 | color)); };
    stage.add(make<Image>(page(0x804020)), {5, 5})->setBlend(Blend::add());
    stage.add(make<Image>(page(0x30A050)), {20, 5})->setFilter(Filter::grey());
    stage.add(make<Image>(page(0x1060F0)), {35, 5})->setBlend(Blend::none());
    stage.add(make<Quad>(20, 20, 0x0000FF), {40, 40})->setFilter(Filter::glow(0xFF0000, 1, 6));
}

int livePrograms() {
    int live = 0;
    // glIsProgram gives 1 for a live program and 0 otherwise, so the sum is a count. It needs a
    // current context and sees names below 256 only.
    for (GLuint name = 1; name < 256; ++name) live += glIsProgram(name);
    return live;
}

TEST(Programs, MadeReadyAheadDrawTheSamePicturesAndNoneIsLinkedAtItsFirstUse) {
    Bitmap linkedAtFirstUse;
    {
        // The inner block ends this host before the second is made.
        Host host({.stageSize = {100, 100}, .offscreen = true});
        addEveryKindOfBatch(*host.stage());
        linkedAtFirstUse = host.capture();
    }

    Host host({.stageSize = {100, 100}, .offscreen = true});
    Renderer& renderer = Renderer::shared();
    const std::size_t textures = Renderer::textureCount();
    // The body is empty because the call itself does the work and returns false once nothing is
    // left to prepare.
    while (renderer.prepareNextProgram()) {
    }
    EXPECT_FALSE(renderer.prepareNextProgram());
    EXPECT_EQ(Renderer::textureCount(), textures) << "what they drew apart is let go";

    // Counted after the preparing and before the scene is drawn, so a program linked during the
    // capture would raise the later count.
    const int ready = livePrograms();
    addEveryKindOfBatch(*host.stage());
    const Bitmap drawn = host.capture();
    EXPECT_EQ(livePrograms(), ready);
    ASSERT_EQ(drawn.height(), linkedAtFirstUse.height());
    const std::uint32_t* end = drawn.row(drawn.height());
    // row(height) serves as the end, one past the last pixel. std::mismatch is given no end for
    // the second picture, which is why the heights are asserted first.
    const std::uint32_t* unlike = std::mismatch(drawn.row(0), end, linkedAtFirstUse.row(0)).first;
    EXPECT_EQ(unlike, end) << "the first unlike pixel is the " << unlike - drawn.row(0) << "th";
}

}  // namespace
