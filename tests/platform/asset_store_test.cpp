/*
 * Checks how the asset store loads files, shares textures and gives their memory back. The Assets
 * tests write pictures and atlases into a temporary folder, let the shared store read them, and
 * look at pixels, weak pointers and byte counts. The weak pointers matter, since a strong one held
 * by the test would itself keep the thing alive. The last test needs no scene and fills a
 * KeptTextures by hand.
 */
#include "platform/assets/asset_store.h"

#include <unistd.h>

#include <ctime>

#include "core/files.h"
#include "core/log.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_page.h"
#include "platform/scene/quad.h"
#include "platform/scene/scene_events.h"
#include "platform/scene_fixture.h"

namespace {

class Assets : public SceneTest {
protected:
    Assets() {
        for (const char* folder : {"art", "pack"}) std::filesystem::create_directories(root / folder);
        // The first root does not exist, so lookups have to pass over it to the second.
        store.setRoots({root / "nowhere", root});
    }
    ~Assets() override { std::filesystem::remove_all(root); }

    // The process id keeps test programs that run side by side out of each other's files.
    std::filesystem::path root = std::filesystem::temp_directory_path() / concat("trilane-assets-", getpid());
    AssetStore& store = AssetStore::shared();
};

TEST_F(Assets, TheQueueLoadsWhatItCanAndNamesTheRest) {
    Bitmap page(8, 4, 0xFFFF0000);
    page.paste(Bitmap(4, 4, 0x80008000), 4, 0);
    page.savePng(root / "art/run.png");
    Files::write(root / "art/run.xml", R"(<atlas image="run.png">
        <frame name="run_0001" x="4" y="0" width="4" height="4" offsetX="2" offsetY="0" fullWidth="6" fullHeight="4"/>
        <frame name="run_0000" x="0" y="0" width="4" height="4"/></atlas>)");
    Files::write(root / "art/sparks.xml", "<particles/>");
    Files::write(root / "art/torn.xml", "<atlas");
    Files::write(root / "art/fake.png", "not a picture, but long enough to have a head");
    store.enqueue("art");
    store.enqueue("missing");

    double progress = 0;
    std::vector<std::string> failed;
    store.loadQueue(
        stage, [&](double ratio) { progress = ratio; }, [&](const auto& files) { failed = files; });
    EXPECT_TRUE(store.isLoading());
    runFor(0.2);
    EXPECT_FALSE(store.isLoading());
    EXPECT_EQ(progress, 1);
    using testing::EndsWith;
    // Failures come in the order of the queue, by name within a folder. A failed file does not
    // stop the rest, and progress still reaches 1.
    EXPECT_THAT(failed, testing::ElementsAre(EndsWith("fake.png"), EndsWith("torn.xml"), "missing"));
    EXPECT_TRUE(store.xml("sparks"));

    const std::vector<Texture> frames = store.textures("run");
    ASSERT_EQ(frames.size(), 2u);
    // Frames are sorted by name, not by their order in the file, so index 1 is run_0001. It is 4
    // pixels wide in the page but 6 in full: the 2 cut off on the left are blank at x = 1, and the
    // picture begins at x = 2.
    EXPECT_EQ(frames[1].width(), 6);
    stage->add<Image>(frames[1]);
    EXPECT_EQ(shownAt(1, 1), 0u);
    EXPECT_THAT(shownAt(3, 1), LooksLike(0x008000));

    EXPECT_FALSE(store.texture("walk"));
    EXPECT_EQ(Log::takeFaults().size(), 1u);
}

TEST_F(Assets, APackPictureIsSharedWhileInUseAndALargeOneIsKeptUntilTheStoreEnds) {
    Bitmap(5, 7, 0xFFFFFFFF).savePng(root / "pack/icon.png");
    Bitmap(640, 960, 0xFF203040).savePng(root / "pack/map.png");
    ASSERT_TRUE(store.addPack("pack"));
    const int before = Texture::liveCount();
    std::weak_ptr<const Texture::Frame> icon, map;
    {
        const Texture shown = store.texture("icon");
        EXPECT_EQ(shown.height(), 7);
        EXPECT_EQ(shown, store.texture("icon"));
        icon = shown.watch();
        map = store.texture("map").watch();
    }
    // Nothing but textures inside the block held the small icon, so it went with them; the store
    // itself holds on to the large map.
    EXPECT_TRUE(icon.expired());
    // A fresh decoding would find null on the right, so equality proves that the first frame was
    // kept.
    EXPECT_EQ(store.texture("map").watch().lock(), map.lock());
    AssetStore::releaseShared();
    EXPECT_TRUE(map.expired());
    EXPECT_EQ(Texture::liveCount(), before);
}

TEST_F(Assets, PagesThatNothingShowsKeepTheirPixelsOnlyIfDrawnLastAndWithinTheBudget) {
    // Four atlas pages of one frame each, in colours of their own.
    const std::vector<std::pair<std::string, Color>> pages = {
        {"shown", 0xFF0000}, {"drawnBefore", 0x00FF00}, {"drawnLast", 0x0000FF}, {"onlyAskedFor", 0xFFFF00}};
    constexpr int kSide = 16;
    constexpr std::size_t kPageBytes = 4 * kSide * kSide;
    for (const auto& [name, color] : pages) {
        Bitmap(kSide, kSide, 0xFF000000 | color).savePng(root / "art" / concat(name, ".png"));
        Files::write(root / "art" / concat(name, ".xml"),
                     concat(R"(<atlas image=")", name, R"(.png"><frame name=")", name, R"(" x="0" y="0" width=")",
                            kSide, R"(" height=")", kSide, R"("/></atlas>)"));
    }
    ASSERT_TRUE(store.load("art"));
    // Asking for a frame starts decoding its page.
    std::map<std::string, std::weak_ptr<PixelSource>> page;
    for (const auto& [name, color] : pages) page[name] = store.texture(name).frame()->source;
    const auto pixelBytes = [&](const std::string& name) {
        return static_cast<TexturePage&>(*page[name].lock()).bytesHeld();
    };

    stage->add<Image>(store.texture("shown"));
    EXPECT_THAT(shownAt(1, 1), LooksLike(0xFF0000));
    for (const auto& [name, color] : {pages[1], pages[2]}) {
        Image* drawn = stage->add<Image>(store.texture(name));
        EXPECT_THAT(shownAt(1, 1), LooksLike(color));
        drawn->removeFromParent();
        // Puts the two drawings in different steps, so that one is plainly the later.
        runFor(Host::kStepSeconds);
    }
    const std::size_t onCard = Renderer::pageBytes();
    EXPECT_EQ(pixelBytes("onlyAskedFor"), kPageBytes);

    // Leaves room for one unused page of 4 × 16 × 16 = 1024 bytes. The page drawn last takes it;
    // the one on the stage is in use and does not count against it.
    store.letGoOfUnusedPages(kPageBytes);
    EXPECT_EQ(pixelBytes("shown"), kPageBytes);
    EXPECT_EQ(pixelBytes("drawnLast"), kPageBytes);
    EXPECT_EQ(pixelBytes("drawnBefore"), 0u);
    EXPECT_EQ(pixelBytes("onlyAskedFor"), 0u);
    // Falls by one page although two were let go: the page merely asked for was not counted here.
    EXPECT_EQ(Renderer::pageBytes(), onCard - kPageBytes);

    // What was let go is decoded again when it is shown.
    stage->add<Image>(store.texture("drawnBefore"))->setPosition(50, 50);
    EXPECT_THAT(shownAt(51, 51), LooksLike(0x00FF00));
    EXPECT_EQ(pixelBytes("drawnBefore"), kPageBytes);
    // A page in use is kept whatever the budget.
    store.letGoOfUnusedPages(0);
    EXPECT_EQ(pixelBytes("shown"), kPageBytes);
    EXPECT_EQ(pixelBytes("drawnBefore"), kPageBytes);
    EXPECT_EQ(pixelBytes("drawnLast"), 0u);
}

/// Keeps the main thread busy for a while of its own time, as a reply's handling would.
void keepBusy(double ms) {
    // Reads the CPU time of this thread, not wall time, so a pause imposed by the system does not
    // count as work. 2 s and 500,000 ns read as 2000.5.
    const auto threadMs = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
    };
    for (const double until = threadMs() + ms; threadMs() < until;) {
    }
}

TEST_F(Assets, TheSweepOfUnusedPagesWaitsForAQuietStepAndASecondAtMost) {
    // One page larger than the pixels that unused pages may keep, only ever asked for.
    constexpr int kSide = 1800;
    // Holds the premise of the test: 4 × 1800 × 1800 = 12,960,000 bytes must exceed the allowance,
    // or the page could stay without being in use.
    static_assert(std::size_t{4} * kSide * kSide > AssetStore::kKeptUnusedPageBytes);
    Bitmap(kSide, kSide, 0xFF336699).savePng(root / "art/large.png");
    Files::write(root / "art/large.xml", concat(R"(<atlas image="large.png"><frame name="large" x="0" y="0" width=")",
                                                kSide, R"(" height=")", kSide, R"("/></atlas>)"));
    ASSERT_TRUE(store.load("art"));
    const std::weak_ptr<PixelSource> page = store.texture("large").frame()->source;
    const auto held = [&] { return static_cast<TexturePage&>(*page.lock()).bytesHeld() > 0; };
    constexpr int kStepsASecond = 60;
    // Quiet steps until a sweep lets it go: the next falls due a second later.
    for (int step = 0; held(); ++step) {
        ASSERT_LT(step, kStepsASecond);
        host.step();
    }

    bool busy = true;
    const auto ticker = make<Quad>(1, 1);
    ticker->on(Events::kEnterFrame, ticker, [&] {
        if (busy) keepBusy(1);
    });
    stage->addChild(ticker);
    // Each round ends with a sweep, which sets the time from which the next round counts its
    // second.
    for (const bool quietAtLast : {true, false}) {
        busy = true;
        // Asking for the texture decodes the page again, so that there is something to sweep.
        ASSERT_TRUE(store.texture("large"));
        runFor(1);
        EXPECT_TRUE(held()) << "due on a busy step";
        if (quietAtLast) {
            busy = false;
            host.step();
            EXPECT_FALSE(held()) << "on the first quiet step";
        } else {
            // The steps stay busy. The sweep is put off until just before a second has passed
            // since it was due, and the step after that carries it out all the same.
            runFor(1 - Host::kStepSeconds);
            EXPECT_TRUE(held());
            host.step();
            EXPECT_FALSE(held()) << "a second late at most";
        }
    }
}

TEST(KeptTextures, LetGoOfTheOneUsedLongestAgoOnceTheyHoldTooManyPixels) {
    KeptTextures kept(100);
    std::vector<std::weak_ptr<const Texture::Frame>> watched;
    {
        std::vector<Texture> textures;
        for (const int height : {10, 6, 4, 2}) textures.push_back(Texture::fromBitmap(Bitmap(5, height)));
        // The pictures hold 50, 30, 20 and 10 pixels. Using the first again makes the second the
        // oldest, so when the total would reach 110 the second goes and 80 remain.
        for (const int used : {0, 1, 0, 2}) kept.use(textures[used]);
        // 100 pixels are allowed, and held; the fourth is too many, and the second was used longest ago.
        kept.use(textures[3]);
        // Only weak pointers leave the block; once the vector is gone, the cache alone holds the
        // frames.
        for (const Texture& texture : textures) watched.push_back(texture.watch());
    }
    const std::vector<bool> gone = {watched[0].expired(), watched[1].expired(), watched[2].expired(),
                                    watched[3].expired()};
    EXPECT_EQ(gone, (std::vector<bool>{false, true, false, false}));
    kept.clear();
    EXPECT_TRUE(std::ranges::all_of(watched, [](const auto& texture) { return texture.expired(); }));
}

}  // namespace
