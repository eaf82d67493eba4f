/*
 * Checks the tree of display objects: geometry, the order of children, stage events, hit testing,
 * touches, frames and release. Most tests put listeners on objects that record what they hear,
 * change the tree, sometimes from inside those listeners, and compare the record with an exact
 * order. Raw pointers to removed or disposed children stay usable within a test because objects
 * are released at the end of a step or by releasePending(), so a step added in between could leave
 * such pointers dangling.
 */
#include "core/log.h"
#include "platform/scene_fixture.h"

using testing::ElementsAre;

namespace {

using Scene = SceneTest;

TEST_F(Scene, BoundsFollowPivotMirroringAndRotationIntoAnySpace) {
    Container* holder = stage->add(make<Container>(), {10, 20});
    Quad* quad = holder->add(make<Quad>(40, 10), {50, 0});
    quad->setPivot(10, 0);
    // A point x of the quad lands at 50 - 2 * (x - 10) in the holder: its left edge at 70 and its
    // right edge, 40, at -10. The mirrored quad thus spans -10 to 70, and its bounds must still
    // have a positive width.
    quad->setScaleX(-2);
    EXPECT_EQ(quad->bounds(), (Rect{-10, 0, 80, 10}));
    // Through the stage: the holder adds (10, 20) and the other container takes away (0, 5), so
    // (-10, 0) becomes (0, 15).
    EXPECT_EQ(quad->boundsIn(stage->add(make<Container>(), {0, 5})), (Rect{0, 15, 80, 10}));

    // A quarter turn makes the content's height of 10 the holder's width. The quad's origin, at
    // (70, 0) in the holder, turns to (0, 70) and with the holder's offset of 20 lands at y 90.
    holder->setRotation(kPi / 2);
    EXPECT_NEAR(holder->width(), 10, 1e-9);
    EXPECT_NEAR(quad->localToGlobal({0, 0}).y, 90, 1e-9);
    // Local bounds are cut by the clip: -10 to 70 across becomes 0 to 5, while the height of 10 is
    // less than the clip's 100.
    holder->setClipRect(Rect{0, 0, 5, 100});
    EXPECT_EQ(holder->localBounds(), (Rect{0, 0, 5, 10}));
}

TEST_F(Scene, StageEventsComeOnceEachEvenWhenListenersTakeTheTreeApart) {
    std::vector<std::string> heard;
    const auto watch = [&](DisplayObject* object, const std::string& name) {
        object->on(Events::kAddedToStage, stage, [&heard, name] { heard.push_back("+" + name); });
        object->on(Events::kRemovedFromStage, stage, [&heard, name] { heard.push_back("-" + name); });
    };
    const auto screen = make<Container>();
    watch(screen, "screen");
    watch(screen->add<Quad>(1, 1), "early");
    // Runs after the listener that records the screen and before the children are told. The late
    // child is added to a screen already on the stage, so it hears of it at once, ahead of the
    // early one, and must not be told again when the round reaches the children.
    screen->on(Events::kAddedToStage, stage, [&] {
        const auto late = make<Quad>(1, 1);
        watch(late, "late");
        screen->addChild(late);
    });
    // Disposing the screen while its removal is being told must not make the children hear of it
    // twice.
    screen->on(Events::kRemovedFromStage, stage, [&] { screen->dispose(); });

    stage->addChild(screen);
    // The screen is already a child of the stage, so this only moves it and no event may come.
    stage->addChildAt(screen, 0);
    screen->removeFromParent();
    EXPECT_THAT(heard, ElementsAre("+screen", "+late", "+early", "-screen", "-early", "-late"));
    EXPECT_EQ(stage->numChildren(), 0);
}

TEST_F(Scene, AnObjectMovedByItsRemovalListenerStaysOnTheStage) {
    Container* shelter = stage->add<Container>();
    Quad* quad = stage->add<Quad>(1, 1);
    // The listener gives the quad a new parent while removeFromParent() is still at work, which
    // must not then undo the move.
    quad->once(Events::kRemovedFromStage, stage, [&] { shelter->addChild(quad); });
    quad->removeFromParent();
    EXPECT_EQ(quad->parent(), shelter);
    EXPECT_TRUE(quad->isOnStage());

    // The stage cannot go inside its own descendant; the attempt is logged as one fault.
    shelter->addChild(stage);
    EXPECT_EQ(Log::takeFaults().size(), 1u);
}

TEST_F(Scene, ChildrenTakenFromTheBottomLeaveTheOthersInOrderAndInPlace) {
    Container* box = stage->add<Container>();
    std::vector<DisplayObject*> kept;
    for (int i = 0; i < 9; ++i) {
        kept.push_back(box->add<Quad>(1, 1));
        kept.back()->setName(std::to_string(i));
    }
    const auto names = [box] {
        std::string all;
        for (const DisplayObject* child : box->children()) all += child->name();
        return all;
    };
    std::vector<std::string> seen;
    // Each child that leaves sees itself and those above it still there; the top one puts a new child at the bottom.
    kept[8]->on(Events::kRemovedFromStage, stage, [&] { box->addChildAt(make<Quad>(1, 1), 0); });
    for (int i = 0; i < 9; ++i) {
        kept[i]->on(Events::kRemovedFromStage, stage, [&] { seen.push_back(names()); });
    }

    box->removeChild(kept[0]);
    box->removeChild(kept[1]);
    // From 012345678 the bottom goes twice and then one from the middle, leaving 235678. Putting 1
    // back at index 1 gives 2135678, and adding 2 again moves it to the top: 1356782. That move
    // within the box is not a removal, so it leaves no entry in seen.
    box->removeChild(kept[4]);
    EXPECT_EQ(names(), "235678");
    EXPECT_EQ(box->childAt(0), kept[2]);
    EXPECT_EQ(box->indexOf(kept[5]), 2);
    box->addChildAt(kept[1], 1);
    box->addChild(kept[2]);
    EXPECT_EQ(names(), "1356782");
    EXPECT_EQ(box->childByName("7"), kept[7]);
    EXPECT_EQ(box->indexOf(kept[0]), -1);

    box->disposeChildren();
    EXPECT_THAT(
        seen, ElementsAre("012345678", "12345678", "2345678", "1356782", "356782", "56782", "6782", "782", "82", "2"));
    // The child put in during the disposal was not there when it began, so it stays.
    EXPECT_EQ(box->numChildren(), 1);
    EXPECT_EQ(box->childAt(0)->name(), "");
}

TEST_F(Scene, ChildrenKeepTheirOrderAsTheListGrowsAndIsTakenFromAnyPlace) {
    // Children put anywhere, moved, and taken from the bottom and elsewhere, beside a plain list of what should be
    // there, so that the list grows through several sizes and closes up its emptied bottom slots many times.
    const int before = RefCounted::liveCount();
    Container* box = stage->add<Container>();
    std::vector<DisplayObject*> expected;
    unsigned seed = 7;
    const auto below = [&seed](std::size_t count) {
        // A fixed seed makes the same 600 steps on every run, so a failing step can be repeated.
        // The high bits are used because the low ones of such a generator follow short cycles.
        seed = seed * 1103515245 + 12345;
        return static_cast<std::size_t>(seed >> 16) % count;
    };
    for (int step = 0; step < 600; ++step) {
        const std::size_t choice = below(20);
        const std::size_t size = expected.size();
        // Of the 20 choices, 11 add, 4 of them on top, 6 take the bottom child, 2 take one from
        // anywhere and 1 moves one. That is 11 in against 8 out, so the list grows on the whole
        // while its bottom keeps being emptied.
        if (size == 0 || choice < 11) {
            const std::size_t at = choice < 4 ? size : below(size + 1);
            const Ref<Quad> made = make<Quad>(1, 1);
            box->addChildAt(made, static_cast<int>(at));
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), made);
        } else if (choice < 17) {
            box->removeChild(expected.front());
            expected.erase(expected.begin());
        } else {
            const auto from = expected.begin() + static_cast<std::ptrdiff_t>(below(size));
            // Copied before the erase, which makes the iterator invalid.
            DisplayObject* child = *from;
            expected.erase(from);
            if (choice < 19) {
                box->removeChild(child);
            } else {
                const std::size_t to = below(size + 2);
                box->addChildAt(child, static_cast<int>(to));
                // The child has left the list when its new place is counted, so the last valid
                // index is size - 1, and a larger one means the top. With five children and a
                // target of 6, it lands at index 4.
                expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(std::min(to, size - 1)), child);
            }
        }
        ASSERT_EQ(box->numChildren(), static_cast<int>(expected.size())) << "step " << step;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(box->childAt(static_cast<int>(i)), expected[i]) << "step " << step << ", child " << i;
        }
    }
    EXPECT_GT(expected.size(), 40u);
    EXPECT_EQ(box->indexOf(expected.back()), static_cast<int>(expected.size()) - 1);

    // Children put in while every child is disposed from the bottom stay in order, though the list grows meanwhile.
    std::vector<DisplayObject*> added;
    // The bottom child is the first to go, so the 70 arrive while all the others still wait to be
    // disposed.
    expected.front()->on(Events::kRemovedFromStage, stage, [&] {
        for (int i = 0; i < 70; ++i) added.push_back(box->add<Quad>(1, 1));
    });
    box->disposeChildren();
    ASSERT_EQ(box->numChildren(), 70);
    for (int i = 0; i < 70; ++i) EXPECT_EQ(box->childAt(i), added[static_cast<std::size_t>(i)]);
    box->removeChild(added.front());
    EXPECT_EQ(box->childAt(0), added[1]);

    box->dispose();
    EXPECT_EQ(box->numChildren(), 0);
    // Disposed objects are held until pending releases are carried out, so the count is back to
    // its start only after this.
    RefCounted::releasePending();
    EXPECT_EQ(RefCounted::liveCount(), before);
}

TEST_F(Scene, AClipSetAndTakenAwayLeavesTheRestOfWhatIsRarelySet) {
    Container* holder = stage->add<Container>();
    holder->add<Quad>(40, 10);
    holder->setName("holder");
    holder->setClipRect(Rect{0, 0, 5, 100});
    EXPECT_EQ(holder->hitTest({20, 5}), nullptr);
    EXPECT_EQ(holder->localBounds(), (Rect{0, 0, 5, 10}));
    // The name is set beside the clip to show that taking the clip away resets the bounds and the
    // hit area but keeps the other settings.
    holder->setClipRect(std::nullopt);
    EXPECT_EQ(holder->clipRect(), std::nullopt);
    EXPECT_EQ(holder->localBounds(), (Rect{0, 0, 40, 10}));
    EXPECT_NE(holder->hitTest({20, 5}), nullptr);
    EXPECT_EQ(holder->name(), "holder");
}

TEST_F(Scene, DisposingATreeTellsEachObjectThatItLeavesBeforeItIsDisposed) {
    // Each object hears it once, while it is not yet disposed and its container is still where it was; one moved out
    // by an earlier sibling's listener lives on, on the stage.
    Container* screen = stage->add<Container>();
    screen->setName("screen");
    std::vector<DisplayObject*> all{screen};
    for (int i = 0; i < 3; ++i) {
        Container* row = screen->add<Container>();
        row->setName("row" + std::to_string(i));
        Quad* quad = row->add<Quad>(1, 1);
        quad->setName("quad" + std::to_string(i));
        all.insert(all.end(), {row, quad});
    }
    std::vector<std::string> heard;
    for (DisplayObject* object : all) {
        // The stage pointer is copied by name because it is a member of the test, and this lambda
        // does not capture the test itself.
        object->on(Events::kRemovedFromStage, screen, [&heard, object, screen, stage = stage] {
            const bool inPlace = !object->isDisposed() && screen->parent() == stage;
            heard.push_back(object->name() + (inPlace ? "" : " too late"));
        });
    }
    // Runs after row0 has been recorded and moves row2 out, so row2 and quad2 are heard at that
    // point, before quad0. They then belong to the stage, and the disposal of the screen must pass
    // them by.
    all[1]->on(Events::kRemovedFromStage, screen, [&] { stage->addChild(all[5]); });

    screen->dispose();
    EXPECT_THAT(heard, ElementsAre("screen", "row0", "row2", "quad2", "quad0", "row1", "quad1"));
    EXPECT_THAT(stage->children(), ElementsAre(all[5]));
    EXPECT_TRUE(all[5]->isOnStage() && all[6]->isOnStage());
    for (DisplayObject* object : {all[0], all[1], all[2], all[3], all[4]}) {
        EXPECT_TRUE(object->isDisposed() && !object->isOnStage() && !object->parent()) << object->name();
    }
    EXPECT_EQ(screen->numChildren(), 0);
}

TEST_F(Scene, DisposingChildrenReachesThoseThereAtTheStartInTheirOrderWhateverTheirListenersDo) {
    // Enough children to be read in place, on a box of their own for each way a listener changes the list ahead of
    // the disposal: each of the first children goes, once, in its first place.
    using Meddling = std::function<void(Container * box, const std::vector<DisplayObject*>& first, Quad* inner)>;
    // Builds a box of eight children, the first of them holding one more, lets the caller add its
    // listeners, disposes the children and returns the names in the order heard. The recording
    // listeners are added first, so an object is recorded before its meddling listener acts.
    const auto disposedWith = [this](const Meddling& meddle) {
        std::vector<std::string> heard;
        Container* box = stage->add<Container>();
        std::vector<DisplayObject*> first;
        const auto watch = [&heard](DisplayObject* object, std::string name) {
            object->setName(name);
            object->on(Events::kRemovedFromStage, object, [&heard, name] { heard.push_back(name); });
        };
        Container* holder = box->add<Container>();
        first.push_back(holder);
        for (int i = 1; i < 8; ++i) first.push_back(box->add<Quad>(1, 1));
        for (int i = 0; i < 8; ++i) watch(first[static_cast<std::size_t>(i)], std::to_string(i));
        Quad* inner = holder->add<Quad>(1, 1);
        watch(inner, "q");
        meddle(box, first, inner);
        box->disposeChildren();
        for (const DisplayObject* child : first) EXPECT_TRUE(child->isDisposed()) << child->name();
        EXPECT_EQ(box->numChildren(), 0);
        return heard;
    };
    const auto putBackOnTop = [](Container* box, DisplayObject* child) {
        box->removeChild(child);
        box->addChild(child);
    };
    // Child 1 is heard twice: once when it is taken out and put back on top, and once when it is
    // disposed. The second comes straight after the first, because it keeps its original turn and
    // does not wait behind child 7.
    EXPECT_THAT(disposedWith([&](Container* box, const auto& first, Quad* inner) {
                    // Taken from the bottom once the one before has gone.
                    inner->on(Events::kRemovedFromStage, inner, [=] { putBackOnTop(box, first[1]); });
                }),
                ElementsAre("0", "q", "1", "1", "2", "3", "4", "5", "6", "7"));
    EXPECT_THAT(disposedWith([&](Container* box, const auto& first, Quad*) {
                    first[1]->on(Events::kRemovedFromStage, box, [=] { putBackOnTop(box, first[3]); });
                }),
                ElementsAre("0", "q", "1", "3", "2", "3", "4", "5", "6", "7"));
    EXPECT_THAT(
        disposedWith([](Container* box, const auto& first, Quad*) {
            // Sorting by falling name turns the list round in the middle of the disposal, yet the
            // order heard must remain the one from the start.
            first[1]->on(Events::kRemovedFromStage, box, [=] {
                box->sortChildren([](const DisplayObject* a, const DisplayObject* b) { return a->name() > b->name(); });
            });
        }),
        ElementsAre("0", "q", "1", "2", "3", "4", "5", "6", "7"));

    // Begun again at once, and children put in after: those are new, and stay.
    Container* box = stage->add<Container>();
    Quad* only = box->add<Quad>(1, 1);
    for (int i = 0; i < 7; ++i) box->add<Quad>(1, 1);
    // The inner call disposes the rest while the outer one is still at its first child. The outer
    // one must then end without touching the three new children, though they stand where old ones
    // stood.
    only->on(Events::kRemovedFromStage, stage, [&] {
        box->disposeChildren();
        for (int i = 0; i < 3; ++i) box->add<Quad>(1, 1);
    });
    box->disposeChildren();
    EXPECT_TRUE(only->isDisposed());
    ASSERT_EQ(box->numChildren(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(box->childAt(i)->isDisposed());
}

TEST_F(Scene, TheTopmostVisibleTouchableObjectIsHit) {
    // Fully transparent but visible, so it still takes hits.
    Quad* veil = stage->add<Quad>(50, 50, 0, 0);
    Container* above = stage->add<Container>();
    Quad* button = above->add<Quad>(20, 20);
    EXPECT_EQ(stage->hitTest({5, 5}), button);
    // The button covers (5, 5), but its container's clip starts at x 10, and what is cut away
    // cannot be hit.
    above->setClipRect(Rect{10, 0, 10, 20});
    EXPECT_EQ(stage->hitTest({5, 5}), veil);
    // The point (15, 5) is inside the clip, so it is the container's setting that shuts out the
    // button within it.
    above->setTouchable(false);
    EXPECT_EQ(stage->hitTest({15, 5}), veil);
    veil->setVisible(false);
    EXPECT_EQ(stage->hitTest({15, 5}), stage);
    // The system layer stays above children added to the stage later, so the large quad does not
    // cover the dialog.
    Quad* dialog = stage->systemLayer()->add<Quad>(20, 20);
    stage->add<Quad>(100, 100);
    EXPECT_EQ(stage->hitTest({15, 5}), dialog);
}

TEST_F(Scene, ATouchStaysWithItsObjectUntilItIsTakenOver) {
    Container* list = stage->add<Container>();
    Quad* row = list->add<Quad>(20, 20);
    std::vector<TouchPhase> rowHeard, listHeard;
    row->on(Events::kTouch, row, [&](TouchEvent& touch) { rowHeard.push_back(touch.phase); });
    list->on(Events::kTouch, list, [&](TouchEvent& touch) {
        listHeard.push_back(touch.phase);
        // Taking over during the move cancels the touch for the row, which has already heard that
        // same move, and the end then goes to the list alone.
        if (touch.moved()) stage->takeOverTouch(list);
    });
    stage->touch(TouchPhase::began, {5, 5});
    // This point is outside the row, which hears of it because the touch began there.
    stage->touch(TouchPhase::moved, {90, 90});
    stage->touch(TouchPhase::ended, {90, 90});
    // No touch is under way any more, so nobody may hear this one.
    stage->touch(TouchPhase::ended, {5, 5});

    using enum TouchPhase;
    EXPECT_THAT(rowHeard, ElementsAre(began, moved, cancelled));
    EXPECT_THAT(listHeard, ElementsAre(began, moved, ended));
}

TEST_F(Scene, FramesReachAnObjectOnceAStepAndOnlyOnTheStage) {
    int frames = 0;
    const auto quad = make<Quad>(1, 1);
    quad->on(Events::kEnterFrame, quad, [&] { ++frames; });
    host.step();
    stage->addChild(quad);
    // Leaving and coming back between two steps must neither lose the quad its frame nor give it
    // two.
    quad->removeFromParent();
    stage->addChild(quad);
    host.step();
    EXPECT_EQ(frames, 1);
    quad->removeFromParent();
    host.step();
    stage->addChild(quad);
    host.step();
    EXPECT_EQ(frames, 2);
}

TEST_F(Scene, OnlyRealChangesOnTheStageAskForAPicture) {
    Quad* shown = stage->add<Quad>(1, 1);
    // Clears the change made by adding the quad, so that what follows is judged on its own.
    stage->takeChanged();
    // The quad is at 0 already, so nothing changes; the next one is not on the stage, so its move
    // shows nowhere.
    shown->setX(0);
    make<Quad>(1, 1)->setX(5);
    host.step();
    EXPECT_FALSE(stage->takeChanged());
    shown->setColor(0xFF0000);
    EXPECT_TRUE(stage->takeChanged());
}

TEST_F(Scene, ARemovedSubtreeIsReleasedWithItsTexturesAtTheEndOfTheStep) {
    // Lets go of whatever is still pending before the counts are taken, or they would start too
    // high.
    host.step();
    const int objects = RefCounted::liveCount();
    const int textures = Texture::liveCount();
    Container* screen = stage->add<Container>();
    screen->add<Image>(plainTexture(4, 4, 0xFFFFFF));
    host.render();
    screen->removeFromParent();
    // Removal alone takes nothing apart: the subtree stays whole until the step ends, and then
    // goes together with its texture.
    EXPECT_EQ(screen->numChildren(), 1);
    host.step();
    EXPECT_EQ(RefCounted::liveCount(), objects);
    EXPECT_EQ(Texture::liveCount(), textures);
}

}  // namespace
