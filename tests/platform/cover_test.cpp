#include <functional>

#include "platform/render/draw_list.h"
#include "platform/scene_fixture.h"
#include "support/pictures.h"

namespace {

using CutOuts = SceneTest;

/// A stage of a red ground, a layer holding an opaque blue picture declared to cover what lies beneath it, and a small
/// green mark above it.
class Covers : public SceneTest {
protected:
    Covers() {
        ground = stage->add<Quad>(100, 100, 0xFF0000);
        layer = stage->add<Container>();
        layer->addChild(cover);
        cover->setCoversBeneath(true);
        stage->add(make<Quad>(10, 10, 0x00FF00), {45, 45});
    }

    std::size_t quadsRecorded() {
        DrawList list;
        host.recordPicture(list);
        std::size_t quads = 0;
        for (const DrawList::Batch& batch : list.batches()) quads += batch.quads.size();
        return quads;
    }

public:
    Quad* ground = nullptr;
    Container* layer = nullptr;
    Ref<Image> cover = make<Image>(plainTexture(100, 100, 0x0000FF));
};

TEST_F(Covers, WhatLiesUnderAWholeOpaqueCoverGoesUndrawnAndThePictureStaysTheSame) {
    struct Case {
        const char* what;
        std::function<void(Covers&)> change;
        bool covers;
    };
    const Case cases[] = {
        {"standing whole", [](Covers&) {}, true},
        {"larger than the stage and moved",
         [](Covers& at) {
             at.cover->setScale(1.5);
             at.cover->setX(-20);
         },
         true},
        {"drawn over what is behind", [](Covers& at) { at.layer->setBlend(Blend::none()); }, true},
        {"not declared", [](Covers& at) { at.cover->setCoversBeneath(false); }, false},
        {"growing in", [](Covers& at) { at.cover->setScale(0.9); }, false},
        {"a pixel aside", [](Covers& at) { at.cover->setX(1); }, false},
        {"turned",
         [](Covers& at) {
             at.cover->setScale(2);
             at.cover->setRotation(0.1);
         },
         false},
        {"fading by its layer", [](Covers& at) { at.layer->setAlpha(0.99); }, false},
        {"hidden", [](Covers& at) { at.cover->setVisible(false); }, false},
        {"cut by its layer",
         [](Covers& at) {
             at.layer->setClipRect(Rect{0, 0, 100, 90});
         },
         false},
        {"added onto what is behind", [](Covers& at) { at.layer->setBlend(Blend::add()); }, false},
        {"off the stage", [](Covers& at) { at.cover->removeFromParent(); }, false},
    };
    for (const Case& each : cases) {
        each.change(*this);
        const Bitmap shown = host.capture();
        const std::size_t quads = quadsRecorded();
        // Drawn regardless, the ground changes no pixel.
        const bool declared = cover->coversBeneath();
        cover->setCoversBeneath(false);
        const Bitmap drawnWhole = host.capture();
        EXPECT_EQ(quads, quadsRecorded() - (each.covers ? 1 : 0)) << each.what;
        ASSERT_EQ(shown.width(), drawnWhole.width());
        for (int y = 0; y < shown.height(); ++y) {
            ASSERT_TRUE(std::equal(shown.row(y), shown.row(y) + shown.width(), drawnWhole.row(y)))
                << each.what << ", row " << y;
        }
        cover->setCoversBeneath(declared);
        // Back to the whole cover for the next case.
        if (!cover->parent()) layer->addChild(cover);
        cover->setPosition(0, 0);
        cover->setScale(1);
        cover->setRotation(0);
        cover->setVisible(true);
        cover->setCoversBeneath(true);
        layer->setBlend({});
        layer->setAlpha(1);
        layer->setClipRect(std::nullopt);
    }
}

TEST_F(Covers, TheLastCoverDrawnHidesTheOthersAndWhatEachLeavesShown) {
    Container* above = stage->add<Container>();
    Image* second = above->add<Image>(plainTexture(100, 100, 0xFFFF00));
    above->add(make<Quad>(10, 10, 0x00FFFF), {0, 0});
    second->setCoversBeneath(true);
    // The second cover's own mark stays; the red ground, the blue cover and the green mark under it go.
    EXPECT_EQ(quadsRecorded(), 2u);
    EXPECT_EQ(shownAt(50, 50), 0xFFFF00u);
    EXPECT_EQ(shownAt(5, 5), 0x00FFFFu);
    // A cover that takes the stage again is drawn again, and so are the layers above the one that covers now.
    second->setAlpha(0.5);
    EXPECT_EQ(quadsRecorded(), 4u);
    EXPECT_THAT(shownAt(50, 50), LooksLike(0x80FF00u));
}

TEST_F(CutOuts, ACutOutImageLeavesUndrawnOnlyWhatTheOpaquePictureOverItHidesAndOnlyWhileItIsNotFaded) {
    Bitmap pattern(60, 60, 0xFF000000);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) pattern.row(y)[x] = 0xFF000000 | (x * 4 << 16) | (y * 4 << 8) | (x ^ y);
    }
    Container* group = stage->add(make<Container>(), {10, 10});
    CutOutImage* under = group->add<CutOutImage>(Texture::fromBitmap(pattern));
    group->add(make<Quad>(30, 20, 0x0000FF), {20, 25});
    const auto quads = [&] {
        DrawList list;
        host.recordPicture(list);
        std::size_t count = 0;
        for (const DrawList::Batch& batch : list.batches()) count += batch.quads.size();
        return count;
    };
    const Bitmap whole = host.capture();
    for (const double alpha : {1.0, 0.5}) {
        group->setAlpha(alpha);
        under->setCutOut({});
        const Bitmap drawnWhole = host.capture();
        under->setCutOut({22, 27, 26, 16});
        // Four bands around the cut, each with its own part of the picture; faded, the image is drawn whole.
        EXPECT_EQ(quads(), alpha == 1 ? 5u : 2u) << alpha;
        EXPECT_EQ(pixelDifferences(host.capture(), drawnWhole), "") << alpha;
    }
    group->setAlpha(1);
    EXPECT_EQ(pixelDifferences(host.capture(), whole), "");
}

}  // namespace
