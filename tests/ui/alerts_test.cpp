/*
 * Runs the game's dialogs and the busy veil as a player meets them: a test queues alerts, lets the
 * scene settle, then taps by label or by stage point. Alerts wait in a queue, so an answer or a
 * dismissal brings up the next, and the tests watch both what is shown and which callbacks ran.
 */
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/quit_game.h"
#include "game/ui/game.h"
#include "game/ui/panel_function_open_info.h"
#include "support/journey.h"

using namespace GlobalFunction;

namespace {

constexpr Point kCorner{5, 5};

}  // namespace

TEST(Alerts, EachTapDismissesOneAndAButtonShowsTheNext) {
    Journey game{Player::beginner};
    bool confirmed = false;
    popTips("", "first");
    popTips("", "second", askTo([&] { confirmed = true; }));
    popTips("", "third");
    game.settle();

    // A press that slides before it is let go still dismisses just one alert. The corner tap after
    // it leaves the second in place, because its ok button can still be pressed.
    game.drag(kCorner, {60, 60});
    EXPECT_TRUE(game.shows("second"));
    game.tapAt(kCorner);
    game.tap("ok");
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(game.shows("third"));
    game.tapAt({320, 480});
    EXPECT_FALSE(::game().isPopUp_Open());
}

TEST(Alerts, AnAlertOpenedByAButtonStaysAndTheCloseCallbackRunsOnce) {
    Journey game{Player::beginner};
    int closed = 0, pressed = 0;
    // The ok action opens a further alert while the first is closing, so that closing must not
    // take the new one down. The no button runs its action without ending the dialog, hence no
    // close callback yet.
    popAlert("", "question",
             DialogOptions{.ok = DialogButton{[] { popMsg("answer"); }},
                           .no = DialogButton{.action = [&] { ++pressed; }, .staysOpen = true},
                           .close = [&] { ++closed; }});
    game.settle();
    game.tap("no");
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(closed, 0);
    game.tap("ok");
    EXPECT_TRUE(game.shows("answer"));
    EXPECT_EQ(closed, 1);
}

TEST(Alerts, LongTextStaysAboveTheButtons) {
    Journey game{Player::beginner};
    std::string words;
    for (int i = 0; i < 80; ++i) words += "word ";
    popTips("Title", words, askTo({}));
    game.settle();
    EXPECT_LE(game.find("word")->boundsIn(nullptr).bottom(), game.find("ok")->boundsIn(nullptr).y);
}

TEST(Alerts, AHeroAboveATallBoxStaysOnTheStage) {
    Journey game{Player::beginner};
    std::string lines;
    // Twelve paragraphs make the box tall, and the hero adds to its height, so the bounds of the
    // whole dialog are measured against the stage.
    for (int i = 0; i < 12; ++i) lines += "<p>line</p>";
    popTips("Title", lines, DialogOptions{.aid = "A_1001_2"});
    game.settle();
    const Rect shown = game.find("dialog")->boundsIn(nullptr);
    EXPECT_GE(shown.y, 0);
    EXPECT_LE(shown.bottom(), game.host().stage()->size().height);
}

TEST(Alerts, LogoutDiscardsThoseThatWait) {
    Journey game{Player::beginner};
    bool ran = false;
    popTips("", "shown");
    popTips("", "waiting", DialogOptions{.close = [&] { ran = true; }});
    quitGame();
    game.settle();
    // If the queue outlived the logout, this tap would bring up the waiting alert or run its close
    // callback.
    game.tapAt(kCorner);
    EXPECT_FALSE(::game().isPopUp_Open() || ran);
}

TEST(Alerts, TheLevelUpCardIgnoresAHastyTapAndListsWhatOpened) {
    Journey game{Player::beginner};
    GlobalData::$mConfig_simple.ensureObject("guide_start_lv")
        .set(1, Value::array({Value::array({20006, 20015, 20137})}));
    int closed = 0;
    popFunctionOpenAlert("Level 1", {{"Energy", "50", "51"}}, [&] { ++closed; });
    // Nothing has settled yet, so this tap must leave the card up. The same tap after settling
    // closes it.
    game.tapAt(kCorner);
    EXPECT_TRUE(game.shows("levelUp/@97608"));
    EXPECT_TRUE(game.shows("levelUp/51"));
    game.settle();
    game.tapAt(kCorner);
    EXPECT_EQ(closed, 1);
}

TEST(Alerts, ANameOfTagsAndBracketsShowsLiterally) {
    const std::string name = "<b>[x]{y}</b>";
    Journey game{Player::beginner, {.record = Value::object({{"name", name}})}};
    EXPECT_THAT(game.texts(), testing::Contains(name));

    // The alert's text is read as markup, which is why "[Hi]" loses its brackets. The name must be
    // escaped to keep its own, while the title takes it raw.
    const std::string escapedName = GlobalLanguageStr::escaped(game.player()["name"]).text();
    popAlert(name, "[Hi] " + escapedName, askTo({}));
    game.settle();
    EXPECT_THAT(game.texts(), testing::Contains("Hi " + name));
    game.tap("no");
}

TEST(BusyVeil, SlidesInWithATipEveryTimeAndSwallowsTouchesUntilItsFirstRemoval) {
    Journey game{Player::beginner};
    for (int id = 46000; id <= 46020; ++id) EXPECT_NE(GlobalLanguageStr::getStr(id), "") << id;

    setLoading();
    // Calls are not counted: two of them are undone by a single delLoading.
    setLoading();
    const auto& veil = dynamic_cast<Container&>(*game.find("veil"));
    const DisplayObject* banner = veil.childAt(1);
    EXPECT_LE(banner->boundsIn(nullptr).right(), 0);
    game.wait(7);
    EXPECT_NEAR(banner->boundsIn(nullptr).center().x, 320, 1);
    // The point lies well below the middle of the stage, yet the veil takes the touch there.
    EXPECT_TRUE(veil.contains(game.host().stage()->hitTest({320, 900})));
    delLoading();
    EXPECT_FALSE(game.shows("veil"));
}
