/*
 * Checks what differs between editions of the game: whose accounts are used, how a publisher's
 * server id is read, when monthly cards are sold, when a store review is asked for and how web
 * pages replace one another. The answers come from global state, namely the current edition, the
 * platform flag and the client configuration, which the tests set before they call a check. The
 * review tests share a fixture that levels the player up and looks for the question on the screen.
 */
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/edition_checks.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/global/store_review.h"
#include "game/global/web_pages.h"
#include "support/journey.h"

namespace {

using namespace GlobalFunction;

TEST(EditionTests, OwnAccountsFollowEditionPlatformAndConfiguration) {
    struct Case {
        const char* edition;
        bool ios, selfLogin, expected;
    };
    // The same setting counts differently by edition: ed43 needs either iOS or self_login, ed63
    // accepts self_login only off iOS, and ed29 does not accept it.
    for (const Case& one : {Case{"local", false, false, true},
                            {"ed75", false, false, true},
                            {"ed43", true, false, true},
                            {"ed43", false, false, false},
                            {"ed43", false, true, true},
                            {"ed29", false, true, false},
                            {"ed63", true, true, false},
                            {"ed63", false, true, true}}) {
        GlobalLocalStore::$pf_type_curr = one.edition;
        GlobalStaticConst::$isIOS = one.ios;
        GlobalData::$mConfig_client = Value::object({{"self_login", one.selfLogin ? 1 : 0}});
        EXPECT_EQ(check_useTulnarID(), one.expected) << one.edition << one.ios << one.selfLogin;
    }
    // These globals outlive the test. The platform flag is not put back here; it stays as the last
    // row sets it, which is false.
    GlobalLocalStore::$pf_type_curr = GlobalLocalStore::PF_TYPE_LOCAL;
    GlobalData::$mConfig_client = Value();
}

TEST(EditionTests, ThePublishersServerIdHoldsTheZone) {
    // The id is cut at "qoz" and its second part is the answer. Empty text gives empty text, but
    // text without the separator gives no value at all.
    EXPECT_EQ(get_pf_selfServierID("s1qoz1-02qoz9"), "1-02");
    EXPECT_EQ(get_pf_selfServierID(""), "");
    EXPECT_EQ(get_pf_selfServierID("12"), std::nullopt);
}

TEST(EditionTests, MonthlyCardsWaitUntilTheFirstPayOfferIsUsed) {
    Journey game{Player::veteran};
    GlobalData::$mConfig_client.set("pay_fun_30", 1);
    GlobalData::$mConfig_simple.set("mon_card", Value::object({{"card", 30}}));
    // The zone keeps the wanted stage as text, "7", while the player's pay_first is a number: 6 is
    // not enough and 7 is.
    GlobalData::$mConfig_zones[GlobalData::$mServiceID].set(3, "7");
    game.player()["attrs"].set("pay_first", 6);
    EXPECT_FALSE(checkIsPayMon30("card"));
    game.player()["attrs"].set("pay_first", 7);
    EXPECT_TRUE(checkIsPayMon30("card"));
    EXPECT_FALSE(checkIsPayMon30("other"));
}

// Keeps one English Journey for a test, so that the buttons can be found as "Rate", "Later" and
// "Never".
class StoreReview : public testing::Test {
protected:
    void offer(const char* storePage) {
        // Store pages are kept by edition, so the page must be entered under the current one to be
        // found.
        GlobalData::$mConfig_client["pf_comment_url"].set(GlobalLocalStore::$pf_type_curr, storePage);
    }

    // The level is written first because levelup takes no argument. settle lets the question
    // appear before the screen is searched.
    bool asksAt(int level) {
        game.player().set("lv", level);
        levelup();
        game.settle();
        return game.shows("Rate");
    }

    Journey game{Player::veteran, {.english = true}};
};

TEST_F(StoreReview, AsksAtEveryStepUntilDeclined) {
    EXPECT_FALSE(asksAt(15)) << "this edition has no store page";
    offer("https://store.example/game");
    // Only the steps ask: 15 and 30 do, 16 does not. "Later" leaves the next step open, while
    // "Never" silences 45 too.
    EXPECT_FALSE(asksAt(16));
    ASSERT_TRUE(asksAt(15));
    game.tap("Later");
    ASSERT_TRUE(asksAt(30));
    game.tap("Never");
    EXPECT_FALSE(asksAt(45));
}

TEST_F(StoreReview, ReviewingOpensTheStoreAndGivesTheGiftOnce) {
    offer("https://store.example/game");
    const int coin = game.player()["coin"].integer();
    ASSERT_TRUE(asksAt(15));
    game.tap("Rate");
    EXPECT_THAT(game.openedUrls(), testing::ElementsAre("https://store.example/game"));
    // The gift of 50 must be in the server's record as well, or the client would merely be showing
    // coins that do not exist.
    EXPECT_EQ(game.player()["coin"].integer(), coin + 50);
    EXPECT_EQ(game.player()["coin"], game.server().player()["coin"]);
    EXPECT_FALSE(asksAt(30));
}

TEST_F(StoreReview, OnlyWebAddressesAreOpened) {
    // An address that is not of the web must be dropped even when the configuration supplies it.
    offer("file:///etc/passwd");
    popAppleComment(false);
    game.settle();
    EXPECT_THAT(game.openedUrls(), testing::IsEmpty());
}

TEST(WebPages, ASecondPageReplacesTheFirstAndClosingTellsOnlyItsOwner) {
    Journey game{Player::veteran};
    std::string closed;
    const std::string notice = MainConfig::$SERVER_ADDRESS + MainConfig::SERVER_ADDRESS_NOTICE;
    setWebView(notice, {}, [&] { closed += "first"; });
    setWebView(notice, {}, [&] { closed += "second"; });
    game.settle();
    game.tap("web_close");
    // Replacing the first page must not run its callback; if it did, the text would also contain
    // "first".
    EXPECT_EQ(closed, "second");
    EXPECT_FALSE(game.shows("web_close"));
    EXPECT_FALSE(GlobalData::$stageWebViewBase);
}

}  // namespace
