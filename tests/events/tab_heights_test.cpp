#include "events/events_journey.h"

// What a stage taller than 960 adds opens inside each event tab that stands on the bottom menu, not as a band under
// its lowest part.
TEST(EventTabs, TheLowestPartOfEachTabStandsJustAboveTheBottomMenuOnEveryStage) {
    struct Case {
        const char* tab;
        const char* lowest;
    };
    for (const int height : {960, 1136}) {
        EventsJourney game{Player::veteran, {.height = height}};
        for (const Case& c : {Case{"time_pay", "claim"}, Case{"welfare", "cell_3_0"}, Case{"fund", "rules"},
                              Case{"extract_avatar", "rules"}, Case{"spend_rank", "info"}, Case{"groupon", "rules"},
                              Case{"gamble", "reports"}}) {
            game.openTab(c.tab);
            const double gap =
                game.find("bottom_main")->boundsIn(nullptr).y - game.find(c.lowest)->boundsIn(nullptr).bottom();
            EXPECT_GE(gap, 0) << c.tab << " at " << height << " runs under the menu";
            EXPECT_LE(gap, 120) << c.tab << " at " << height << ": a band under it stands empty";
        }
    }
}
