/*
 * Drives the overlay above the screens: toasts, flying words and numbers, the reveal of drawn
 * heroes, and the guide's masks and stories. The fixture runs a whole game and puts itself in
 * place of the guide controller and the SDK, so a tap on the overlay ends as a changed counter
 * that the test can read. Waiting moves the game's time on, and many checks stand in pairs just
 * before and just after the moment when something should change. Screens, pop-ups and reveals
 * share one stage, so tests also check which of them takes a touch and which is hidden.
 */
#include "core/json.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/dialogs.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/global/quit_game.h"
#include "game/global/selections.h"
#include "game/global/ui_names.h"
#include "game/ports/battle_stage.h"
#include "game/ports/edition_sdk.h"
#include "game/ports/guide.h"
#include "game/ui/game.h"
#include "game/ui/overlay/draw_reveal.h"
#include "game/ui/overlay/guide_layer.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "support/journey.h"

using Kind = DrawResult::Kind;

namespace {

// Each item is the same hero, so the count alone sets how many cards a reveal has; 0 gives a
// result without items.
DrawResult drawOf(Kind kind, int count, std::string_view hero = "A_1001_5") {
    return {kind, std::vector<DrawResult::Item>(count, {Avatar(hero)})};
}

/// Stands for the guide controller and the edition's SDK, and counts what the overlay asks of them.
class Overlay : public testing::Test, public GuideControl, public EditionSdk {
protected:
    // From here on, guide and SDK calls of the game arrive at the overrides below, for as long as
    // the scope lives.
    Overlay() {
        Port<GuideControl>::connect(this, &connected);
        Port<EditionSdk>::connect(this, &connected);
    }
    // The guide's name is global and would outlive the test, turning the next one into a test
    // under a running guide.
    ~Overlay() override { GlobalData::$currentGuide.clear(); }

    void nextGuideStep(std::string_view) override { ++steps; }
    void nextGuide() override { ++guidesPassed; }
    void startGuide(std::string_view group, int) override { started = group; }
    void skipGuide(bool) override { ++skips; }
    void pfShare(int text, std::string_view) override { shared.push_back(text); }

    static void showStep(std::string_view json) { overlay().guideLayer().addMaskAndStory(Json::parse(json)); }
    // True when a touch at the point would land on something inside the overlay instead of on the
    // screen beneath it.
    bool isCaught(Point point) { return overlay().contains(player.host().stage()->hitTest(point)); }
    // The touch lands near the middle of the stage, away from the holes the masks below are given.
    void tapAfter(double seconds) {
        player.wait(seconds);
        for (const TouchPhase phase : {TouchPhase::began, TouchPhase::ended})
            player.host().stage()->touch(phase, {320, 400});
    }

    Journey player{Player::veteran};
    // Declared after the player and so destroyed before it: the ports are let go while the game
    // still stands.
    Scope connected;
    int steps = 0;
    int skips = 0;
    int guidesPassed = 0;
    std::string started;
    std::vector<int> shared;
};

TEST_F(Overlay, AToastShowsANameLiterallyAndWaitsWhileAnAlertIsOpen) {
    const std::string name = "<b>[x]</b>";
    // Brackets are markup and vanish from the shown text, while the escaped name keeps its own
    // brackets and tags.
    overlay().popWords("[Hello] " + escapeMarkup(name));
    GlobalFunction::popMsg("Wait");
    // These 5 s pass under the alert and do not count for the toast, which lives between 2.2 and
    // 2.4 s once the alert is closed.
    player.wait(5);
    ::game().closePopUp();
    player.wait(2.2);
    EXPECT_TRUE(player.shows("Hello " + name));
    player.wait(0.2);
    EXPECT_FALSE(player.shows("toast"));

    overlay().popWords("Gone at once");
    showScreen("");
    EXPECT_FALSE(player.shows("toast"));
}

TEST_F(Overlay, WordsNumbersAndCometsEndByThemselvesButStarsStay) {
    for (const WordEntrance entrance : {WordEntrance::stamp, WordEntrance::converge, WordEntrance::carousel}) {
        overlay().popSuperWord(GlobalConstUIName::UI_STAR_UP_WORDS, entrance);
    }
    overlay().popSuperWord(MessageId{1});
    overlay().popInjured("-120", {0, 400}, 0xFFB040, 40, 1, "critBg");
    overlay().popEZ({-0.2, 0.5}, {1.2, 0.5});
    Container* stars = overlay().popStars(3, 2);
    player.wait(0.1);
    // Three entrances, the message, the number, the comet and the stars make seven. The stars are
    // the one that must be left 4 s later, which also keeps the pointer to them usable.
    EXPECT_EQ(overlay().animationLayer().numChildren(), 7);
    player.wait(4);
    ASSERT_EQ(overlay().animationLayer().numChildren(), 1);

    std::vector<double> filled;
    // Filled stars are the children from index 5 on. Three are expected, each 88 to the left of
    // the one before.
    for (int i = 5; i < stars->numChildren(); ++i) filled.push_back(stars->childAt(i)->x());
    EXPECT_THAT(filled, testing::ElementsAre(0, -88, -176));
}

TEST_F(Overlay, EveryKindOfRevealShowsItsButtonOnTimeAndLeavesNothing) {
    struct Case {
        DrawResult result;
        double seconds;
        std::string medal;
    };
    // Each case gives the result, the seconds until the button and the medal's text. Ten coin
    // cards take 1.08 s longer than one, 1.92 against 0.84, which is 0.12 for each of the nine
    // further cards. Paid coin draws show two medals a card, so ten give ×20, and in the last case
    // 3 and 7 add up to ×10. An empty medal means that the text is not checked.
    const Case cases[] = {
        {drawOf(Kind::scorePaid, 1), 0.6, ""},     {drawOf(Kind::scoreFree, 0), 1.44, ""},
        {drawOf(Kind::coinFree, 1), 0.84, "×1"},   {drawOf(Kind::coinPaid, 1), 0.84, "×2"},
        {drawOf(Kind::coinPaid, 10), 1.92, "×20"}, {drawOf(Kind::starUp, 1), 3.6, ""},
        {drawOf(Kind::vip, 10), 1.92, ""},         {{Kind::vip, {{Avatar("A_1001_5"), 3}}, 7, true}, 0.6, "×10"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.seconds);
        EXPECT_NEAR(overlay().popCasino(each.result), each.seconds, 1e-9);
        // Stops 0.05 s short of the button, while the reveal already has to catch touches even in
        // the corner of the stage.
        player.wait(each.seconds - 0.05);
        EXPECT_FALSE(player.shows("revealOk"));
        EXPECT_TRUE(isCaught({5, 5}));
        player.wait(1);
        if (!each.medal.empty()) {
            EXPECT_THAT(player.texts(), testing::Contains(each.medal));
        }
        // A value other than 0 shows whether the button went to the shop: a draw resets the tab to
        // 0, while a star-up leaves the 2 alone.
        GlobalData::$shopHubTab = 2;
        player.tap("revealOk");
        player.dismissNotOpenYet();
        EXPECT_EQ(GlobalData::$shopHubTab, each.result.kind == Kind::starUp ? 2 : 0) << "a draw leads back to the shop";
        EXPECT_EQ(overlay().animationLayer().numChildren(), 0);
        EXPECT_FALSE(isCaught({5, 5}));
    }
}

TEST_F(Overlay, ARevealHidesForAnotherScreenAndLogoutEndsItWithoutOpeningTheShop) {
    overlay().popCasino(drawOf(Kind::coinPaid, 1));
    player.wait(1);
    showScreen("");
    EXPECT_FALSE(player.shows("revealOk"));
    overlay().showAnimationLayer();
    EXPECT_TRUE(player.shows("revealOk"));

    GlobalFunction::quitGame();
    // Checked before any time passes: ending the reveal by logout must not put the shop into the
    // panel history.
    EXPECT_THAT(GlobalData::$panelSortArr, testing::IsEmpty());
    player.wait(2);
    EXPECT_FALSE(router());
    EXPECT_FALSE(player.shows("revealOk"));
}

TEST_F(Overlay, WhatARevealCoversIsLeftUndrawnUntilItEndsWhileAnAlertOverItShows) {
    showScreen("");
    ASSERT_TRUE(player.shows("center_main"));
    ASSERT_TRUE(player.shows("top_main"));
    // The alert comes after the reveal and therefore lies over it; it must stay drawn while the
    // screen and the top bar beneath are skipped.
    overlay().popCasino(drawOf(Kind::coinPaid, 10));
    GlobalFunction::popMsg("An alert over the reveal");
    player.wait(0.1);
    EXPECT_FALSE(player.shows("center_main"));
    EXPECT_FALSE(player.shows("top_main"));
    EXPECT_THAT(player.texts(), testing::Contains("An alert over the reveal"));
    ::game().dismissPopUp(::game().mPopUpContentManager->content());

    // Another screen hides the reveal, which shows what it covered until the reveal comes back.
    showScreen("");
    EXPECT_TRUE(player.shows("center_main"));
    overlay().showAnimationLayer();
    EXPECT_FALSE(player.shows("center_main"));
    EXPECT_FALSE(player.shows("top_main"));

    player.waitFor("revealOk");
    player.tap("revealOk");
    player.dismissNotOpenYet();
    EXPECT_TRUE(player.shows("top_main"));
    EXPECT_EQ(player.screen(), "center_shopAndVIP");
}

TEST_F(Overlay, ARevealedHeroCanBeInspectedOnceTheButtonShows) {
    overlay().popCasino(drawOf(Kind::starUp, 1));
    player.wait(1);
    // At 1 s the star-up still has 2.6 s to go before its button, so a tap on the hero must do
    // nothing.
    player.tapAt({320, 460});
    EXPECT_EQ(player.popUp(), "");
    player.waitFor("revealOk");
    player.tapAt({320, 460});
    EXPECT_EQ(player.popUp(), "panel_detail_avatar");
    EXPECT_FALSE(player.shows("revealOk"));
    ::game().closePopForPanel();
    player.settle();
    // The tap is the check that the reveal came back after the detail panel closed, since tapping
    // something out of reach throws.
    player.tap("revealOk");
}

TEST_F(Overlay, SharingIsOfferedOnceForEachOfFiveAndSixStars) {
    GlobalData::isShow_ShareBtn = true;
    // Plays one reveal to its end and tells whether a pop-up with the offer came up. An offer is
    // accepted, so that pfShare records it.
    const auto offersAfter = [&](std::string_view hero) {
        overlay().popCasino(drawOf(Kind::morph, 1, hero));
        player.wait(6);
        const bool offered = ::game().isPopUp_Open();
        if (offered) player.tap("@95020");
        player.tap("revealOk");
        return offered;
    };
    // Refused before the edition is set, and without using up the offer: the same hero is offered
    // two draws later. The second five-star hero then gets none, while the six-star one has an
    // offer of its own.
    EXPECT_FALSE(offersAfter("A_1001_5"));
    GlobalLocalStore::$pf_type_curr = "ed28";
    EXPECT_FALSE(offersAfter("A_1001_2"));
    EXPECT_TRUE(offersAfter("A_1001_5"));
    EXPECT_FALSE(offersAfter("A_1002_5"));
    EXPECT_TRUE(offersAfter("A_1060_6"));
    EXPECT_THAT(shared, testing::ElementsAre(2, 3));
}

TEST_F(Overlay, EachMaskLetsThroughWhatItShould) {
    struct Case {
        const char* step;
        bool holeCaught, outsideCaught, pointer, advances;
    };
    // The point 55, 55 tells how a hole is measured. It lies about 64 from the centre of the
    // circle of radius 50, and also just outside the rounded corner of radius 20, yet both let it
    // through: a hole takes touches over its whole bounding box. Types 3 and 4 catch touches
    // inside the hole too, and a tap anywhere advances them.
    const Case cases[] = {
        {R"({"t": 0, "i": "user", "s": "Hello"})", true, true, false, true},
        {R"({"t": 0})", false, false, false, false},
        {R"({"t": 1, "x": 100, "y": 100, "r": 50})", false, true, true, false},
        {R"({"t": 2, "x": 50, "y": 50, "w": 100, "h": 100, "r": 20})", false, true, true, false},
        {R"({"t": 2, "x": 50, "y": 50, "w": 100, "h": 100, "mx1": 9, "my1": 9, "mx2": 9, "my2": 9, "mt": 2})", false,
         true, false, false},
        {R"({"t": 3, "x": 100, "y": 100, "r": 50})", true, true, false, true},
        {R"({"t": 4, "x": 50, "y": 50, "w": 100, "h": 100})", true, true, false, true},
        {R"({"t": 5, "x": 100, "y": 100})", false, false, true, false},
        {R"({"t": 7, "i": "-user"})", true, true, false, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.step);
        // The counter belongs to the fixture and would otherwise carry over from the case before.
        steps = 0;
        showStep(each.step);
        player.wait(0.3);
        EXPECT_EQ(isCaught({55, 55}), each.holeCaught);
        EXPECT_EQ(isCaught({320, 400}), each.outsideCaught);
        // Where the mask lets the touch through, a tap would reach the screen beneath and could
        // open something there.
        if (each.outsideCaught) tapAfter(1);
        EXPECT_EQ(steps, each.advances ? 1 : 0);
        EXPECT_EQ(overlay().guideLayer().childByName("pointer") != nullptr, each.pointer);
    }
}

TEST_F(Overlay, HastyTapsAreIgnoredAndATappedNarrationDoesNotAdvanceAgain) {
    showStep(R"({"t": 3, "x": 100, "y": 100, "r": 50, "s": "Long ago"})");
    tapAfter(0.5);
    EXPECT_EQ(steps, 0);
    // This tap comes at 0.7 s and counts, while the one at 0.5 s was too early. The next tap and
    // the 5 s after it cover the time at which a narration moves on untouched, and must not add a
    // second step.
    tapAfter(0.2);
    tapAfter(0.5);
    player.wait(5);
    EXPECT_EQ(steps, 1);

    // Without a tap the narration advances by itself, between 3.9 and 4.1 s.
    showStep(R"({"t": 0, "s": 44799})");
    player.wait(3.9);
    EXPECT_EQ(steps, 1);
    player.wait(0.2);
    EXPECT_EQ(steps, 2);
}

TEST_F(Overlay, TheTransmissionShowOutlastsStepsAndMovesOnByItself) {
    showStep(R"({"t": 6})");
    // Even a late tap does not shorten the show, which ends by itself before 4.1 s.
    tapAfter(3.9);
    EXPECT_EQ(steps, 0);
    player.wait(0.2);
    EXPECT_EQ(steps, 1);
    overlay().guideLayer().addStory(Value::array({"-user", "Such power!"}));
    player.wait(1);
    EXPECT_TRUE(player.shows("transmission"));
    // This step takes the show away and advances within 0.3 s, without a tap.
    showStep(R"({"t": 7})");
    player.wait(0.3);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(player.shows("transmission"));
}

TEST_F(Overlay, AStoryBubbleStaysWholeOnTheScreen) {
    for (const char* step : {R"({"i": "-user", "s": "Low"})", R"({"i": "user", "s": "High", "yy": 1})"}) {
        showStep(step);
        player.wait(1);
        // Child 1 of the story is its bubble. Its bounds are taken in stage coordinates, to be
        // compared with the stage's height of 960.
        const Rect bubble = dynamic_cast<Container&>(*player.find("story")).childAt(1)->boundsIn(nullptr);
        EXPECT_GE(bubble.y, 0) << step;
        EXPECT_LE(bubble.bottom(), 960) << step;
    }
}

TEST_F(Overlay, ATestBuildAddsButtonsThatWorkOnTheGuide) {
    // Set before the step is shown, because the buttons come with the step.
    MainConfig::$isTest = true;
    showStep(R"({"t": 0, "i": "user", "s": "Hello"})");
    player.wait(1);
    player.tap("NEXT");
    EXPECT_EQ(guidesPassed, 1);
    player.tap("skipGuide");
    EXPECT_EQ(skips, 1) << "outside the opening guides it asks no question";
    GlobalLocalStore::set5StarAvatarFirst("kept");
    player.tap("CLEAR");
    EXPECT_EQ(GlobalLocalStore::get5StarAvatarFirst(), "");
    player.tap("重来");
    EXPECT_EQ(started, "B");
    EXPECT_FALSE(player.shows("Hello"));

    showStep(R"({"t": 0})");
    player.tap("TEST");
    EXPECT_TRUE(battleStage().hasBattle());
    // With a battle under way the next step brings no test buttons. That steps is still 0 shows
    // that no button's tap also counted as a tap on the mask.
    showStep(R"({"t": 0})");
    EXPECT_FALSE(player.shows("NEXT"));
    EXPECT_EQ(steps, 0);
}

TEST_F(Overlay, TheOpeningGuideIsSkippedOnlyAfterAQuestionAndShowsNoHints) {
    GlobalData::$currentGuide = "D";
    showStep(R"({"t": 0, "i": "user", "s": "Hello"})");
    overlay().addArrowhead(100, 100);
    // Must leave the step alone, as a guide is running.
    overlay().clearIfNoGuide();
    player.wait(1);
    EXPECT_TRUE(player.shows("Hello"));
    EXPECT_FALSE(player.shows("NEXT"));
    player.tap("skipGuide");
    player.tap("no");
    // Neither the question nor its refusal may skip the guide or advance it.
    EXPECT_EQ(skips + steps, 0);
    player.tap("skipGuide");
    player.tap("ok");
    EXPECT_EQ(skips, 1);

    GlobalData::$currentGuide.clear();
    overlay().clear();
    EXPECT_EQ(overlay().guideLayer().numChildren(), 0);
}

}  // namespace
