/*
 * Checks the help pages that the server delivers and the help list that the game builds from them.
 * The page check needs no game: it starts a server per language and fetches the addresses over
 * HTTP. The other two tests play the game through a Journey, one tapping the forum entry under two
 * different addresses, the other measuring the list on a short and a tall stage.
 */
#include "core/strings.h"
#include "game/global/global_data.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "support/journey.h"

using namespace GlobalData;

TEST(Help, EveryPageExistsInBothLanguages) {
    for (const bool english : {false, true}) {
        ServerProcess server({.english = english});
        // The list below reads the addresses once, as its loop begins, so this call has to stay
        // ahead of it and is made again for each new server.
        MainConfig::server_address_group();
        using namespace MainConfig;
        for (const std::string& address : {SERVER_ADDRESS_NOTICE,
                                           SERVER_ADDRESS_HELP_HELP,
                                           SERVER_ADDRESS_HELP_EXTREME,
                                           SERVER_ADDRESS_HELP_ADD_MAGIC,
                                           SERVER_ADDRESS_HELP_ADD_RISE,
                                           SERVER_ADDRESS_HELP_ADD_WASH,
                                           SERVER_ADDRESS_HELP_ADD_BOOK,
                                           SERVER_ADDRESS_HELP_ZONE_BOSS,
                                           SERVER_ADDRESS_HELP_DN,
                                           SERVER_ADDRESS_HELP_ADD_WELFARE,
                                           SERVER_ADDRESS_HELP_HG,
                                           SERVER_ADDRESS_HELR_AVATAR_CULTURE,
                                           SERVER_ADDRESS_HELP_EXPLORATION,
                                           SERVER_ADDRESS_HELP_MYSTERY_SHOP,
                                           SERVER_ADDRESS_EVERYDAYSIGN,
                                           SERVER_ADDRESS_ALCHEMT,
                                           SERVER_ADDRESS_PVP,
                                           SERVER_ADDRESS_TIME_EXTRACTION,
                                           SERVER_ADDRESS_HELP_GUILD_EXPLAIN,
                                           SERVER_ADDRESS_HELP_GUILD_BATTLE,
                                           SERVER_ADDRESS_HELP_GUILD_SHOP,
                                           SERVER_ADDRESS_HELP_GUILD_BOSS,
                                           SERVER_ADDRESS_HELP_GUILD_RESEARCH,
                                           SERVER_ADDRESS_HELP_GUILD_STUDY,
                                           SERVER_ADDRESS_HELP_PVP15,
                                           SERVER_ADDRESS_HELP_TALENT}) {
            const ServerProcess::HttpReply page = server.get(address);
            EXPECT_EQ(page.status, 200) << address;
            // The Chinese full stop tells the languages apart: a Chinese page without one fails,
            // and so does an English page that has one. An empty English reply would pass here,
            // which is why the status is checked as well.
            EXPECT_EQ(contains(page.body, "。"), !english) << address;
        }
    }
}

TEST(Help, TheForumOpensOnlyAtAWebAddress) {
    Journey game{Player::beginner};
    game.tap("bottom_btn_help");
    EXPECT_FALSE(game.shows("center_help_bbs"));
    for (const char* address : {"file:///etc/passwd", "https://forum.example/"}) {
        // The help list is already open, so a changed address is followed by the event, and
        // settling lets the entry take it up before the tap.
        $mConfig_client.ensureObject("pf_bbs_url").set("local", address);
        $mEventDispatcher->dispatch(MainEvent::UPDATE_HELE_COMMENT_GIFT_FUN);
        game.settle();
        game.tap("center_help_bbs");
    }
    // Both addresses were tapped, yet exactly one may have been opened: the file address must
    // leave no trace in the list.
    EXPECT_THAT(game.openedUrls(), testing::ElementsAre("https://forum.example/"));
}

TEST(Help, TheEntriesFillTheListFromItsTopAndStayAboveTheBottomMenu) {
    for (const int height : {960, 1136}) {
        SCOPED_TRACE(height);
        Journey game{Player::veteran, {.height = height}};
        game.open("center_help");
        const Rect first = game.find("center_help_notice")->boundsIn(nullptr);
        const Rect last = game.find("center_help_quit")->boundsIn(nullptr);
        const double menuTop = game.find("bottom_main")->boundsIn(nullptr).y;
        const double listTop = game.find("center_help")->boundsIn(nullptr).y;
        EXPECT_LT(last.bottom(), menuTop);
        // With a tolerance of 1, a gap of 9 to 11 between the list's top and the first entry
        // passes.
        EXPECT_NEAR(first.y - listTop, 10, 1);
    }
}
