/*
 * Checks the two aids of a test build: the console that lists recent debug lines, and the buttons
 * that act on a battle. The console is switched by a key, and a stage that only counts restarts
 * stands in for the battle.
 */
#include "game/global/local_store.h"
#include "game/module/avatar.h"
#include "game/ports/battle_stage.h"
#include "game/ui/game.h"
#include "game/ui/test_build/debug_manager.h"
#include "game/ui/test_build/test_button.h"
#include "support/journey.h"

namespace {

using testing::HasSubstr;

TEST(TestConsole, ShowsTheNewestFifteenLinesOnHome) {
    Journey game{Player::visitor, {.overrides = "<isTest>1</isTest>"}};
    EXPECT_FALSE(game.shows("debug_lines"));
    game.press(Key::lineStart);
    EXPECT_THAT(game.textOf("debug_lines"), HasSubstr("sys.get_config"));

    for (int line = 1; line <= 16; ++line) DebugManager::instance().debug("<" + std::to_string(line) + ">");
    // Sixteen lines push out the oldest, so the text starts at the second. The brackets keep "<1>"
    // from matching "<16>".
    EXPECT_THAT(game.textOf("debug_lines"), testing::AllOf(testing::StartsWith("<2>"), HasSubstr("<16>")));
    game.press(Key::lineStart);
    EXPECT_FALSE(game.shows("debug_lines"));
}

TEST(TestConsole, IsAbsentFromOtherBuilds) {
    Journey game{Player::visitor};
    game.press(Key::lineStart);
    EXPECT_FALSE(game.shows("debug_lines"));
}

struct CountingStage : BattleStage {
    bool hasBattle() const override { return running; }
    void restartTestFight() override { ++restarts; }
    bool running = false;
    int restarts = 0;
};

TEST(TestButtons, ActOnlyOnARunningBattleAndWorkAgainAfterFading) {
    Journey journey{Player::veteran};
    CountingStage stage;
    auto* buttons = game().add<TestButton>();
    Port<BattleStage>::connect(&stage, buttons);
    // The point is noted while the button can be found, so later taps can go to the same place
    // after it has faded.
    const Point styleButton = journey.find("切換圖標")->localToGlobal({40, 20});

    journey.tapAt(styleButton);
    journey.wait(1);
    EXPECT_EQ(GlobalLocalStore::getIconStyle(), Value(0));
    EXPECT_EQ(stage.restarts, 0);

    stage.running = true;
    journey.tapAt(styleButton);
    journey.tap("3路對戰");
    EXPECT_EQ(Avatar::iconStyle, 1);
    // One restart for the icon style and one for the other button.
    EXPECT_EQ(stage.restarts, 2);
    // The buttons are connected to stage, a local object, so they are disposed of before it goes
    // out of scope.
    buttons->dispose();
}

}  // namespace
