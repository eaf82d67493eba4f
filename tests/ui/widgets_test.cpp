/*
 * Drives the game's widgets on an offscreen stage and checks what they report, where they stand
 * and which pixels they draw. A test puts a widget on the fixture's stage or makes one by itself,
 * then touches it or steps the host by hand, so animations and countdowns advance by a known
 * number of steps. Callbacks write into local lists, whose contents show both the order and the
 * number of calls. The web page test alone starts a server process and waits for real replies.
 */
#include <gmock/gmock.h>

#include "core/files.h"
#include "game/global/stage_web_view.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/progress_bars.h"
#include "game/ui/widgets/scrolling_texts.h"
#include "game/ui/widgets/tab_bar_lockable.h"
#include "game/ui/widgets/text_pop.h"
#include "game/ui/widgets/time_status.h"
#include "harness/server_process.h"
#include "platform/assets/asset_store.h"
#include "platform/device/device.h"
#include "platform/host/host.h"
#include "platform/http/http.h"
#include "support/pictures.h"

using testing::ElementsAre;

namespace {

/// An empty stage with the game's pictures.
class Widgets : public testing::Test {
protected:
    // The roots come first, because the texture folder is given as a path relative to them.
    Widgets() {
        AssetStore::shared().setRoots({Files::shareFolder()});
        AssetStore::shared().load("assets/textures/1x");
    }
    // Device keeps its state outside the fixture. The link test gives it a browser callback that
    // refers to a local vector, which must not be called once that test is over.
    ~Widgets() override { Device::reset(); }

    void runFor(double seconds) {
        // Rounds to the nearest whole number of steps, so a quotient that falls just below an
        // integer does not lose a step.
        for (long steps = std::lround(seconds / Host::kStepSeconds); steps > 0; --steps) host.step();
    }
    /// A touch from the first point, through the others, to the last.
    void touch(const std::vector<Point>& path) {
        // The path needs at least one point. With a single point this is a plain tap: the finger
        // goes down, moves to where it already is and lifts.
        stage->touch(TouchPhase::began, path.front());
        for (const Point point : path) stage->touch(TouchPhase::moved, point);
        stage->touch(TouchPhase::ended, path.back());
    }

    Host host{{.offscreen = true}};
    // Has to stay below host, since members are initialised in the order of their declaration.
    Stage* stage = host.stage();
};

}  // namespace

TEST_F(Widgets, AButtonForgivesASmallSlipAndReportsTapsEvenWhenGrey) {
    auto* button = stage->add(make<QOZ_Scale9Button>("Go", 100, 50), {200, 200});
    std::vector<double> taps;
    stage->on(Events::kTriggered, button, [&](const Event& event) { taps.push_back(event.data["x"].number()); });
    // The button spans x from 200 to 300. Lifting at 320, 20 past its edge, still counts as a tap.
    touch({{250, 220}, {320, 220}});
    // Reaching 330 cancels the touch for good, even though the finger returns to 251 before it
    // lifts.
    touch({{250, 220}, {330, 220}, {251, 220}});
    touch({{140, 220}});
    // Widens the area that takes touches: 140 was no tap before this call, and 141 is one after
    // it.
    button->addRectClick(300, 100);
    touch({{141, 220}});

    button->showGlow();
    // Disabling does not silence the button, so the tap at 252 is still reported. The glow is gone
    // once the button is enabled again.
    button->setEnabled(false);
    touch({{252, 220}});
    button->setEnabled(true);
    EXPECT_FALSE(button->isGlowing());
    EXPECT_THAT(taps, ElementsAre(320, 141, 252));
}

TEST_F(Widgets, EverySkinLettersItsLabelInInkThatReadsOnIt) {
    // Labels are large and bold, so a contrast of 3 to 1 against the middle of the face is enough to read them. The
    // small dark skin is left out: every button in it letters its own label.
    constexpr Size kFace{150, 70};
    constexpr double kLeast = 3;
    using Skins = QOZ_Scale9Button;
    for (const std::string_view skin :
         {Skins::BUTTON_NORMAL, Skins::BUTTON_SMALL, Skins::BUTTON_RED, Skins::BUTTON_ENTERGAME,
          Skins::BUTTON_GUILDFIGHT0, Skins::BUTTON_GUILDFIGHT1, Skins::BUTTON_NO_GUILD, Skins::BUTTON_GUILD_AMEND,
          Skins::BUTTON_GUILD_SHOP, Skins::BUTTON_GUILD_RED, Skins::BUTTON_STONE}) {
        auto* button = stage->add(make<QOZ_Scale9Button>("", kFace.width, kFace.height, skin), {0, 0});
        const Color ink = button->label()->textfield()->color() & 0xFFFFFF;
        const Bitmap shot = host.capture();
        // 21 is the highest contrast ratio there is, black on white, so the first sample replaces
        // it or equals it.
        double worst = 21;
        // Samples the face at x 45, 75 and 105 of 150, halfway down. The label is empty, so no
        // letter covers these points.
        for (const double across : {0.3, 0.5, 0.7}) {
            const Color face = shot.pixel(static_cast<int>(kFace.width * across), kFace.height / 2) & 0xFFFFFF;
            worst = std::min(worst, contrastRatio(ink, face));
        }
        EXPECT_GE(worst, kLeast) << skin;
        // Taken off so that the next skin is captured without this one beneath it.
        button->removeFromParent();
    }
}

TEST_F(Widgets, DraggingAListByAButtonIsNoTap) {
    auto* scroll = stage->add<ScrollContainer>(Size{300, 100});
    auto* button = scroll->content()->add<QOZ_Scale9Button>("Buy", 200, 300);
    button->onTap(button, [] { ADD_FAILURE() << "bought by accident"; });
    touch({{50, 90}, {50, 70}, {50, 40}});
    // The finger travels 50, from 90 to 40, and the list follows by 40.
    EXPECT_EQ(scroll->scrollPosition(), 40);
}

TEST_F(Widgets, ALockedTabReportsToItsFirstCallbackAndSelectsOnlyOnceUnlocked) {
    const Texture skin = GlobalFunction::getTexture("UI_tab_defaultSkin_0_0000");
    auto* bar = stage->add<TabBarLockable>(
        std::vector<TabItem>{"a", "b"},
        ToggleStyle{.normal = {skin}, .disabled = {.label = {.color = 0x666666}}, .size = {100, 60}});
    std::vector<int> refused;
    bar->setChildStatus(1, false, [&](int index) { refused.push_back(index); });
    // This second callback must be ignored while the tab stays locked; a -1 in the list would show
    // that it had replaced the first or run beside it.
    bar->setChildStatus(1, false, [&](int) { refused.push_back(-1); });
    // Tabs are 100 wide, so x 150 falls on the second one.
    touch({{150, 30}});
    EXPECT_EQ(bar->selectedIndex(), 0);
    // The locked tab still takes touches, so it is its normal style that carries the disabled
    // label colour.
    EXPECT_EQ(bar->tabAt(1)->style().normal.label.color, 0x666666u);
    bar->setChildStatus(1, true);
    touch({{150, 30}});
    EXPECT_EQ(bar->selectedIndex(), 1);
    EXPECT_THAT(refused, ElementsAre(1));
}

TEST_F(Widgets, ALayoutCallbackRunsOnceOnTheStageAndNeverAfterDisposal) {
    int calls = 0;
    const auto text = GlobalTextStyle::getMessageText("words");
    text->setLayoutFun(text, [&] {
        ++calls;
        // Set from within the running callback, this one must not run, not even after the text
        // changes below; it would lift the count past 100.
        text->setLayoutFun(text, [&] { calls += 100; });
    });
    host.step();
    EXPECT_EQ(calls, 0);
    stage->addChild(text);
    EXPECT_EQ(calls, 0);
    host.step();
    text->setText("more words");
    host.step();
    // Still waiting when the text is disposed of, so the next step must not call it.
    text->setLayoutFun(stage, [&] { ++calls; });
    text->dispose();
    host.step();
    EXPECT_EQ(calls, 1);
}

TEST_F(Widgets, OnlyWebLinksOfALinkFieldReachTheBrowser) {
    std::vector<std::string> opened;
    Device::setBrowser([&](const std::string& url) { opened.push_back(url); });
    auto* field = stage->add<HtmlTextField>(200, 40, "<a href='https://example.org/a'>一二三</a>", true, "", 20);
    // Three characters of size 20 cover about 60 of the field's 200. The touch at 100 meets them,
    // while the one at 10 lands beside them and opens nothing.
    touch({{100, 20}});
    touch({{10, 20}});
    // The words stay where they were, so the same touch meets this link, yet its address is not
    // passed to the browser.
    field->setText("<a href='file:///etc/passwd'>一二三</a>");
    touch({{100, 20}});
    field->dispose();
    // This renderer shows the same kind of markup, but a touch on its link opens nothing.
    stage->add<TextFieldHtmlRenderer>(TextFormat{.size = 20})->setText("<a href='https://example.org/b'>一二三</a>");
    touch({{20, 15}});
    EXPECT_THAT(opened, ElementsAre("https://example.org/a"));
}

TEST_F(Widgets, ACountdownRoundsUpEndsOnceAndFreesItsNameWhenItLeaves) {
    std::vector<std::string> log;
    auto* timer = stage->add<QOZ_TimeStatus>("sale", nullptr, [&](int left) { log.push_back(std::to_string(left)); });
    timer->refresh(
        2.2, "over", "in ", [&] { log.emplace_back("end"); }, "!", true);
    host.step();
    // 2.2 seconds are rounded up, so the text starts at 3 and not at 2.
    EXPECT_EQ(timer->shownText(), "in 00:00:03!");
    EXPECT_EQ(timer->bgWidth(), timer->reTextWidth() + 60);
    runFor(5);
    EXPECT_EQ(timer->shownText(), "over");
    // The end callback runs before the count of 0 is reported, and once only, although the clock
    // runs on well past the end.
    EXPECT_THAT(log, ElementsAre("2", "1", "end", "0"));

    // The reference keeps the timer alive after it leaves the stage. Off the stage it stands
    // still, so its 60 seconds are untouched after the two that follow, and its name is free for a
    // second timer.
    const Ref<QOZ_TimeStatus> gone = timer;
    gone->setTime(60);
    gone->removeFromParent();
    auto* next = stage->add<QOZ_TimeStatus>("sale");
    next->refresh(
        1, "", "in ", [next] { next->dispose(); }, "", true);
    // Lets the test see that the timer, which disposes of itself inside its own end callback, is
    // really freed.
    const auto watched = weak(next);
    runFor(2);
    EXPECT_EQ(gone->time(), 60);
    EXPECT_FALSE(watched);
}

TEST_F(Widgets, ATimedBubbleUnrollsRollsUpAndRests) {
    auto* bubble = stage->add<QOZ_TextPop>(200, 80, QOZ_TextPop::TEXTPOP_LEFT);
    const Rect pointer = bubble->icon()->bounds();
    EXPECT_NEAR(pointer.right(), 10, 1e-6);
    EXPECT_NEAR(pointer.y, pointer.height + 10, 1e-6);
    bubble->show("hello", 1, 3);
    // The running totals are 3.9, 7.3 and 7.7 seconds: fully shown, then invisible but still
    // playing, then at rest. An alpha of 0 alone does not mean that the bubble has finished.
    runFor(3.9);
    EXPECT_EQ(bubble->alpha(), 1);
    runFor(3.4);
    EXPECT_EQ(bubble->alpha(), 0);
    EXPECT_TRUE(bubble->isPlaying());
    runFor(0.4);
    EXPECT_FALSE(bubble->isPlaying());
}

TEST_F(Widgets, AnIconRowKeepsItsIconScaleButNotItsShiftWhenRebuilt) {
    const auto row = make<QOZ_MutilTextFieldIcon>("", "1200", "UI_tag_warn_0_0000");
    row->setIconScale(0.5);
    row->moveIcon(7, 0);
    // A new text rebuilds the row. The scale of 0.5 is applied again, while the shift by 7 is not.
    row->setTxt2("5");
    EXPECT_EQ(row->icon()->x(), 12);
    EXPECT_EQ(row->icon()->scaleX(), 0.5);
    // The rebuild replaces the old children; a row that only added to them would hold more than
    // three.
    EXPECT_EQ(row->numChildren(), 3);
}

TEST_F(Widgets, AScrollingTextReportsItsSizeOncePerText) {
    auto* scroll = stage->add<ScrollScreenForTxt>("", 0, 0);
    std::vector<Rect> reports;
    scroll->on(ScrollScreenForTxt::EVENT_REC, scroll,
               [&](const EventWith<Rect>& event) { reports.push_back(event.content); });
    scroll->reInit("<font size='20'>一二三四五六七八九十</font>", 90, 50);
    runFor(0.1);
    EXPECT_EQ(scroll->maxScrollPosition(), 32);
    // The width of -1 leaves the 90 as it was, and the height of 200 is cut to that of the text:
    // 50 shown plus 32 to scroll make 82.
    scroll->setRecWH(-1, 200);
    runFor(0.1);
    EXPECT_EQ(scroll->bounds(), (Rect{0, 0, 90, 82}));
    EXPECT_THAT(reports, ElementsAre(Rect{0, 0, 90, 82}));
}

TEST_F(Widgets, TickerLinesTakeTurnsAndAreNeverQueuedTwice) {
    const std::vector<std::string> texts{"a", "b", "c", "d"};
    auto* ticker = stage->add<QOZ_ScrollText>(texts, 300, 20, 1);
    // Hands over the same lines again and again; those already waiting must not be queued a second
    // time.
    for (int times = 0; times < 3; ++times) ticker->setData(texts);
    std::string entered;
    for (int frame = 0; frame < 370; ++frame) {
        host.step();
        const std::string last = ticker->childAt(ticker->numChildren() - 1)->shownText();
        // A line stays the newest child for many frames, so it is noted only when it differs from
        // the one noted last.
        if (!entered.ends_with(last)) entered += last;
    }
    EXPECT_EQ(entered, "bcdabcdab");
}

TEST_F(Widgets, HitPointTicksThinOutAsHitPointsGrow) {
    // Each list holds the tick widths from left to right. 9999 points give nine ticks with a
    // thicker one in the middle, while one point more leaves a single tick, because the spacing
    // grows with the total.
    const std::pair<double, std::vector<double>> cases[] = {
        {0, {}},
        {9999, {1, 1, 1, 1, 2, 1, 1, 1, 1}},
        {10000, {2}},
        {49999, {2, 2, 2, 2, 3, 2, 2, 2, 2}},
        {100000, {3, 3, 3}},
        {300000, {1, 1}},
    };
    for (const auto& [maxHp, expected] : cases) {
        const auto bar = make<element::ProgressBar>(1, 1, maxHp);
        std::vector<double> widths;
        const auto* fill = dynamic_cast<Container*>(bar->childAt(1));
        // The first child is no tick, so the count starts at 1.
        for (int tick = 1; tick < fill->numChildren(); ++tick)
            widths.push_back(std::round(fill->childAt(tick)->width()));
        EXPECT_EQ(widths, expected) << maxHp;
    }
    // However large the total, the number of children has to stay bounded.
    EXPECT_LT(dynamic_cast<Container*>(make<element::ProgressBar>(2, 1, 2e9)->childAt(1))->numChildren(), 200);
}

TEST_F(Widgets, ABarFlashesWhatItLostAndKeepsItsRatioWhenEmptied) {
    const Texture strip = Texture::fromBitmap(Bitmap(100, 10, 0xFFFFFFFF));
    auto* bar = stage->add<display::ProgressBar>(Texture::fromBitmap(Bitmap(100, 10)), strip,
                                                 display::ProgressBar::Config{3, 4});
    // Takes the places by value and returns the same list with each place replaced by its colour.
    const auto colorsAt = [&](std::vector<int> places) {
        const Bitmap shot = host.capture();
        for (int& place : places) place = shot.pixel(place, 5) & 0xFFFFFF;
        return places;
    };
    bar->setRatio(0.7);
    bar->setClip(0.4, 0xFF0000);
    bar->setRatio(0.4);
    // The fill ends at 40 and the lost part reaches from there to 70, so each edge is sampled two
    // pixels to either side.
    EXPECT_THAT(colorsAt({38, 42, 68, 72}), ElementsAre(0xFFFFFF, 0xFF0000, 0xFF0000, 0));
    runFor(10 * Host::kStepSeconds);
    bar->setRatio(0);
    EXPECT_THAT(colorsAt({38, 42}), ElementsAre(0, 0));
    // Emptying the bar clears its picture, but ratio() still answers with the 0.4 set before.
    EXPECT_EQ(bar->ratio(), 0.4);
}

TEST_F(Widgets, ABarsMarkerRidesOnItsFillAndATweenedBarKeepsItsFirstTotal) {
    const Texture strip = Texture::fromBitmap(Bitmap(100, 10));
    auto* bar = stage->add<display::ProgressBar>(strip, strip, display::ProgressBar::Config{3, 4});
    bar->addTop(strip);
    // A ten-thousandth of 100 is far less than a pixel, yet the marker stands at 1 and stays
    // visible.
    bar->setRatio(0.0001);
    EXPECT_EQ(bar->top()->x(), 1);
    EXPECT_TRUE(bar->top()->visible());
    // Past the full length the marker has nowhere to ride and is hidden.
    bar->setRatio(2);
    EXPECT_FALSE(bar->top()->visible());

    auto* tweened = stage->add<QOZ_ProgressBar>("UI_sign_exp_0_0000", "UI_sign_exp_1_0000", "UI_sign_jug_1_0000");
    const DisplayObject* icon = tweened->childAt(2);
    tweened->UpdateBar(5, 10);
    tweened->UpdateBar(7, 20);
    runFor(0.6);
    // The total of 10 from the first update is kept, so 7 gives 0.7 and not 7 / 20. The 4 and the
    // 8 are the margin at one end and at both.
    EXPECT_NEAR(icon->x(), 4 + 0.7 * (tweened->barWidth() - 8), 1e-6);
    // 10 of the kept total of 10 is full, which hides the icon at once, without a step.
    tweened->UpdateBar(10, 20);
    EXPECT_FALSE(icon->visible());
}

TEST_F(Widgets, AWebPageAppearsOnlyOnceLoadedAndNeverAfterBeingCleared) {
    const ServerProcess server;
    const auto awaitPages = [] {
        for (; Http::inFlight() > 0; Http::poll()) Http::wait(2);
    };
    std::vector<std::string> locations;
    const auto open = [&](const std::string& path) {
        return make<StageWebViewBase>(stage, server.url() + path, Rect{0, 50, 640, 900},
                                      [&](const std::string& address) { locations.push_back(address); });
    };
    // Of three requests one finds no page, one is cleared while still loading and one succeeds.
    // Only the last may reach the stage and report its address.
    const auto missing = open("/no-such-page");
    open("/notice/")->clear();
    const auto page = open("/notice/");
    EXPECT_EQ(stage->numChildren(), 0);
    awaitPages();
    ASSERT_EQ(stage->numChildren(), 1);
    EXPECT_NE(stage->childAt(0)->shownText(), "");
    EXPECT_THAT(locations, ElementsAre(server.url() + "/notice/"));
    page->clear();
    EXPECT_EQ(stage->numChildren(), 0);
    // Http is shared by the whole process, so it is reset before the server goes at the end of the
    // scope.
    Http::reset();
}
