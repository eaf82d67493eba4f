#include <gmock/gmock.h>

#include "core/strings.h"
#include "platform/render/damage.h"
#include "platform/render/filter.h"
#include "platform/render/painter.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_page.h"
#include "platform/scene/quad.h"
#include "platform/scene_fixture.h"
#include "platform/text/text_field.h"
#include "support/pictures.h"

using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

namespace {

constexpr Rect kWhole{0, 0, 100, 100};

/// One quad of a picture, upright unless turned.
struct Piece {
    Rect area;
    float alpha = 1;
    TexturePage* page = nullptr;
    /// The scissor of a quad that a clip cuts but could not crop, being turned; the whole target otherwise.
    Rect clip = kWhole;
};

DrawList drawn(const std::vector<Piece>& pieces, int width = 100, int height = 100) {
    DrawList list;
    list.reset(width, height);
    for (const Piece& piece : pieces) {
        const Rect& area = piece.area;
        const auto corner = [&](double x, double y) {
            return DrawList::Vertex{static_cast<float>(x), static_cast<float>(y), 0, 0, 1, 1, 1, piece.alpha};
        };
        DrawList::Corners quad{corner(area.x, area.y), corner(area.right(), area.y), corner(area.x, area.bottom()),
                               corner(area.right(), area.bottom())};
        const DrawList::Style style{piece.page, Blend::Factor::one, Blend::Factor::oneMinusSourceAlpha, -1,
                                    {},         piece.clip};
        list.add(style, quad,
                 {static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.right()),
                  static_cast<float>(area.bottom())});
    }
    return list;
}

std::vector<Rect> between(const std::vector<Piece>& before, const std::vector<Piece>& after) {
    Damage damage;
    damage.take(drawn(before));
    return damage.take(drawn(after));
}

double areaOf(const std::vector<Rect>& areas) {
    double sum = 0;
    for (const Rect& each : areas) sum += each.width * each.height;
    return sum;
}

TEST(Damage, OnlyWhatChangedIsSpoiltOnWholePixels) {
    const Piece ground{kWhole};
    const Piece box{{10, 10, 5, 5}};
    const Piece far{{80, 80, 4, 4}};
    struct Case {
        const char* what;
        std::vector<Piece> before;
        std::vector<Piece> after;
        std::vector<Rect> spoilt;
    };
    const Case cases[] = {
        {"nothing changed", {ground, box}, {ground, box}, {}},
        {"moved: where it was and where it is", {ground, box}, {ground, {{12, 10, 5, 5}}}, {{10, 10, 7, 5}}},
        {"between pixels: every pixel it may touch",
         {ground, {{10.5, 10.25, 5, 5}}},
         {ground, {{10.5, 10.25, 5, 5}, 0.5}},
         {{10, 10, 6, 6}}},
        {"faded", {ground, box}, {ground, {box.area, 0.5}}, {{10, 10, 5, 5}}},
        {"added on top", {ground}, {ground, box}, {{10, 10, 5, 5}}},
        {"taken from between others", {ground, box, far}, {ground, far}, {{10, 10, 5, 5}}},
        {"two apart stay apart",
         {ground, box, far},
         {ground, {box.area, 0.5}, {far.area, 0.5}},
         {{10, 10, 5, 5}, {80, 80, 4, 4}}},
        {"touching ones are joined",
         {ground, box, {{15, 10, 5, 5}}},
         {ground, {box.area, 0.5}, {{15, 10, 5, 5}, 0.5}},
         {{10, 10, 10, 5}}},
        {"a cut quad only within its scissor",
         {ground, {{0, 0, 50, 50}, 1, nullptr, {10, 10, 5, 5}}},
         {ground, {{0, 0, 50, 50}, 0.5, nullptr, {10, 10, 5, 5}}},
         {{10, 10, 5, 5}}},
        {"no further than the target",
         {ground, {{90, 90, 30, 30}}},
         {ground, {{90, 90, 30, 30}, 0.5}},
         {{90, 90, 10, 10}}},
        {"most of it: all of it, in one pass", {ground, {{0, 0, 80, 80}}}, {ground, {{0, 0, 80, 80}, 0.5}}, {kWhole}},
    };
    for (const Case& each : cases) {
        EXPECT_THAT(between(each.before, each.after), UnorderedElementsAreArray(each.spoilt)) << each.what;
    }
}

TEST(Damage, APageWhosePixelsChangeSpoilsEveryQuadDrawnFromIt) {
    TexturePage labels(Bitmap(32, 32, 0xFFFFFFFF));
    TexturePage other(Bitmap(32, 32, 0xFFFFFFFF));
    const std::vector<Piece> picture{{kWhole, 1, &other}, {{10, 10, 8, 4}, 1, &labels}, {{60, 30, 8, 4}, 1, &labels}};
    Damage damage;
    damage.take(drawn(picture));
    EXPECT_THAT(damage.take(drawn(picture)), IsEmpty());
    labels.paste(Bitmap(4, 4, 0xFF0000FF), 0, 0);
    EXPECT_THAT(damage.take(drawn(picture)),
                UnorderedElementsAreArray(std::vector<Rect>{{10, 10, 8, 4}, {60, 30, 8, 4}}));
    EXPECT_THAT(damage.take(drawn(picture)), IsEmpty());
}

TEST(Damage, ANewTargetOrOneForgottenIsDrawnWhole) {
    const std::vector<Piece> picture{{kWhole}, {{10, 10, 5, 5}}};
    Damage damage;
    EXPECT_THAT(damage.take(drawn(picture)), UnorderedElementsAreArray({kWhole}));
    EXPECT_THAT(damage.take(drawn(picture, 100, 120)), UnorderedElementsAreArray({Rect{0, 0, 100, 120}}));
    damage.forget();
    EXPECT_THAT(damage.take(drawn(picture, 100, 120)), UnorderedElementsAreArray({Rect{0, 0, 100, 120}}));
    EXPECT_THAT(damage.take(drawn(picture, 100, 120)), IsEmpty());
}

TEST(Damage, ManyScatteredChangesAreJoinedIntoAFewAreasThatHoldThemAll) {
    std::vector<Piece> before{{kWhole}};
    std::vector<Piece> after{{kWhole}};
    std::vector<Rect> changed;
    for (int i = 0; i < 9; ++i) {
        const Rect spot{static_cast<double>(i % 3 * 30), static_cast<double>(i / 3 * 30), 3, 3};
        before.push_back({spot});
        after.push_back({spot, 0.5});
        changed.push_back(spot);
    }
    const std::vector<Rect> spoilt = between(before, after);
    EXPECT_LE(spoilt.size(), 4u);
    EXPECT_LT(areaOf(spoilt), 0.6 * kWhole.width * kWhole.height);
    for (const Rect& spot : changed) {
        EXPECT_TRUE(std::ranges::any_of(spoilt, [&](const Rect& area) { return area.intersected(spot) == spot; }))
            << spot.x << "," << spot.y;
    }
}

using KeptPictures = SceneTest;

Bitmap opaque(Bitmap pixels) {
    for (std::uint32_t *pixel = pixels.row(0), *end = pixels.row(pixels.height()); pixel != end; ++pixel)
        *pixel |= 0xFF000000;
    return pixels;
}

void recordStage(Stage& stage, DrawList& list) {
    DisplayObject::layOutAll();
    list.reset(100, 100);
    Painter painter(list, {});
    if (painter.clip({0, 0, 100, 100})) painter.drawChild(stage);
}

/// Draws again only where `list` changed into `kept`, gives `shown` those areas as a window would be given them, and
/// compares both with the same list drawn whole. Returns how many areas were drawn.
std::size_t drawAreasAndCompare(const DrawList& list, KeptPicture& kept, Bitmap& shown, KeptPicture::Kind kind,
                                const std::string& where, bool windowShowsNoFourthByte = false) {
    Renderer& renderer = Renderer::shared();
    const std::span<const Rect> areas = renderer.drawKeptAreas(list, kept);
    for (const Rect& area : areas) renderer.readArea(kept, area, shown.data(), shown.width() * 4);
    const std::size_t drawn = areas.size();
    KeptPicture whole(kind);
    renderer.drawKept(list, whole);
    const Bitmap expected = renderer.read(whole);
    EXPECT_EQ(pixelDifferences(renderer.read(kept), expected), "") << where;
    EXPECT_EQ(pixelDifferences(windowShowsNoFourthByte ? opaque(shown) : shown, expected), "")
        << where << ", the areas copied";
    return drawn;
}

/// A picture whose every pixel differs from its neighbours, so that a pixel drawn a place off shows.
Texture patterned(int width, int height) {
    Bitmap pixels(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels.row(y)[x] = 0xFF000000 | (x * 37 & 255) << 16 | (y * 53 & 255) << 8 | (x * y & 255);
    }
    return Texture::fromBitmap(pixels);
}

TEST_F(KeptPictures, WhatIsDrawnAgainOnlyWhereItChangedIsThePictureDrawnWhole) {
    // The backdrop replaces what lies behind it, so that the areas within it are not cleared; above it they are.
    stage->add(make<Image>(patterned(100, 90)), {0, 10})->setBlend(Blend::none());
    Quad* sliding = stage->add(make<Quad>(7, 5, 0xFF8000, 0.7), {3, 60});
    Container* window = stage->add(make<Container>(), {50, 10});
    window->setClipRect(Rect{0, 0, 40, 40});
    Image* turning = window->add(make<Image>(patterned(30, 12)), {20, 20});
    turning->setPivot(15, 6);
    Image* shining = stage->add(make<Image>(plainTexture(10, 10, 0x40A0FF)), {10, 10});
    shining->setBlend(Blend::add());
    auto* label = stage->add<TextField>(60, 20, "0", "", 12, 0xFFFFFF);
    label->setPosition(30, 75);
    Image* glowing = stage->add(make<Image>(plainTexture(8, 8, 0xFFFFFF)), {80, 50});
    const Ref<Quad> comingAndGoing = make<Quad>(12, 12, 0x00FF00);

    const auto change = [&](int frame) {
        sliding->setX(3 + frame * 1.7);
        turning->setRotation(frame * 0.13);
        shining->setAlpha(0.3 + frame % 5 * 0.15);
        label->setText(std::to_string(frame * 7));
        glowing->setFilter(frame % 2 ? Filter::glow(0xFF0000, 1, 3) : nullptr);
        sliding->setFilter(frame % 3 ? nullptr : Filter::grey());
        if (frame % 4 == 1) stage->addChildAt(comingAndGoing.get(), 1);
        if (frame % 4 == 3) comingAndGoing->removeFromParent();
    };
    const auto record = [this](DrawList& list) { recordStage(*stage, list); };

    for (const KeptPicture::Kind kind :
         {KeptPicture::Kind::plain, KeptPicture::Kind::window, KeptPicture::Kind::copied}) {
        KeptPicture kept(kind);
        // What a window shows that is given only the changed areas, each time: it holds what it had before. Over
        // enough frames for the backdrop, which stays the same, to be drawn apart and copied under the areas.
        Bitmap shown(100, 100);
        DrawList list;
        for (int frame = 0; frame < 48; ++frame) {
            // Every third frame nothing moves.
            const bool moves = frame % 3 != 2;
            if (moves) change(frame);
            record(list);
            // A halo is painted anew for every picture, onto pages of its own.
            const bool halo = glowing->filter() != nullptr;
            const std::string where = concat("frame ", frame, ", kept as ", static_cast<int>(kind));
            const std::size_t areas = drawAreasAndCompare(list, kept, shown, kind, where);
            EXPECT_EQ(areas != 0, moves || halo || frame == 0) << where;
        }
    }
}

TEST_F(KeptPictures, AnAreaUnderWhatKeepsMovingStartsFromWhatLiesBelowItAndShowsWhatAWholePictureWould) {
    // Something low in the picture bobs, under a bar that stands still; at the top something else turns, away from
    // it. Once that has gone on for a while, the area of the turning one starts from a copy of all below it, and the
    // bobbing one's from a copy of the backdrop.
    stage->add(make<Image>(patterned(100, 100)), {0, 0})->setBlend(Blend::none());
    Image* bobbing = stage->add(make<Image>(patterned(10, 10)), {10, 20});
    stage->add(make<Quad>(100, 30, 0x2040FF, 0.8), {0, 60});
    Image* turning = stage->add(make<Image>(patterned(20, 8)), {70, 75});
    turning->setPivot(10, 4);

    for (const KeptPicture::Kind kind :
         {KeptPicture::Kind::plain, KeptPicture::Kind::window, KeptPicture::Kind::copied}) {
        KeptPicture kept(kind);
        Bitmap shown(100, 100);
        DrawList list;
        for (int frame = 0; frame < 60; ++frame) {
            bobbing->setY(20 + frame % 7 * 0.4);
            turning->setRotation(frame * 0.11);
            recordStage(*stage, list);
            // The window shows no fourth byte, which the backdrop, drawn over all of it, leaves as it was.
            drawAreasAndCompare(list, kept, shown, kind, concat("frame ", frame, ", kept as ", static_cast<int>(kind)),
                                true);
        }
    }
}

}  // namespace
