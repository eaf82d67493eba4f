/*
 * Exercises lists, scrolling, tabs, pop-ups, alerts and text inputs by touching and typing as a
 * player would. The fixture builds lists in a view of 100 by 100, sends touches to the stage and
 * steps the host so that the controls catch up. Many expected positions are sums of row heights,
 * gaps and padding, so a change to one of these moves them. Rows are reused as a list scrolls, so
 * a row pointer stands for an item only while that row holds it.
 */
#include "core/numbers.h"
#include "platform/controls/list.h"
#include "platform/controls/native_alert.h"
#include "platform/controls/pop_up_manager.h"
#include "platform/controls/scroll_container.h"
#include "platform/controls/tab_bar.h"
#include "platform/controls/text_input.h"
#include "platform/scene_fixture.h"

using testing::ElementsAre;

namespace {

/// Its item is its height. It rebuilds itself for every item, as the game's rows do.
class Row : public ListRow {
public:
    explicit Row(double width) : mWidth(width) {}

    void setData(Value data) override {
        ListRow::setData(data);
        // A row is reused for other items, so the old quad has to go first; otherwise the row
        // would stay as high as the tallest item it ever held.
        disposeChildren();
        add<Quad>(mWidth, data.number());
    }

private:
    double mWidth;
};

/// Counts the items it is handed.
class CountingRow : public ListRow {
public:
    explicit CountingRow(int* fills) : mFills(fills) {}

    void setData(Value data) override {
        ++*mFills;
        ListRow::setData(data);
        disposeChildren();
        add<Quad>(100, 20);
    }

private:
    int* mFills;
};

class Controls : public SceneTest {
protected:
    List* addList(int count, ListLayout layout = ListLayout::vertical(), double rowWidth = 100) {
        auto* list = stage->add<List>(Size{100, 100}, layout);
        // Items are 20 high, so in a plain vertical list row n starts at 20 × n.
        list->setItems(std::vector<Value>(count, 20), rowsOf<Row>(rowWidth));
        host.step();
        return list;
    }
    void tap(Point at) {
        stage->touch(TouchPhase::began, at);
        stage->touch(TouchPhase::ended, at);
        host.step();
    }
    /// Leaves the finger down.
    void drag(Point from, Point step, int steps) {
        stage->touch(TouchPhase::began, from);
        for (mFinger = from; steps > 0; --steps) {
            stage->touch(TouchPhase::moved, mFinger = mFinger + step);
            host.step();
        }
    }
    void release() { stage->touch(TouchPhase::ended, mFinger); }
    static double topOf(const DisplayObject* object) { return object->boundsIn(nullptr).y; }

private:
    Point mFinger;
};

}  // namespace

TEST_F(Controls, ALongListKeepsOnlyTheRowsInViewAndReachesItsEnd) {
    List* list = addList(1000, ListLayout::vertical(5, {.top = 3, .bottom = 35}));
    // Padding above, 1000 rows of 20 with gaps of 5, less the gap after the last, padding below,
    // less the view: 24,933.
    EXPECT_EQ(list->maxScrollPosition(), 3 + 1000 * 25 - 5 + 35 - 100);
    for (double position = 0; position < 2000; position += 37) {
        list->scrollTo(position);
        for (const ListRow* row : list->rows()) ASSERT_EQ(topOf(row), 3 + row->index() * 25 - position);
        // A first row lower than 5 would mean that the one before it, ending 5 higher, was in view
        // but missing. A last row above 75 would leave room for another, 25 further down.
        ASSERT_LE(topOf(list->rows().front()), 5);
        ASSERT_GE(topOf(list->rows().back()), 75);
    }
    list->scrollTo(kInfinity);
    // Row 999 starts at 3 + 999 × 25 = 24,978, and the position stops at the maximum: 24,978 −
    // 24,933 = 45.
    EXPECT_EQ(topOf(list->rowAt(999)), 45);
    EXPECT_LE(list->content()->numChildren(), 6);
}

TEST_F(Controls, RowsOfUnknownHeightsScrollIntoViewAndNeverJump) {
    auto* list = stage->add<List>(Size{100, 100});
    std::vector<Value> heights;
    for (int index = 0; index < 200; ++index) heights.emplace_back(10 + index % 4 * 15);
    list->setItems(heights, rowsOf<Row>(100));
    list->scrollToIndex(150);
    host.step();
    // Row 150 is 40 high and is centred: (100 − 40) / 2 = 30. Row 199, checked at the end, is 55
    // high but closes the list, so it rests on the bottom edge at 100 − 55 = 45.
    EXPECT_EQ(topOf(list->rowAt(150)), 30);

    for (int step = 0; step < 50; ++step) {
        const int index = list->rows().front()->index();
        const double top = topOf(list->rowAt(index));
        // Rows of other heights come in from above. Whatever the list corrects for them, a row
        // already in view must move by exactly 9.
        list->scrollTo(list->scrollPosition() - 9);
        ASSERT_EQ(topOf(list->rowAt(index)), top + 9);
    }
    list->scrollToIndex(199, 0.3);
    runFor(0.5);
    ASSERT_TRUE(list->rowAt(199));
    EXPECT_EQ(topOf(list->rowAt(199)), 45);
}

TEST_F(Controls, ARowThatUnfoldsPushesTheOthersAndRemovedItemsCloseUp) {
    List* list = addList(4);
    list->setSelectedIndex(2);
    list->rowAt(1)->setHeight(50);
    EXPECT_EQ(topOf(list->rowAt(2)), 70);
    list->removeItem(1);
    list->insertItem(0, 7);
    list->insertItem(0, 0);
    // The selection follows its item: from 2 to 1 on the removal, then to 3 with the two
    // insertions. Rows of 0, 7 and 20 now lie above it, hence 27.
    EXPECT_EQ(list->selectedIndex(), 3);
    EXPECT_TRUE(list->rowAt(3)->isSelected());
    EXPECT_EQ(topOf(list->rowAt(3)), 27);
    list->setItems({});
    EXPECT_TRUE(list->rows().empty());
    EXPECT_EQ(shownAt(50, 10), 0u);
}

TEST_F(Controls, TilesAreCentredAsABlockAndStripsRunSideways) {
    List* tiles = addList(50, ListLayout::tiled(5, 10, {.top = 4}), 25);
    // Three tiles of 25 with gaps of 5 take 85; a fourth would need 115. Half of the 15 left over
    // is 7.5, rounded to 8. Index 5 is the third tile of the second line: 7.5 + 60 rounds to 68,
    // and 4 + 20 + 10 = 34. Fifty tiles need 17 lines.
    EXPECT_EQ(tiles->rowAt(0)->position(), (Point{8, 4}));
    EXPECT_EQ(tiles->rowAt(5)->position(), (Point{68, 34}));
    EXPECT_EQ(tiles->maxScrollPosition(), 4 + 17 * 30 - 10 - 100);

    List* strip = addList(10, ListLayout::horizontal(8, {}, VAlign::center), 30);
    // The first 10 pixels of a drag are not scrolled: 60 − 10 = 50, so row 2 moves from 2 × 38 =
    // 76 to 26.
    drag({90, 50}, {-10, 0}, 6);
    EXPECT_EQ(strip->rowAt(2)->boundsIn(nullptr), (Rect{26, 40, 30, 20}));
}

TEST_F(Controls, ATapSelectsButADragScrollsOnAndComesToRest) {
    List* list = addList(100);
    int taps = 0;
    list->rowAt(4)->on(Events::kTriggered, list, [&] { ++taps; });
    // Six pixels in all are too few for a drag, so the release is still a tap on row 4, which
    // spans 80 to 100.
    drag({50, 90}, {0, -3}, 2);
    release();
    EXPECT_EQ(list->selectedIndex(), 4);

    // The row under the finger leaves the view and is given other items on the way.
    drag({50, 90}, {0, -20}, 12);
    EXPECT_EQ(list->scrollPosition(), 230);
    release();
    runFor(0.1);
    EXPECT_TRUE(list->isScrolling());
    EXPECT_GT(list->scrollPosition(), 300);

    // A touch on a list that is still gliding stops it and does not select the row beneath.
    tap({50, 50});
    EXPECT_FALSE(list->isScrolling());
    EXPECT_EQ(list->selectedIndex(), 4);
    EXPECT_EQ(taps, 1);
}

TEST_F(Controls, EdgesStretchAndSpringBackUnlessTheyAreRigid) {
    auto* scroll = stage->add<ScrollContainer>(Size{100, 100});
    scroll->content()->add<Quad>(100, 300);
    drag({50, 10}, {0, 20}, 4);
    EXPECT_LT(scroll->scrollPosition(), -10);
    release();
    runFor(1);
    EXPECT_EQ(scroll->scrollPosition(), 0);

    drag({50, 90}, {0, -40}, 3);
    release();
    runFor(2);
    EXPECT_EQ(scroll->scrollPosition(), 200);
    EXPECT_FALSE(scroll->isScrolling());

    scroll->setElasticEdges(false);
    drag({50, 90}, {0, -20}, 4);
    EXPECT_EQ(scroll->scrollPosition(), 200);
    release();
    // Two notches arrive before any step and must add up, 90 each: 200 − 180 = 20.
    stage->wheel({50, 50}, {0, -1});
    stage->wheel({50, 50}, {0, -1});
    runFor(1);
    EXPECT_EQ(scroll->scrollPosition(), 20);
}

TEST_F(Controls, ARowMayDisposeItsListFromItsOwnTap) {
    host.step();
    const int before = RefCounted::liveCount();
    List* list = addList(10);
    // The row that sends the event goes with its list while its own tap is still being handled,
    // and after the step in tap nothing of either may be left.
    list->rowAt(0)->on(Events::kTriggered, list, [list] { list->dispose(); });
    tap({50, 10});
    EXPECT_EQ(RefCounted::liveCount(), before);
}

TEST_F(Controls, TabsReportRealChangesOnlyAndCheckBoxesToggle) {
    const Texture red = plainTexture(10, 20, 0xFF0000);
    const Texture blue = plainTexture(10, 20, 0x0000FF);
    auto* bar = stage->add<TabBar>(std::vector<TabItem>{"a", {"b", 7}, "c"},
                                   ToggleStyle{.normal = {red}, .selected = {blue}, .size = {30, 10}}, 2);
    std::vector<int> log;
    bar->on(Events::kCreationComplete, bar, [&] { log.push_back(-1); });
    bar->on(Events::kChange, bar, [&] { log.push_back(bar->selectedIndex()); });
    // Three tabs of 30 and two gaps of 2 make 94. The height is the picture's 20, although the
    // style asks for 10.
    EXPECT_EQ(bar->bounds(), (Rect{0, 0, 94, 20}));
    bar->tabAt(2)->setEnabled(false);
    // The taps hit the tab already selected, tab 1 twice and the disabled tab 2, so just one
    // change is logged. Setting the index in code later logs another; the leading -1 is the
    // creation.
    for (const double x : {10, 40, 40, 80}) tap({x, 10});
    EXPECT_EQ(bar->selectedItem().indexID, 7);
    EXPECT_THAT(shownAt(2, 2), LooksLike(0xFF0000));
    EXPECT_THAT(shownAt(34, 2), LooksLike(0x0000FF));
    bar->setSelectedIndex(0);
    EXPECT_THAT(log, ElementsAre(-1, 1, 0));

    auto* box = stage->add(make<CheckBox>(red, blue, "agree"), {0, 50});
    tap({30, 60});
    EXPECT_TRUE(box->isSelected());
    tap({5, 60});
    EXPECT_FALSE(box->isSelected());
}

TEST_F(Controls, AModalPopUpBlocksTheSceneUntilItIsClosedInAnyWay) {
    List* list = addList(5);
    PopUpContentManager popUps;
    const std::function<void()> ways[] = {[&] {
                                              tap({5, 5});
                                          },
                                          [&] { host.pressKey(Key::back); }, [&] { popUps.content()->dispose(); }};
    // One manager is reopened in each round, so each way of closing has to leave it ready for the
    // next, even when the content is disposed from outside.
    for (const auto& close : ways) {
        popUps.open(make<Quad>(20, 10));
        EXPECT_EQ(popUps.content()->position(), (Point{40, 45}));
        EXPECT_THROW(popUps.open(make<Quad>(1, 1)), std::logic_error);
        // Starts on the pop-up and ends outside it, which must not count as a tap outside.
        drag({50, 50}, {0, -20}, 2);
        release();
        ASSERT_TRUE(popUps.isOpen());
        close();
        EXPECT_FALSE(popUps.isOpen());
        EXPECT_EQ(list->selectedIndex(), -1);
    }
    tap({5, 5});
    EXPECT_EQ(list->selectedIndex(), 0);
}

TEST_F(Controls, ADevicesPageTakesTheBackKeyBeforeTheGameTheTopmostFirst) {
    std::vector<std::string> heard;
    // The game listens from the start, before any page is shown.
    stage->on(HostEvents::kKeyDown, stage, [&](KeyEvent& event) {
        heard.push_back(event.handled ? "game, handled" : "game");
        event.handled = true;
    });
    const auto leftBy = [&](const std::string& name) {
        // The buttons copy the name because they are pressed after this lambda has returned. The
        // back key presses the last one, Cancel.
        NativeAlert::showLeftByBack(name, "",
                                    {{"OK", [&heard, name] { heard.push_back(name + " OK"); }},
                                     {"Cancel", [&heard, name] { heard.push_back(name + " Cancel"); }}});
    };
    leftBy("store");
    leftBy("second store");
    // A plain alert leaves the key to what lies beneath.
    NativeAlert::show("plain", "", {{"OK", [&heard] { heard.push_back("plain OK"); }}});
    for (int press = 0; press < 3; ++press) host.pressKey(Key::back);
    host.pressKey(Key::home);
    // The first two presses go to the pages, newest first, though the game listened earlier. The
    // third back and the home key reach the game unhandled.
    EXPECT_THAT(heard, ElementsAre("second store Cancel", "store Cancel", "game", "game"));
}

TEST_F(Controls, AnInputFiltersLimitsEditsAndMasks) {
    auto* input = stage->add<TextInput>(Size{100, 30}, TextFormat{.size = 20});
    input->setPrompt("code");
    // The brackets are plain characters here, not a pattern: [ is accepted along with a to c, the
    // digits and the hyphen.
    input->setRestrict("[a-c0-9]-");
    input->setMaxChars(5);
    host.typeText("1");
    EXPECT_EQ(input->shownText(), "code");

    tap({50, 15});
    host.typeText("aZ[d-");
    host.pressKey(Key::left);
    host.pressKey(Key::backspace);
    // The text is now a- with the caret in between. The line break is filtered out and three of
    // the five places are free, so 123 goes in and 45 is dropped.
    host.setClipboardText("1\n2345");
    host.pressKey(Key::paste);
    EXPECT_EQ(input->text(), "a123-");
    tap({1, 15});
    // With the caret at the start, backspace has nothing to remove and erase takes the a after it.
    host.pressKey(Key::backspace);
    host.pressKey(Key::erase);
    EXPECT_EQ(input->text(), "123-");

    input->setRestrict("");
    host.typeText("😀");
    input->setDisplayAsPassword(true);
    EXPECT_EQ(input->shownText(), "****");
}

TEST_F(Controls, OneInputHasTheKeyboardAndComposedTextCountsOnlyWhenFinished) {
    auto* first = stage->add<TextInput>(Size{100, 30}, TextFormat{});
    auto* second = stage->add(make<TextInput>(Size{100, 30}, TextFormat{}), {0, 40});
    first->setFocus();
    second->setFocus();
    TextEvent composing(HostEvents::kTextComposing, "ni");
    stage->dispatch(composing);
    EXPECT_EQ(second->shownText(), "ni");
    EXPECT_EQ(second->text(), "");
    host.typeText("你");
    EXPECT_EQ(second->shownText(), "你");
    EXPECT_EQ(first->text(), "");

    tap({50, 90});
    EXPECT_FALSE(second->hasFocus());
    first->setFocus();
    // An input that is hidden gives up the keyboard by the next step, without being told to.
    first->setVisible(false);
    host.step();
    EXPECT_FALSE(first->hasFocus());
}

TEST_F(Controls, TheRowThatScrollingBringsNextIsFilledAheadOutOfSightAndShownAsItWas) {
    int fills = 0;
    auto* list = stage->add<List>(Size{100, 100});
    std::vector<Value> items;
    for (int item = 0; item < 100; ++item) items.emplace_back(item);
    list->setItems(items, rowsOf<CountingRow>(&fills));
    host.step();
    // Collects the rows that hold an item but are hidden. Calling rows() first brings the list up
    // to date, and the index test leaves out rows that have no item.
    const auto waiting = [list] {
        list->rows();
        std::vector<const ListRow*> hidden;
        for (int i = 0; i < list->content()->numChildren(); ++i) {
            const auto* row = dynamic_cast<const ListRow*>(list->content()->childAt(i));
            if (row && !row->visible() && row->index() >= 0) hidden.push_back(row);
        }
        return hidden;
    };
    const auto scroll = [list](double position) {
        list->scrollTo(position);
        list->rows();
    };
    const int last = list->rows().back()->index();
    ASSERT_EQ(waiting().size(), 1u);
    const ListRow* next = waiting().front();
    EXPECT_EQ(next->index(), last + 1);
    EXPECT_EQ(next->data(), Value(last + 1));
    EXPECT_EQ(list->rowAt(last + 1), nullptr) << "a row out of sight is not among the shown";

    int before = fills;
    // Rows 0 to 4 filled the view exactly and row 5 was ready. It now shows at 100 − 10 = 90
    // without being filled again, and row 6 is the one new fill.
    scroll(10);
    EXPECT_EQ(list->rowAt(last + 1), next) << "the row made ready is the one shown";
    EXPECT_TRUE(next->visible());
    EXPECT_EQ(fills, before + 1) << "only the row after it is filled";
    EXPECT_EQ(waiting().front()->data(), Value(last + 2));

    // Going back, the row before the first is the one made ready.
    scroll(200);
    scroll(190);
    EXPECT_EQ(waiting().front()->index(), list->rows().front()->index() - 1);

    // A changed item is handed over again.
    scroll(200);
    const int coming = waiting().front()->index();
    // Puts another item at the index already made ready, so the hidden row is out of date and has
    // to be filled again before it shows.
    list->insertItem(coming, 1000);
    before = fills;
    scroll(220);
    EXPECT_EQ(list->rowAt(coming)->data(), Value(1000));
    EXPECT_GT(fills, before);
}
