// The draw cards of the shop hub as the player sees them.

#include "core/strings.h"
#include "drive/scene_search.h"
#include "game/global/selections.h"
#include "game/ui/router.h"
#include "platform/scene/container.h"
#include "support/journey.h"

TEST(ShopHubCards, TheHeroesStayInsideTheGoldAndTheCaptionsReadOnAShadeAboveThem) {
    Journey game{Player::veteran};
    GlobalData::$shopHubTab = 0;
    router()->reopen("center_shopAndVIP");
    game.settle();
    constexpr double kGold = 5;  // where the frame's gold begins inside its picture
    for (const std::string_view card : {"A", "B", "D"}) {
        const std::string name = concat("btn_name_casino_", card);
        SCOPED_TRACE(name);
        const Rect frame = game.find(name)->boundsIn(nullptr);
        const auto& picture = dynamic_cast<const Container&>(*game.find(name + "/picture"));
        // The clip is optional, and this check ends the test before the next line would read one
        // that is not there.
        ASSERT_TRUE(picture.clipRect());
        const Rect clip = *picture.clipRect();
        // The clip is given in the picture's own coordinates and the frame in global ones, so both
        // corners are converted before they are compared.
        const Point from = picture.localToGlobal({clip.x, clip.y});
        const Point to = picture.localToGlobal({clip.right(), clip.bottom()});
        // For a frame from x 100 to 300, the clip has to lie between 105 and 295.
        EXPECT_GE(from.x, frame.x + kGold);
        EXPECT_GE(from.y, frame.y + kGold);
        EXPECT_LE(to.x, frame.right() - kGold);
        EXPECT_LE(to.y, frame.bottom() - kGold);

        const std::vector<DisplayObject*> captions = SceneSearch::findAll(name + "/caption");
        // The exact number keeps the loop below from passing with no caption found.
        ASSERT_EQ(captions.size(), card == "D" ? 2u : 1u);
        const Rect shade = game.find(name + "/shade")->boundsIn(nullptr);
        for (const DisplayObject* caption : captions) {
            // A caption may end level with the shade but not below it.
            EXPECT_LE(caption->boundsIn(nullptr).bottom(), shade.bottom()) << caption->shownText();
        }
    }
}
