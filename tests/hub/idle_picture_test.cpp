#include "platform/render/painter.h"
#include "platform/render/renderer.h"
#include "platform/scene/stage.h"
#include "support/journey.h"
#include "support/pictures.h"

namespace {

/// What the host records for a window as large as the stage.
void record(Stage& stage, DrawList& list) {
    DisplayObject::layOutAll();
    list.reset(static_cast<int>(stage.size().width), static_cast<int>(stage.size().height));
    Painter painter(list, {});
    if (painter.clip({0, 0, stage.size().width, stage.size().height})) painter.drawChild(stage);
}

}  // namespace

TEST(Hub, AtRestItDrawsAgainOnlyWhatMovesAndShowsWhatAWholePictureWould) {
    // The guide's hand points at the arena, the crystal bobs and the pool shimmers.
    Journey game{Player::veteran, {.guided = true}};
    Stage& stage = *game.host().stage();
    Renderer& renderer = Renderer::shared();
    KeptPicture kept(KeptPicture::Kind::copied);
    Damage measured;
    DrawList list;
    record(stage, list);
    renderer.drawKept(list, kept);
    measured.take(list);

    constexpr int kFrames = 120;
    double drawnShare = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        game.host().step();
        record(stage, list);
        renderer.drawKept(list, kept);
        double drawn = 0;
        for (const Rect& area : measured.take(list)) drawn += area.width * area.height;
        drawnShare += drawn / (stage.size().width * stage.size().height) / kFrames;
        if (frame % 20 == 19) {
            KeptPicture whole(KeptPicture::Kind::copied);
            renderer.drawKept(list, whole);
            EXPECT_EQ(pixelDifferences(renderer.read(kept), renderer.read(whole)), "") << "frame " << frame;
        }
    }
    // About a tenth of the stage, for the hand and the crystal.
    EXPECT_GT(drawnShare, 0.01);
    EXPECT_LT(drawnShare, 0.2);
}
