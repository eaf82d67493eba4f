/*
 * Checks that queued award cards appear one at a time, each needing a tap of its own, and that a
 * long information text can be scrolled to its end within its frame.
 */
#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/dialogs.h"
#include "game/global/text_markup.h"
#include "support/journey.h"

using namespace GlobalFunction;

TEST(AwardCards, EachWaitsForItsOwnUnhurriedTapAndKeepsItsWordsOnTheStage) {
    Journey game{Player::beginner};
    const std::string longText = "一二三四五六七八九十一二三四五六七八九十一二三四五六";
    popAward({.type = "gold", .msg = "金币×500", .item = 500});
    popAward({.type = "avatar", .msg = longText, .item = Value::object({{"A_1001_2", 1}}), .addMsg = false});
    popAward({.type = "coin", .msg = "钻石×20", .item = 20, .vipRequirement = Value::object({{"need_vip", 3}})});
    popAward({.type = "_$vip$_", .msg = "VIP 4", .item = 4});

    // This touch comes before the first card has had any time, so it must not count: the loop
    // still expects that card first.
    game.host().stage()->touch(TouchPhase::began, {320, 480});
    game.host().stage()->touch(TouchPhase::ended, {320, 480});
    // The third card is looked up by its requirement label instead of its message, since it was
    // given a VIP requirement.
    for (const std::string& words : std::vector<std::string>{"金币×500", longText, "@90688", "VIP 4"}) {
        game.wait(1);
        ASSERT_TRUE(game.shows(words)) << words;
        EXPECT_LE(game.find(words)->boundsIn(nullptr).right(), 630);
        game.tapAt({320, 480});
        EXPECT_FALSE(game.shows(words));
    }
    EXPECT_FALSE(game.shows("_pop_bg_"));
}

TEST(InformationPopUp, ALongTextScrollsInsideItsFrameAndTheButtonClosesIt) {
    Journey game{Player::beginner};
    std::string zones;
    for (int zone = 1; zone <= 40; ++zone) zones += concat("Zone ", zone, "\n");
    popInforAlert("Zones", Tools::formatLineX(zones, {0x4B2C1B}), true, "status_boss");
    game.settle();
    const DisplayObject* text = game.find("Zone 40");
    game.drag({320, 700}, {320, 100});
    game.wait(3);
    // A 630-high box centred on the 960-high stage ends at (960 + 630) / 2 = 795, and the last
    // line must come to rest 52 above that, at 743.
    EXPECT_NEAR(text->boundsIn(nullptr).bottom(), (960 + 630) / 2 - 52, 1);
    game.tap("close");
    EXPECT_FALSE(game.shows("Zones"));
}
