/*
 * Plays whole journeys on the screen `panel_maze` and checks its row of tabs: which are listed,
 * which button is marked, which content is shown, and where the row stands on the stage. The saved
 * tab in `$tempMazeSelect` ties these together: a test that needs a certain start writes it once
 * its journey exists and before the panel opens, and later reads it or the shown content to see
 * what a touch changed. Marked button and shown content are checked apart, because they can
 * differ.
 */
#include "bosses/boss_journey.h"
#include "core/clock.h"
#include "core/json.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/stage_metrics.h"
#include "net/server_clock.h"
#include "platform/controls/list.h"
#include "platform/text/text_field.h"

using namespace BossJourney;

namespace {

// Gives the ids in the order of the row, so comparing the whole vector checks order and absence as
// well as presence.
std::vector<std::string> listedTabs(Journey& game) {
    std::vector<std::string> tabs;
    for (const Value& row : static_cast<List*>(game.find("mazeTabs"))->items()) tabs.push_back(row["id"].text());
    return tabs;
}

// A position in the row, not an id: the same tab has another number when a tab before it is not
// listed.
int selectedTab(Journey& game) {
    return static_cast<List*>(game.find("mazeTabs"))->selectedIndex();
}

/// The server's first day is a Tuesday, on which the expedition is open; the Wednesday after it is not.
Driver::Options onWednesday(Driver::Options options = {}) {
    // The other options given are kept; only `prepare` is replaced.
    options = looked(options);
    // `prepare` runs before the client starts, and the driver takes its time from the server's
    // clock again afterwards, so both sides begin on the same day.
    options.prepare = [](ServerProcess& server) { server.setClock(eveningWindowMs(1) - Clock::kHourMs); };
    return options;
}

}  // namespace

TEST(WildArea, TheBottomMenuOpensTheRememberedTabAndListsOnlyWhatIsOpen) {
    Journey game{Player::veteran};
    openBossTab(game);
    game.tap("bottom_btn_home");
    game.settle();
    game.tap("bottom_btn_maze");
    game.settle();
    EXPECT_EQ(game.screen(), "panel_maze");
    EXPECT_TRUE(game.shows("content_zone_boss")) << "the remembered tab";
    EXPECT_TRUE(game.shows("bossRanking"));
    EXPECT_EQ(selectedTab(game), 0);
    EXPECT_EQ(listedTabs(game),
              (std::vector<std::string>{"zone_boss", "book_chip", "box_key", "expedition", "sign", "exploration"}));

    // The row is wider than its view, so a button has to be brought under a reachable point before
    // it is touched. `scrollTo` throws when no turn of the wheel gets there, which fails the test
    // here.
    game.scrollTo("tab_book_chip");
    EXPECT_EQ(game.textOf("tab_book_chip/tab_name"), GlobalLanguageStr::getLanguageStr(20347))
        << "the fragments have no icon, so their button shows their name";
    game.tap("tab_book_chip");
    game.settle();
    EXPECT_TRUE(game.shows("content_book_chip"));
    EXPECT_EQ(GlobalData::$tempMazeSelect, "book_chip");
    game.scrollTo("tab_sign");
    game.tap("tab_sign");
    game.settle();
    EXPECT_TRUE(game.shows("content_sign"));
    EXPECT_EQ(GlobalData::$tempMazeSelect, "sign");
    // Counted in the list above: zone_boss 0, book_chip 1, box_key 2, expedition 3, sign 4.
    EXPECT_EQ(selectedTab(game), 4);
}

TEST(WildArea, LevelAndWeekdayDecideTheTabsAndAnUnlistedSavedTabMarksTheFirstButton) {
    // Level 22 lies between two limits: enough for the boss, which opens at 18, but short of the
    // 25 that the treasure needs.
    Journey game{Player::veteran, onWednesday({.record = Value::object({{"lv", 22}, {"vip_lv", 0}})})};
    GlobalData::$tempMazeSelect = "expedition";
    game.open("panel_maze");
    game.settle();
    EXPECT_EQ(listedTabs(game), (std::vector<std::string>{"zone_boss", "book_chip", "sign", "exploration"}))
        << "the treasure needs level 25, the expedition is closed on Wednesdays";
    EXPECT_EQ(selectedTab(game), 0) << "the shown tab has no button, so the first one is marked";
    shot(game, "wild_area_no_selection");
    // Index 0 is the boss's button, marked although the expedition is shown. Touching it changes
    // nothing, so the boss is reached only by way of another tab, as the steps below do.
    game.scrollTo("tab_zone_boss");
    game.tap("tab_zone_boss");
    game.settle();
    EXPECT_TRUE(game.shows("content_expedition")) << "the marked button ignores its touch";
    game.scrollTo("tab_book_chip");
    game.tap("tab_book_chip");
    game.settle();
    game.scrollTo("tab_zone_boss");
    game.tap("tab_zone_boss");
    game.settle();
    EXPECT_TRUE(game.shows("content_zone_boss"));
    EXPECT_EQ(selectedTab(game), 0);
}

TEST(WildArea, BelowTheBossLevelTheBossTabRefusesAndASavedBossTabShowsNoBoss) {
    Journey game{Player::veteran, {.record = Value::object({{"lv", 15}})}};
    GlobalData::$tempMazeSelect = "zone_boss";
    game.open("panel_maze");
    game.settle();
    EXPECT_FALSE(game.shows("content_zone_boss"));
    // The refused tab is also replaced in the saved selection, not merely left undrawn.
    EXPECT_EQ(GlobalData::$tempMazeSelect, "sign");
    game.scrollTo("tab_book_chip");
    game.tap("tab_book_chip");
    game.settle();
    game.scrollTo("tab_zone_boss");
    game.tap("tab_zone_boss");
    const std::vector<std::string> shown = game.texts();
    // Looks for the number alone, so the wording around it and the language do not matter.
    EXPECT_TRUE(std::ranges::any_of(shown, [](const std::string& text) { return text.find("18") != text.npos; }))
        << "the level that opens the boss";
    EXPECT_TRUE(game.shows("dialog"));
    EXPECT_FALSE(game.shows("dialog/ok")) << "an error message, not a question";
    // Still the fragments' button at index 1, chosen before the refused touch.
    EXPECT_EQ(selectedTab(game), 1) << "the locked tab is never selected";
    game.tapAt({5, 5});
    EXPECT_TRUE(game.shows("content_book_chip"));
}

TEST(WildArea, TheBossTabPointsAHandAtItselfOnlyWhileTheBossIsAnnounced) {
    for (const bool announced : {true, false}) {
        Journey game{Player::veteran, looked()};
        // A start one minute ago counts as announced, one twenty minutes ago no longer does. The
        // time is taken from the server's clock as the client knows it, not from the machine's.
        const double startMs = SendAndSelect::serverNowMs() + (announced ? -1 : -20) * Clock::kMinuteMs;
        const CivilTime start = CivilTime::utc(startMs);
        GlobalData::$mConfig_simple["zone_boss"].set("open_status", 1);
        // The table holds hours and minutes only, so the seconds are dropped: at 22:13:20 the
        // announced start is 22:12:20 and is written as 22 and 12, which makes it 80 seconds old.
        GlobalData::$mConfig_simple["zone_boss"].set("open_times",
                                                     Value::array({Value::array({start.hour, start.minute})}));
        GlobalData::$tempMazeSelect = "zone_boss";
        game.open("panel_maze");
        game.settle();
        EXPECT_EQ(game.shows("tab_zone_boss/guide_hand"), announced);
    }
}

TEST(WildArea, TheFragmentsNameStaysWholeWhenTheRowIsScrolledToItsEnd) {
    // The name's width differs between the languages, so each gets a journey of its own.
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "in English" : "in Chinese");
        Journey game{Player::veteran, {.english = english}};
        game.open("panel_maze");
        game.settle();
        ASSERT_TRUE(game.shows("content_sign")) << "the sign-in, whose button scrolls the row to its end";
        const auto* name = dynamic_cast<const TextField*>(game.find("tab_book_chip/tab_name"));
        // `find` gives a plain display object; without this stop, one that is no text field would
        // be dereferenced as null below.
        ASSERT_NE(name, nullptr);
        // The bounds of the drawn text, in the field's own coordinates. Both corners are turned
        // into stage coordinates, since the row's view is measured on the stage.
        const Rect text = name->textBounds();
        const Point left = name->localToGlobal({text.x, text.y});
        const Point right = name->localToGlobal({text.right(), text.bottom()});
        const Rect view = game.find("mazeTabs")->boundsIn(nullptr);
        EXPECT_GE(left.x, view.x) << name->shownText();
        EXPECT_LE(right.x, view.right()) << name->shownText();
    }
}

TEST(WildArea, BothEndMarksOfTheTabRowStandBesideItWhereItsTabsCannotHideThem) {
    Journey game{Player::veteran};
    game.open("panel_maze");
    game.settle();
    const Rect view = game.find("mazeTabs")->boundsIn(nullptr);
    const Rect left = game.find("tabEndLeft")->boundsIn(nullptr);
    const Rect right = game.find("tabEndRight")->boundsIn(nullptr);
    // Half a unit of tolerance lets a mark touch the row's edge without a rounding difference
    // failing the test.
    EXPECT_LE(left.right(), view.x + 0.5);
    EXPECT_GE(right.x, view.right() - 0.5) << "the tabs are drawn over the right mark";
    // Compares the two outer margins: on a stage 640 wide, a left mark that starts at 10 needs a
    // right mark that ends at 630.
    EXPECT_NEAR(left.x, GlobalData::$mStageWidth - right.right(), 0.5) << "the marks mirror each other";
}
