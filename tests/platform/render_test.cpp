/*
 * Draws small scenes off screen and checks the pixels, batches and counters against values worked
 * out by hand or against a second way of drawing the same scene. A test builds on the fixture's
 * stage and then calls shownAt(), host.capture() or host.render(); that is the moment when shared
 * pictures are painted, snapshots are drawn and decoded files are taken onto the card, so counters
 * are read on both sides of it. The tests that decode onto the card depend on order: the renderer
 * must exist before decoding begins. Temporary names carry the process id, so that test runs side
 * by side do not collide.
 */
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "core/log.h"
#include "core/strings.h"
#include "platform/render/halo_sheets.h"
#include "platform/render/painter.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_page.h"
#include "platform/scene_fixture.h"

namespace {

using Render = SceneTest;

/// Noise packs badly, so that its decoding is still under way when the picture is first drawn.
Bitmap noise(int side, std::uint32_t seed) {
    Bitmap pixels(side, side, 0xFF000000);
    // row(side) is one past the last pixel, which relies on the rows lying one after another
    // without gaps.
    for (std::uint32_t *pixel = pixels.row(0), *end = pixels.row(side); pixel != end; ++pixel) {
        // The multiplication wraps at 32 bits, so a seed gives the same picture on every call and
        // the screen can be compared with it. The shift drops the low eight bits, which repeat
        // soonest in a generator of this kind, and leaves 24 bits of colour below the opaque
        // alpha.
        seed = seed * 1664525 + 1013904223;
        *pixel = 0xFF000000 | (seed >> 8);
    }
    return pixels;
}

TEST_F(Render, BlendsTintsAndColourFiltersGiveTheExpectedPixel) {
    using enum Blend::Factor;
    // Brightness is added as a share of 255 and stops at 0: -0.2 is -51, so 128, 64 and 32 become
    // 77, 13 and 0, which is 0x4D0D00. Contrast -1 flattens the channels to the middle, 128, and
    // the brightness after it adds 51 to give 179, or 0xB3. In the other order the contrast would
    // swallow the brightness.
    struct Case {
        const char* what;
        Blend blend;
        std::shared_ptr<const Filter> filter;
        double alpha;
        Color expected;
    };
    // The picture 0x804020 lies over 0x202060. In red, half alpha gives (0x80 + 0x20) / 2 = 0x50,
    // adding gives 0x80 + 0x20 = 0xA0, and multiplying gives 128 * 32 / 255 = 16 = 0x10. Without
    // blending, alpha still scales the colour, 0x80 to 0x40, but nothing of the quad below shows
    // through. A tint may exceed 1: 0x80 * 1.5 = 0xC0.
    const Case cases[] = {
        {"half alpha", {}, nullptr, 0.5, 0x503040},
        {"add", Blend::add(), nullptr, 1, 0xA06080},
        {"none", Blend::none(), nullptr, 0.5, 0x402010},
        {"multiply", {destinationColor, zero}, nullptr, 1, 0x10080C},
        {"tint above 1", {.tint = {1.5, 2, 0}}, nullptr, 1, 0xC08000},
        {"grey", {}, Filter::grey(), 1, 0x4F4F4F},
        {"brightness", {}, Filter::color(ColorMatrix().brightness(-0.2)), 1, 0x4D0D00},
        {"contrast, then brightness", {}, Filter::color(ColorMatrix().contrast(-1).brightness(0.2)), 1, 0xB3B3B3},
        {"half a turn of hue", {}, Filter::color(ColorMatrix().hue(1)), 1, 0x1F5F7F},
    };
    stage->add<Quad>(100, 100, 0x202060);
    Container* group = stage->add<Container>();
    group->add<Image>(plainTexture(10, 10, 0x804020));
    for (const Case& each : cases) {
        // One group takes the cases in turn, so blend, filter and alpha must all be set each time,
        // or one would carry over from the case before.
        group->setBlend(each.blend);
        group->setFilter(each.filter);
        group->setAlpha(each.alpha);
        EXPECT_THAT(shownAt(5, 5), LooksLike(each.expected)) << each.what;
    }
}

TEST_F(Render, NestedClipsCutAndDoNotLeakToSiblings) {
    Container* outer = stage->add(make<Container>(), {10, 10});
    // On the stage the outer clip spans 10 to 40 both ways, and the inner one 30 to 80 across and
    // 10 to 60 down. Only their overlap may show: x from 30 to 39 and y from 10 to 39. The probes
    // sit on both sides of its left edge and just past its right and bottom edges.
    outer->setClipRect(Rect{0, 0, 30, 30});
    Container* inner = outer->add<Container>();
    inner->setClipRect(Rect{20, 0, 50, 50});
    inner->add<Quad>(90, 90, 0xFF0000);
    // Lies outside both clips, so it would vanish if either were still in force once the container
    // had been drawn.
    stage->add(make<Quad>(5, 5, 0x00FF00), {60, 60});
    EXPECT_EQ(shownAt(30, 39), 0xFF0000u);
    EXPECT_EQ(shownAt(29, 39), 0u);
    EXPECT_EQ(shownAt(40, 20), 0u);
    EXPECT_EQ(shownAt(35, 40), 0u);
    EXPECT_EQ(shownAt(62, 62), 0x00FF00u);
}

TEST_F(Render, SlicesKeepTheirEdgesAndTrimmedFramesTheirPlace) {
    Bitmap bordered(12, 12, 0xFFFF0000);
    // Blue covers 3 to 8 in each direction, leaving a red edge three pixels wide, while the slices
    // are cut at 4 and 8. The corner slices therefore hold one row and one column of blue.
    bordered.paste(Bitmap(6, 6, 0xFF0000FF), 3, 3);
    // The right slice keeps its four pixels at x 56 to 59, read from columns 8 to 11: 57 reads
    // column 9, which is red, and (56, 36) reads (8, 8), which is blue. Were the whole picture
    // stretched, (56, 36) would fall in the red edge.
    stage->add<SlicedImage>(Texture::fromBitmap(bordered), Rect{4, 4, 4, 4})->setSize(60, 40);
    EXPECT_EQ(shownAt(57, 20), 0xFF0000u);
    EXPECT_EQ(shownAt(56, 36), 0x0000FFu);
    EXPECT_EQ(shownAt(30, 37), 0xFF0000u);

    // The 4 by 4 picture sits at (6, 2) in a frame of 12 by 10. At twice the size the frame is 24
    // wide, and the green covers x 12 to 19 and y 54 to 61, so the width counts the trimmed border
    // though nothing is drawn there.
    Image* trimmed = stage->add(make<Image>(plainTexture(4, 4, 0x00FF00).padded({6, 2}, {12, 10})), {0, 50});
    trimmed->setScale(2);
    EXPECT_EQ(trimmed->width(), 24);
    EXPECT_EQ(shownAt(12, 54), 0x00FF00u);
    EXPECT_EQ(shownAt(11, 54), 0u);
    EXPECT_EQ(shownAt(12, 62), 0u);
}

// Panels use a page of their own and labels the shared page, so drawing strictly in order would
// change page at every object. No panel overlaps the label of an earlier row, so the panels can
// all go into one batch and the labels into a second one above it.
TEST_F(Render, RowsOfPanelsAndLabelsShareTwoBatchesButOverlapsKeepTheirOrder) {
    const Texture panel = plainTexture(50, 10, 0x0000FF);
    for (int row = 0; row < 8; ++row) {
        stage->add(make<Image>(panel), {0, row * 10.0});
        stage->add(make<Image>(Texture::onSharedPage(Bitmap(20, 6, 0xFFFFFFFF))), {2, row * 10.0 + 2});
    }
    DrawList list;
    list.reset(100, 100);
    Painter(list, {}).drawChild(*stage);
    EXPECT_EQ(list.batches().size(), 2u);

    // This panel covers the first label from x 10 on. Joining the earlier batch of panels would
    // put it beneath that label and show white at x 15.
    stage->add(make<Image>(panel), {10, 0});
    EXPECT_EQ(shownAt(5, 5), 0xFFFFFFu);
    EXPECT_EQ(shownAt(15, 5), 0x0000FFu);
}

TEST_F(Render, SharedPicturesArePaintedOnlyWhenSeenAndTheirRoomIsUsedAgain) {
    int painted = 0;
    // At x 200 the label is beyond the stage, which is 100 wide, so its painter must not run yet.
    // The later move from 90 to 91 forces another drawing, which must reuse what was painted the
    // first time.
    Image* label = stage->add(make<Image>(Texture::onSharedPage(8, 8, [&](Bitmap&) { ++painted; })), {200, 0});
    host.render();
    EXPECT_EQ(painted, 0);
    label->setX(90);
    host.render();
    label->setX(91);
    host.render();
    EXPECT_EQ(painted, 1);

    // Together these would fill several pages.
    Image* changing = stage->add<Image>(plainTexture(20, 20, 0));
    const int alive = Texture::liveCount();
    std::vector<Texture> recent(3);
    for (Color i = 1; i <= 40; ++i) {
        // Slot i % 3 still holds the picture from three rounds before, and overwriting it lets
        // that one go, so its room can be taken again. Each picture is filled with its own number
        // as its colour, so stale pixels left in reused room would show as a wrong value.
        changing->setTexture(recent[i % 3] = Texture::onSharedPage(Bitmap(500, 100 + i * 3, 0xFF000000 | i)));
        ASSERT_EQ(shownAt(10, 10), i);
    }
    // Three pictures are held in recent, the newest of them also by the image, while the plain
    // texture that the image began with is gone: 3 - 1 = 2.
    EXPECT_EQ(Texture::liveCount(), alive + 2);
}

TEST_F(Render, ASnapshotKeepsTheLookOfThatMoment) {
    auto source = make<Container>();
    source->add(make<Image>(Texture::onSharedPage(Bitmap(10, 10, 0xFFFF0000))), {-10, 0});
    source->add(make<Quad>(10, 10, 0x00FF00, 0.5), {0, 10});
    // The bounds start at x -10, so the snapshot shifts everything 10 to the right: red covers 0
    // to 9 across and down, and the half-transparent green 10 to 19.
    const Texture snapshot = Texture::snapshot(*source, source->localBounds());
    // The source goes before the snapshot has been shown, and a blue picture of the same size as
    // the red one then asks for room on the shared page. The snapshot must still show red,
    // whatever became of the room its source used.
    discard(source);
    host.step();
    stage->add(make<Image>(Texture::onSharedPage(Bitmap(10, 10, 0xFF0000FF))), {50, 50});

    stage->add<Image>(snapshot);
    EXPECT_EQ(shownAt(5, 5), 0xFF0000u);
    // Half-transparent green over the black stage gives 0x80, while toBitmap() keeps transparency,
    // so a spot that nothing covers reads 0 with its alpha.
    EXPECT_THAT(shownAt(15, 15), LooksLike(0x008000));
    EXPECT_EQ(snapshot.toBitmap().pixel(5, 5), 0xFFFF0000);
    EXPECT_EQ(snapshot.toBitmap().pixel(15, 5), 0u);
}

TEST_F(Render, AGlowSurroundsAndAShadowFallsToOneSide) {
    Quad* quad = stage->add(make<Quad>(20, 20, 0x0000FF), {40, 40});
    // The quad covers 40 to 59 and the glow reaches 6 beyond it: x 38 is tinted, y 61 is brighter
    // than y 64, and y 70 is out of reach. With a pure red glow on black, whole colours can be
    // compared as numbers.
    quad->setFilter(Filter::glow(0xFF0000, 1, 6));
    EXPECT_EQ(shownAt(50, 50), 0x0000FFu);
    EXPECT_GT(shownAt(38, 50), 0x400000u);
    EXPECT_GT(shownAt(50, 61), shownAt(50, 64));
    EXPECT_EQ(shownAt(50, 70), 0u);

    // Moved 10 to the right, the shadow's shape spans 50 to 69, so x 64 is past the quad and well
    // inside the shadow, while the left side stays empty.
    quad->setFilter(Filter::dropShadow({10, 0}, 0x00FF00, 1, 2));
    EXPECT_THAT(shownAt(64, 50), LooksLike(0x00FF00));
    EXPECT_EQ(shownAt(38, 50), 0u);
}

TEST_F(Render, TheHalosOfAPictureShareOnePageAndLookAsIfEachHadPagesOfItsOwn) {
    struct Case {
        Rect place;
        std::shared_ptr<const Filter> filter;
    };
    // Of several sizes, reaches and strengths, one wider than the stage, and one inside another object's.
    const Case cases[] = {
        {{10, 10, 20, 20}, Filter::glow(0xFF0000, 1, 6)},
        {{50, 12, 8, 30}, Filter::dropShadow({4, 3}, 0x00FF00, 1, 2)},
        {{20, 60, 60, 12}, Filter::glow(0x0000FF, 0.8, 12, 3)},
        {{-40, 82, 200, 10}, Filter::glow(0xFFFF00, 1, 30)},
    };
    for (const auto& [place, filter] : cases) {
        stage->add(make<Quad>(place.width, place.height, 0x808080), {place.x, place.y})->setFilter(filter);
    }
    Container* group = stage->add(make<Container>(), {70, 45});
    group->add<Quad>(10, 10, 0xFFFFFF)->setFilter(Filter::dropShadow({1, 1}, 0xFF00FF, 1, 2));
    group->setFilter(Filter::glow(0x00FFFF, 1, 4));

    DrawList apart;
    apart.reset(100, 100);
    // Without sheets the painter gives the halos pages of their own, which makes this list the
    // reference for what the host shows.
    Painter(apart, {}).drawChild(*stage);
    const Bitmap expected = Renderer::shared().capture(apart, true);
    const Bitmap shown = host.capture();
    int differing = 0;
    for (int y = 0; y < 100; ++y) {
        // LooksLike allows a difference of 2 in a channel, since halos smeared on different pages
        // may round differently.
        for (int x = 0; x < 100; ++x) differing += !testing::Value(shown.pixel(x, y), LooksLike(expected.pixel(x, y)));
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(shown.pixel(7, 20) & 0xFF0000, 0x400000u) << "the first glow shows";

    DrawList gathered;
    gathered.reset(100, 100);
    HaloSheets sheets;
    Painter(gathered, {}, &sheets).drawChild(*stage);
    // The sheets must be finished once everything has been painted and before the batches are
    // read. A batch with a blur strength above 0 draws a halo, and the set of their pages tells
    // how many pages the halos are spread over.
    sheets.finish(gathered);
    std::set<const TexturePage*> smears;
    for (const DrawList::Batch& batch : gathered.batches()) {
        if (batch.style.blur.strength > 0) smears.insert(batch.style.page);
    }
    EXPECT_EQ(smears.size(), 1u);
}

TEST_F(Render, APictureRecordedToBeMeasuredIsTheOneTheHostDrawsItsHalosOnTheSharedSheets) {
    stage->add(make<Quad>(20, 20, 0x808080), {10, 10})->setFilter(Filter::glow(0xFF0000, 1, 6));
    Container* group = stage->add(make<Container>(), {50, 40});
    group->add<Quad>(10, 10, 0xFFFFFF)->setFilter(Filter::dropShadow({4, 3}, 0x00FF00, 1, 2));

    DrawList recorded;
    host.recordPicture(recorded);
    std::set<const TexturePage*> smears;
    for (const DrawList::Batch& batch : recorded.batches()) {
        if (batch.style.blur.strength > 0) smears.insert(batch.style.page);
    }
    ASSERT_EQ(smears.size(), 1u);
    // The smears must come from a page that is itself drawn, and one page must serve both halos,
    // the second of which sits inside a group.
    EXPECT_TRUE((*smears.begin())->isDrawing());
    const Bitmap drawn = Renderer::shared().capture(recorded, true);
    const Bitmap shown = host.capture();
    int differing = 0;
    for (int y = 0; y < 100; ++y) {
        // Compared exactly, alpha included, because the recorded list and the host's own capture
        // should be the same drawing.
        for (int x = 0; x < 100; ++x) differing += shown.pixel(x, y) != drawn.pixel(x, y);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(drawn.pixel(7, 20) & 0xFF0000, 0x400000u) << "the glow shows";
}

TEST_F(Render, SnapshotsTakenBeforeAnyIsDrawnShareAPageAndEachShowsOnlyItsOwn) {
    const Color colors[] = {0xFF0000, 0x00FF00, 0x0000FF};
    std::vector<Texture> snapshots;
    for (int i = 0; i < 3; ++i) {
        auto source = make<Container>();
        // In the snapshot the quad starts at (5, 5), as its area starts at (-5, -5). The widest
        // quad ends at x 25 and its glow 3 further, so x 29 and y 19 are empty in all three and
        // would show colour if a neighbour on the page leaked in.
        Quad* quad = source->add<Quad>(10 + 5 * i, 10, colors[i]);
        if (i == 2) quad->setFilter(Filter::glow(0xFFFFFF, 1, 3));
        snapshots.push_back(Texture::snapshot(*source, {-5, -5, 30, 20}));
        discard(source);
    }
    for (int i = 0; i < 3; ++i) stage->add(make<Image>(snapshots[i]), {0, 25.0 * i});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shownAt(7, 25 * i + 7), colors[i]);
        // Nothing of a neighbour on the page shows beside it.
        EXPECT_EQ(shownAt(29, 25 * i + 7), 0u);
        EXPECT_EQ(shownAt(7, 25 * i + 19), 0u);
    }
    EXPECT_GT(shownAt(19 + 2, 57), 0u) << "the glow within the last";
    EXPECT_EQ(snapshots[1].toBitmap().pixel(10, 10), 0xFF00FF00);
    EXPECT_EQ(snapshots[1].toBitmap().pixel(25, 10), 0u);
    // The three were taken before the first call of shownAt(), so they were still waiting to be
    // drawn together, and the first and the last must be on one page.
    TexturePage* shared = snapshots[0].frame()->source->place().page;
    EXPECT_EQ(snapshots[2].frame()->source->place().page, shared);

    // Once they are drawn, the next starts a page of its own, and those drawn stay as they were.
    auto later = make<Container>();
    later->add<Quad>(10, 10, 0xFFFFFF);
    const Texture after = Texture::snapshot(*later, {0, 0, 10, 10});
    discard(later);
    // A snapshot of a snapshot still on the same open page.
    auto copied = make<Container>();
    copied->add<Image>(after);
    const Texture again = Texture::snapshot(*copied, {0, 0, 10, 10});
    discard(copied);
    stage->add(make<Image>(after), {60, 0});
    stage->add(make<Image>(again), {60, 20});
    EXPECT_EQ(shownAt(65, 5), 0xFFFFFFu);
    EXPECT_EQ(shownAt(65, 25), 0xFFFFFFu);
    EXPECT_EQ(shownAt(7, 7), 0xFF0000u);
    EXPECT_NE(after.frame()->source->place().page, shared);
}

TEST_F(Render, APictureDecodedAheadIsDrawnAsOneDecodedAtItsFirstDrawing) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / concat("trilane-ahead-", getpid());
    std::filesystem::create_directories(folder);
    Bitmap(30, 20, 0xFF336699).savePng(folder / "whole.png");
    // Its head still gives its size, so the damage shows only when it is decoded.
    Bitmap(30, 20, 0xFF336699).savePng(folder / "cut.png");
    // Cutting 20 bytes off the end leaves the size at the front of the file readable, so the
    // texture can be made and laid out before the fault is met.
    std::filesystem::resize_file(folder / "cut.png", std::filesystem::file_size(folder / "cut.png") - 20);

    struct Case {
        const char* file;
        Color shown;
        std::size_t faults;
    };
    for (const auto& [file, shown, faults] : {Case{"whole.png", 0x336699, 0}, Case{"cut.png", 0, 1}}) {
        for (const auto decoding : {Texture::Decoding::atFirstDraw, Texture::Decoding::ahead}) {
            SCOPED_TRACE(concat(file, decoding == Texture::Decoding::ahead ? " ahead" : ""));
            // One that goes before it is drawn may still be decoding.
            Texture::fromFile(folder / file, decoding);
            Image* image = stage->add<Image>(Texture::fromFile(folder / file, decoding));
            EXPECT_EQ(shownAt(15, 10), shown);
            // Taking the faults empties the log, so each round counts its own. A damaged file must
            // log exactly one fault, and the texture dropped undrawn just before must add none.
            EXPECT_EQ(Log::takeFaults().size(), faults);
            // If it stayed, the whole picture would still show in the later rounds, where the
            // damaged file is expected to leave the stage black.
            image->dispose();
        }
    }
    std::filesystem::remove_all(folder);
}

TEST_F(Render, APicturePreparedAheadGoesOntoTheCardWithTheFirstPictureDrawnOnceItIsDecoded) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / concat("trilane-prepared-", getpid());
    Bitmap(30, 20, 0xFF336699).savePng(file);
    // One that goes before it is decoded is forgotten.
    Texture::fromFile(file).prepareAhead();
    const Texture ahead = Texture::fromFile(file);
    ahead.prepareAhead();
    // The page belongs to the texture, so the reference holds while ahead does. The cast relies on
    // a texture made from a file having a page itself as its source.
    const auto& page = static_cast<const TexturePage&>(*ahead.frame()->source);
    while (!page.isDecodedAhead()) std::this_thread::yield();
    const std::size_t before = Renderer::pageBytes();

    // The prepared picture is not on the stage yet. Drawing something unrelated must be enough to
    // move its pixels, 4 * 30 * 20 = 2400 bytes, onto the card; the comparison is not exact
    // because this small picture takes room too.
    stage->add<Image>(plainTexture(4, 4, 0xFFFFFF));
    host.render();
    EXPECT_FALSE(page.isDecodingAhead()) << "its pixels were taken";
    EXPECT_GE(Renderer::pageBytes(), before + 4 * 30 * 20);
    stage->add<Image>(ahead)->setPosition(10, 10);
    EXPECT_EQ(shownAt(25, 20), 0x336699u);
    std::filesystem::remove(file);
}

TEST_F(Render, APageStillDecodingAheadInSeveralBatchesIsDecodedOnce) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / concat("trilane-batches-", getpid());
    // Noise packs badly, so that its decoding is still under way when the picture is first drawn.
    constexpr int kSide = 2048;
    // Within this test the bitmap hides the noise() function above.
    Bitmap noise(kSide, kSide, 0xFF000000);
    std::uint32_t seed = 1;
    for (std::uint32_t *pixel = noise.row(0), *end = noise.row(kSide); pixel != end; ++pixel) {
        seed = seed * 1664525 + 1013904223;
        *pixel = 0xFF000000 | (seed >> 8);
    }
    noise.savePng(file);
    // The renderer is there to share the card with the decoders.
    host.render();
    const Texture ahead = Texture::fromFile(file, Texture::Decoding::ahead);
    const auto& page = static_cast<const TexturePage&>(*ahead.frame()->source);
    // Both must hold before anything is drawn: were the decoding already finished, the drawing
    // would have nothing to wait for and the test would prove nothing.
    ASSERT_TRUE(page.isDecodingOntoCard());
    ASSERT_FALSE(page.isDecodedAhead());
    const int decodedBefore = TexturePage::filesDecodedWhileDrawing();

    // Another picture between two parts of the page keeps them in batches of their own.
    stage->add<Image>(ahead.region({0, 0, 40, 40}));
    stage->add<Image>(plainTexture(40, 40, 0x00FF00))->setPosition(20, 20);
    stage->add<Image>(ahead.region({0, 0, 40, 40}))->setPosition(40, 40);
    EXPECT_EQ(shownAt(5, 5), noise.pixel(5, 5) & 0xFFFFFF);
    EXPECT_EQ(shownAt(45, 45), noise.pixel(5, 5) & 0xFFFFFF);
    EXPECT_EQ(shownAt(30, 30), 0x00FF00u);
    EXPECT_EQ(TexturePage::filesDecodedWhileDrawing(), decodedBefore) << "the file was decoded again while drawing";
    std::filesystem::remove(file);
}

TEST_F(Render, PagesStillDecodingAheadTogetherAreEachPutOnTheCardOnceWithTheirOwnPixels) {
    // Several at once, so that some wait for the thread that puts them on the card while the drawing waits too, and
    // are put there by whichever comes first.
    constexpr int kPages = 4;
    std::vector<std::filesystem::path> files;
    std::vector<Bitmap> noises;
    for (int index = 0; index < kPages; ++index) {
        // A different seed for each page makes pixels that ended up on the wrong page visible.
        noises.push_back(noise(1024, 7 + index));
        files.push_back(std::filesystem::temp_directory_path() / concat("trilane-together-", getpid(), '-', index));
        noises.back().savePng(files.back());
    }
    host.render();
    std::vector<Texture> pages;
    for (int index = 0; index < kPages; ++index) {
        pages.push_back(Texture::fromFile(files[index], Texture::Decoding::ahead));
        stage->add<Image>(pages.back().region({0, 0, 10, 10}))->setPosition(10 * index, 0);
    }
    // A snapshot among the batches draws the last page too, and so takes it first.
    auto drawing = make<Container>();
    drawing->add(make<Image>(pages.back().region({0, 0, 10, 10})), {});
    stage->add<Image>(Texture::snapshot(*drawing, {0, 0, 10, 10}))->setPosition(0, 20);
    const int decodedBefore = TexturePage::filesDecodedWhileDrawing();
    for (int index = 0; index < kPages; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(shownAt(10 * index + 3, 4), noises[index].pixel(3, 4) & 0xFFFFFF);
        // Checked after the first shownAt(), as that drawing is what takes the decoded pixels from
        // the pages.
        EXPECT_FALSE(static_cast<const TexturePage&>(*pages[index].frame()->source).isDecodingAhead());
    }
    EXPECT_EQ(shownAt(3, 24), noises.back().pixel(3, 4) & 0xFFFFFF);
    EXPECT_EQ(TexturePage::filesDecodedWhileDrawing(), decodedBefore) << "a file was decoded again while drawing";
    discard(drawing);
    for (const std::filesystem::path& file : files) std::filesystem::remove(file);
}

TEST_F(Render, TheDrawingAndTheThreadThatPutsPicturesOnTheCardCallGlInTurns) {
    // As a context writes a texture, the software renderer reads what the other contexts are drawing, unguarded.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / concat("trilane-turns-", getpid());
    const Bitmap pixels = noise(256, 3);
    pixels.savePng(file);
    host.render();
    {
        // A page decoded while the drawing holds its turn waits to go onto the card, and the drawing puts it there.
        const CardContext::Turn drawing;
        const Texture ahead = Texture::fromFile(file, Texture::Decoding::ahead);
        const auto& page = static_cast<const TexturePage&>(*ahead.frame()->source);
        ASSERT_TRUE(page.isDecodingOntoCard());
        while (CardContext::turnsAwaited() == 0 && !page.isDecodedAhead()) std::this_thread::yield();
        // The loop above ends when the decoder queues for its turn or when the page is wrongly
        // done already; this tells the two apart.
        EXPECT_FALSE(page.isDecodedAhead()) << "a picture went onto the card in the drawing's turn";
        const int decodedBefore = TexturePage::filesDecodedWhileDrawing();
        stage->add<Image>(ahead);
        EXPECT_EQ(shownAt(3, 4), pixels.pixel(3, 4) & 0xFFFFFF);
        EXPECT_EQ(TexturePage::filesDecodedWhileDrawing(), decodedBefore);
    }
    // A drawing waits while that thread holds its turn.
    std::atomic<bool> holding = false, drawn = false, waitedFor = false;
    // This thread lets its turn go when the drawing is seen waiting, or when the drawing has
    // finished without waiting. The second way out makes a missing wait fail the test instead of
    // hanging it.
    std::thread putting([&] {
        const CardContext::Turn turn;
        holding = true;
        while (CardContext::turnsAwaited() == 0 && !drawn) std::this_thread::yield();
        waitedFor = !drawn;
    });
    while (!holding) std::this_thread::yield();
    // A change is needed here, as render() draws nothing for a stage that has not changed.
    stage->add<Image>(plainTexture(4, 4, 0x00FF00));
    host.render();
    drawn = true;
    putting.join();
    EXPECT_TRUE(waitedFor) << "the drawing called GL in the other thread's turn";
    std::filesystem::remove(file);
}

TEST_F(Render, AWaiterForThePictureIsToldOnceWhenTheNextOneIsDrawn) {
    int told = 0;
    host.render();
    // Registered after a first drawing, so the next render() has nothing to draw and must not
    // count as the awaited picture.
    host.whenPictureDrawn([&] { ++told; });
    host.render();
    EXPECT_EQ(told, 0) << "nothing had changed, so nothing was drawn";
    stage->add<Image>(plainTexture(4, 4, 0xFFFFFF));
    host.render();
    stage->add<Image>(plainTexture(4, 4, 0xFFFFFF));
    host.render();
    EXPECT_EQ(told, 1);
}

TEST(Textures, OutliveTheHostThatFirstDrewThem) {
    const Texture texture = Texture::fromBitmap(Bitmap(4, 4, 0xFF123456));
    for (int run = 0; run < 2; ++run) {
        // Each round makes and destroys a host of its own, so the second draws a texture first put
        // to use by a host that is gone.
        Host host({.stageSize = {8, 8}, .offscreen = true});
        host.stage()->add<Image>(texture);
        EXPECT_EQ(host.capture().pixel(1, 1), 0xFF123456);
    }
}

}  // namespace
