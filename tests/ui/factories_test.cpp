/*
 * Checks the helpers that turn names into pictures, clips, badges and prompts, together with the
 * named ticks and the loader. Most tests put small plain pictures into the shared store, ask a
 * helper for them by name and recognise the answer by its width, so the widths differ on purpose.
 * Tests move time on with runFor or a step of the host, and what is expected depends on where
 * those calls stand.
 */
#include "core/log.h"
#include "game/global/image_tools.h"
#include "game/global/loader_tools.h"
#include "game/global/navigation.h"
#include "game/global/time_manager.h"
#include "game/global/ui_factories.h"
#include "game/ui/effects/display_tools.h"
#include "platform/assets/asset_store.h"
#include "platform/scene_fixture.h"
#include "support/temp_folder.h"

using namespace GlobalFunction;

namespace {

class Factories : public SceneTest {
protected:
    AssetStore& store = AssetStore::shared();
};

TEST_F(Factories, OnlyThePackPicturesUsedLastStayInMemoryAndShownOnesStayValid) {
    const TempFolder pack;
    // The index becomes the blue part of an opaque pixel, so reading 12 off the stage proves that
    // picture 12 is drawn.
    for (int i = 0; i <= 12; ++i) Bitmap(4, 4, 0xFF000000 | i).savePng(concat(pack.path(), "/hero", i, ".png"));
    store.addPack(pack.path());
    const auto watch = [](int i) { return getTexture(concat("hero", i)).watch(); };

    stage->addChild(createImage("hero12"));
    const auto usedAgain = watch(0);
    const auto leastRecent = watch(1);
    // Together with 0 and 1 this makes ten pictures used after hero12. Using 0 again leaves 1 as
    // the oldest of the ten, so picture 10 pushes out 1 and not 0.
    for (int i = 2; i < 10; ++i) watch(i);
    watch(0);
    EXPECT_FALSE(leastRecent.expired());
    watch(10);
    EXPECT_TRUE(leastRecent.expired());
    EXPECT_FALSE(usedAgain.expired());
    EXPECT_EQ(shownAt(1, 1), 12u);
}

TEST_F(Factories, NamesGainTheirFrameNumberAndMissingOnesFallBack) {
    store.addTexture(TEXTURE_DEFAULT, plainTexture(7, 7, 0));
    store.addTexture("sign0000", plainTexture(10, 4, 0));
    store.addTexture("sign0001", plainTexture(20, 4, 0));
    store.addTexture("seal00010000", plainTexture(30, 4, 0));
    // A picture is centred on its point: 50 - 10/2 = 45 across and 50 - 4/2 = 48 down.
    EXPECT_EQ(DisplayTools::newImg("sign", 50, 50)->bounds(), (Rect{45, 48, 10, 4}));
    EXPECT_EQ(DisplayTools::newImg("sign0001")->width(), 20);
    EXPECT_EQ(Tools::getTexture("sign").width(), 10);
    // The 30 wide seal00010000 exists but is not reached, as a name that ends in a frame number
    // gains no second one.
    EXPECT_EQ(Tools::getTexture("seal0001").width(), 50);
    EXPECT_EQ(getTexture("sign").width(), 7);
    EXPECT_EQ(Log::takeFaults().size(), 2u);

    EXPECT_FALSE(DisplayTools::newMc("nothing"));
    const Weak<FrameClip> once = stage->add(DisplayTools::newMc("sign", 0, 0, 10, true), {});
    runFor(1);
    ASSERT_TRUE(once);
    once->setClock(&AnimationClock::main());
    // Two frames at 10 a second last 0.2 s, after which the clip removes itself. Before it had
    // this clock, a whole second did not end it.
    runFor(0.2);
    EXPECT_FALSE(once);
}

TEST_F(Factories, TheBadgeCountsToNineAndThereIsOnePromptAtATime) {
    store.addTexture("UI_tag_6_0000", plainTexture(24, 24, 0));
    const auto shown = [](int count, bool number = true) {
        const Ref<Container> tip = getTagPopTip(count, number);
        return concat(tip->childAt(0)->visible() ? "o" : "",
                      tip->childAt(1)->visible() ? tip->childAt(1)->shownText() : "");
    };
    EXPECT_THAT((std::array{shown(0), shown(9), shown(10), shown(3, false)}),
                testing::ElementsAre("", "o9", "oN", "o"));

    stage->addChild(getNextTextField("first"));
    TextField* prompt = stage->add(getNextTextField("second"), {});
    EXPECT_EQ(stage->numChildren(), 1);
    runFor(1.5);
    EXPECT_EQ(prompt->alpha(), GLOW_MAX_ALPHA);
    runFor(1.5);
    EXPECT_EQ(prompt->alpha(), GLOW_MIN_ALPHA);
}

TEST(ScreenHistory, KeepsTheLastTwoIds) {
    for (const char* id : {"a", "b", "c"}) set_panelIDsort(id);
    EXPECT_TRUE(check_panelIDsort({"b", "c"}));
    EXPECT_FALSE(check_panelIDsort({"c"}));
    EXPECT_FALSE(check_panelIDsort({"b", "c", "d"}));
}

TEST_F(Factories, NamedTicksMayComeAndGoDuringATick) {
    TimeManager& ticks = TimeManager::instance();
    Scope label;
    std::string calls;
    ticks.regsiter("a", stage, [&](int) {
        calls += 'a';
        // The callback goes on using its captures after removing itself, so the manager must keep
        // a running callback alive until it returns. The new "b" has to wait for the next tick.
        ticks.unregister("a");
        ticks.unregister("b");
        ticks.regsiter("b", &label, [&](int) { calls += 'B'; });
    });
    // A name already taken keeps its first callback, so no '?' is ever recorded.
    ticks.regsiter("a", stage, [&](int) { calls += '?'; });
    ticks.regsiter("b", stage, [&](int) { calls += 'b'; });
    runFor(1);
    EXPECT_EQ(calls, "a");
    runFor(2);
    label.reset();
    runFor(2);
    EXPECT_EQ(calls, "aBB");
    EXPECT_FALSE(ticks.running());
}

TEST_F(Factories, TheLoaderAnswersAfterAFailureToo) {
    const TempFolder folder;
    Bitmap(3, 3).savePng(folder.path() + "/logo.png");
    std::vector<std::pair<bool, double>> answers;
    // The empty name asks for the folder itself, which loads well but has no width; the other
    // failures still answer, in the order asked.
    for (const char* name : {"/logo.png", "/missing.png", "", "/missing"}) {
        LoaderTools::loadAssets(stage, folder.path() + name,
                                [&](const auto& loaded) { answers.emplace_back(loaded.ok, loaded.content.width()); });
    }
    host.step();
    EXPECT_EQ(answers, (decltype(answers){{true, 3}, {false, 0}, {true, 0}, {false, 0}}));
    EXPECT_TRUE(store.hasTexture("logo"));
}

}  // namespace
