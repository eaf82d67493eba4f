/*
 * Plays the draw screen, center_casino: its three boxes with their badges and free tags, its
 * notice of running events, and the pop-ups it opens, along with the texts of some related
 * screens. The tests change the client's tables or the local record, open a screen and read what
 * it shows. Event windows and waits are set relative to the client's timer, so a case holds at
 * whatever time it runs. DrawEvents listens on the global dispatcher and tells whether a tap
 * opened a pop-up or asked for a free draw.
 */
#include <limits>

#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/selections.h"
#include "game/ui/router.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/scrolling_texts.h"
#include "net/server_clock.h"
#include "platform/text/text_layout.h"
#include "rules/tables.h"
#include "support/journey.h"
#include "support/pictures.h"

using namespace GlobalData;

namespace {

// Positions in the wager_avatar row of the simple configuration. A 0 at kSaleSwitch turns the sale
// mark on.
constexpr int kCoinPrice = 0, kScorePrice = 2, kSaleSwitch = 10, kFreeScoreDraws = 15;

// In seconds, by the client's timer instead of the machine's clock, so that windows set here fit
// the time the client goes by.
double now() {
    return SendAndSelect::$systemTimer_nowSecond;
}

// Value::date takes milliseconds, hence the factor. A negative argument gives a time in the past,
// so -10 is ten seconds ago.
Value secondsFromNow(double seconds) {
    return Value::date((now() + seconds) * 1000);
}

// Builds the screen anew even when it is the current one, so that tables and records changed since
// the last opening are shown.
void openDrawScreen(Journey& game) {
    router()->reopen("center_casino");
    game.settle();
}

/// The draw events that the screen is told of, in order.
struct DrawEvents {
    // The handlers keep a pointer to this object, so it must not be moved or copied while they are
    // in use. Events sent before it was made are not recorded.
    DrawEvents() {
        for (const char* name : {MainEvent::UPDATE_CASINO_A, MainEvent::UPDATE_CASINO_FREE_A,
                                 MainEvent::UPDATE_CASINO_B, MainEvent::UPDATE_CASINO_FREE_B}) {
            // The name is captured by value, since the loop variable is gone when an event
            // arrives.
            $mEventDispatcher->on(name, &scope, [this, name] { heard.push_back(name); });
        }
    }
    Scope scope;
    std::vector<std::string> heard;
};

// The tag exists in both states and is hidden by an alpha of 0, so its alpha is read instead of
// its presence. The button must have a tag, as the result of find is used unchecked.
double freeTagAlpha(Journey& game, std::string_view button) {
    return game.find(std::string(button) + "/free")->alpha();
}

}  // namespace

TEST(DrawScreen, ABadgeShowsWhileOneDrawOfItsKindIsAffordable) {
    Journey game{Player::veteran};
    game.open("center_casino");
    struct Case {
        double price;
        double balance;
        bool badge;
    };
    // A price of 0 gives no count that can be shown.
    const Case cases[] = {{200, 200, true}, {200, 199, false}, {200, 4000, true}, {0, 500, false}};
    // Both currencies get the same price and balance, so one table serves both boxes. A balance of
    // 200 meets a price of 200, and 199 does not.
    for (const auto& [price, balance, badge] : cases) {
        $mConfig_simple["wager_avatar"].set(kScorePrice, price);
        $mConfig_simple["wager_avatar"].set(kCoinPrice, price);
        game.player().set("score", balance);
        game.player().set("coin", balance);
        openDrawScreen(game);
        EXPECT_EQ(game.shows("btn_name_casino_A/affordable"), badge) << price << " " << balance;
        EXPECT_EQ(game.shows("btn_name_casino_B/affordable"), badge) << price << " " << balance;
        // The third box leads to the exchange and not to a draw, so it has no badge in any of the
        // cases.
        EXPECT_FALSE(game.shows("btn_name_casino_C/affordable"));
        // The badge is the mark alone.
        if (badge) {
            EXPECT_EQ(game.textOf("btn_name_casino_A/affordable"), "");
        }
    }

    EXPECT_FALSE(game.shows("btn_name_casino_B/sale"));
    // The mark was absent with the loaded value just above, so its appearance is due to this
    // switch.
    $mConfig_simple["wager_avatar"].set(kSaleSwitch, 0);
    openDrawScreen(game);
    EXPECT_TRUE(game.shows("btn_name_casino_B/sale"));
    EXPECT_FALSE(game.shows("btn_name_casino_A/sale"));
}

// The event tables are replaced by rows whose windows lie around the present second, so time and
// order alone decide what is listed. Festival draws list each running row, while the exchange
// festivals list the first running row of each kind.
TEST(DrawScreen, TheNoticeListsEveryFestivalDrawTheFirstExchangeAndTheCycle) {
    Journey game{Player::veteran};
    const auto row = [](double from, double to, const char* info) {
        return Value::object({{"start_time", secondsFromNow(from)}, {"end_time", secondsFromNow(to)}, {"info", info}});
    };
    // A function, because the windows are only seconds wide: the hub's part below sets them again
    // instead of relying on rows that may have run out.
    const auto setFestivalDraws = [&row] {
        // The rows that begin or end at this very second fix the limits: a window includes its
        // start and excludes its end.
        $mConfig_wager_festival = Value::object({
            {"score", Value::array({row(0, 10, "#starts now#"), row(-10, 0, "#ended now#")})},
            {"coin", Value::array({row(-5, 5, "#coin one#"), row(-1, 1, "#coin two#"), row(1, 5, "#coin later#")})},
            {"other", Value::array({row(-5, 5, "#other kind#")})},
        });
    };
    setFestivalDraws();
    $mConfig_festival = Value::object({
        {"avatar", Value::array({row(-5, 5, "#heroes first#"), row(-1, 1, "#heroes second#")})},
        {"equip", Value::array({row(-5, -1, "#equip over#"), row(-1, 1, "#equip running#")})},
    });
    constexpr double kDay = 86400;
    // Starts a cycle the given number of days ago. Its age divided by the length of a cycle,
    // rounded down, tells which one is running.
    const auto cycle = [](double daysAgo, double cycleDays) {
        return Value::object({{"start_time", secondsFromNow(-daysAgo * kDay)}, {"cycle_days", cycleDays}});
    };
    // All texts are joined into one string, so that a position found in it also tells the order on
    // the screen.
    const auto notices = [&game] {
        openDrawScreen(game);
        std::string all;
        for (const std::string& text : game.texts()) all += text;
        return all;
    };

    // Three cycles of a day, three texts: on the fourth day the first comes back.
    Value draws = cycle(3.5, 1);
    // An age of 3.5 days is cycle index 3, and 3 % 3 is 0, so the first text shows. Its @0 is
    // replaced by the dates of the window, which are checked at the end.
    draws.set("info", Value::array({"#cycle 0 @0#", "#cycle 1#", "#cycle 2#"}));
    $mConfig_ploy_cycle = draws;
    // Half a day into a cycle of two days is still index 0, so the first exchange text applies.
    Value heroes = cycle(0.5, 2);
    heroes.set("cycle_exchange", Value::array({Value::object({{"info", "#swap 0#"}}), Value::object({{"info", "x"}})}));
    // The equip entry has no cycle, and its text is expected with @0 and @1 left as they are.
    $mConfig_exchange = Value::object({{"avatar", heroes}, {"equip", Value::object({{"info", "#equip @0 @1#"}})}});

    const std::string shown = notices();
    for (const char* listed : {"starts now", "coin one", "coin two", "other kind", "heroes first", "equip running",
                               "cycle 0", "swap 0", "equip @0 @1"}) {
        EXPECT_NE(shown.find(listed), std::string::npos) << listed << " is not in " << shown;
    }
    for (const char* left : {"ended now", "coin later", "heroes second", "equip over", "cycle 1", "cycle 2"}) {
        EXPECT_EQ(shown.find(left), std::string::npos) << left << " is in " << shown;
    }
    // The notice goes from the festival draws to the draw cycle, then the exchange festivals and
    // last the exchange cycle.
    EXPECT_LT(shown.find("starts now"), shown.find("coin one"));
    EXPECT_LT(shown.find("coin two"), shown.find("cycle 0"));
    EXPECT_LT(shown.find("cycle 0"), shown.find("heroes first"));
    EXPECT_LT(shown.find("equip running"), shown.find("swap 0"));

    // The shop hub's draw tab names, of the draws, only the last that runs of the score and of the gem draws.
    setFestivalDraws();
    // The tab is chosen through a global, so it has to be set before the hub is opened.
    $shopHubTab = 0;
    router()->reopen("center_shopAndVIP");
    game.settle();
    std::string inHub;
    for (const std::string& text : game.texts()) inHub += text;
    // "coin one" is running too, so its absence shows that the later of two running rows is taken.
    for (const auto& [text, listed] : {std::pair{"starts now", true},
                                       {"coin two", true},
                                       {"cycle 0", true},
                                       {"heroes first", true},
                                       {"coin one", false},
                                       {"other kind", false}}) {
        EXPECT_EQ(inHub.find(text) != std::string::npos, listed)
            << text << (listed ? " is not in " : " is in ") << inHub;
    }

    // The fourth cycle's window is named by its dates, and a cycle yet to begin shows nothing.
    const double fourthStart = Rules::secondsOf(draws["start_time"]) + 3 * kDay;
    // Three whole days after the start, which is half a day ago, as the cycle began 3.5 days back.
    const std::string start = Tools::dateFormat(fourthStart * 1000, "YYYY-MM-DD HH:NN");
    EXPECT_NE(shown.find("cycle 0 " + start), std::string::npos) << shown;
    // With the start still ahead the age of the cycle is negative, and no text may be picked by
    // it.
    $mConfig_ploy_cycle.set("start_time", secondsFromNow(1));
    $mConfig_exchange["avatar"].set("start_time", secondsFromNow(1));
    const std::string early = notices();
    EXPECT_EQ(early.find("cycle"), std::string::npos) << early;
    EXPECT_EQ(early.find("swap"), std::string::npos) << early;
}

TEST(DrawScreen, AFreeTagShowsWhenItsWaitIsOverAndATapAsksForTheDraw) {
    Journey game{Player::veteran};
    // This shares its contents with the player's record, so setting a value here changes the
    // record itself. A clone would leave the screen unaffected.
    Value attrs = game.player()["attrs"];
    // The configured waits are in minutes, and the record holds the time from which a wait is
    // counted. A stamp of now minus the wait is therefore due exactly now.
    const double scoreWait = $mConfig_simple["wager_free"][0].number() * 60;
    const double coinWait = $mConfig_simple["wager_free"][1].number() * 60;

    // Already due when the screen opens: the tags show at once, without a countdown.
    attrs.set("wager_free_score", secondsFromNow(-scoreWait));
    // One draw is due to the second and the other has been for 100 seconds; both must show the
    // tag.
    attrs.set("wager_free_coin", secondsFromNow(-coinWait - 100));
    game.open("center_casino");
    EXPECT_EQ(freeTagAlpha(game, "btn_name_casino_A"), 1);
    EXPECT_EQ(freeTagAlpha(game, "btn_name_casino_B"), 1);
    EXPECT_FALSE(game.shows("btn_name_casino_A/countdown"));

    // Counting down: the tag comes the moment the countdown ends, well before the half-minute check.
    attrs.set("wager_free_score", secondsFromNow(-scoreWait + 3));
    // The gem draw keeps an hour to go, so its box must go on counting while the other one
    // changes.
    attrs.set("wager_free_coin", secondsFromNow(-coinWait + 3600));
    openDrawScreen(game);
    EXPECT_TRUE(game.shows("btn_name_casino_A/countdown"));
    EXPECT_EQ(freeTagAlpha(game, "btn_name_casino_A"), 0);
    game.wait(4);
    EXPECT_FALSE(game.shows("btn_name_casino_A/countdown"));
    EXPECT_EQ(freeTagAlpha(game, "btn_name_casino_A"), 1);
    EXPECT_EQ(freeTagAlpha(game, "btn_name_casino_B"), 0);
    EXPECT_TRUE(game.shows("btn_name_casino_B/countdown"));

    // With the day's free draws for friendship used, the wait being over still offers one and asks for it: the
    // server, which keeps the count, refuses, and the record stays as it was.
    const Value used = $mConfig_simple["wager_avatar"][kFreeScoreDraws];
    game.player()["records"].set("free_wager_count", used);
    game.server().editPlayer(Value::object({{"records", Value::object({{"free_wager_count", used}})}}));
    attrs.set("wager_free_score", secondsFromNow(-scoreWait - 100));
    // The server's wait is made to be over as well, so that only the used-up count is left as a
    // reason to refuse.
    game.server().editPlayer(
        Value::object({{"attrs", Value::object({{"wager_free_score", attrs["wager_free_score"]}})}}));
    openDrawScreen(game);
    EXPECT_EQ(freeTagAlpha(game, "btn_name_casino_A"), 1);
    // Made after the last opening, so that it records the tap alone.
    DrawEvents events;
    game.tap("btn_name_casino_A");
    EXPECT_THAT(events.heard, testing::ElementsAre(MainEvent::UPDATE_CASINO_FREE_A));
    const auto draws = game.server().calls("user.wager_avatar");
    ASSERT_EQ(draws.size(), 1U);
    EXPECT_EQ(draws.back().params["free"], 1);
    EXPECT_NE(draws.back().code, 0);
    // The refused draw must not be counted locally either.
    EXPECT_EQ(game.player()["records"]["free_wager_count"], used);
}

TEST(DrawScreen, ClosedDrawPopUpsOpenAgainFromTheirButtons) {
    Journey game{Player::veteran};
    // With both stamps an hour ahead no free draw is due, so a tap opens the pop-up and sends no
    // request.
    Value attrs = game.player()["attrs"];
    attrs.set("wager_free_score", secondsFromNow(3600));
    attrs.set("wager_free_coin", secondsFromNow(3600));
    game.open("center_casino");
    DrawEvents events;
    // The second round shows that a pop-up which has been closed can be opened again and that its
    // event is sent anew.
    for (int round = 0; round < 2; ++round) {
        game.tap("btn_name_casino_A");
        EXPECT_EQ(game.popUp(), "center_casino_A") << round;
        game.tap("center_casino_A/close");
        game.tap("btn_name_casino_B");
        EXPECT_EQ(game.popUp(), "center_casino_B") << round;
        game.tap("center_casino_B/close");
    }
    EXPECT_THAT(events.heard, testing::ElementsAre(MainEvent::UPDATE_CASINO_A, MainEvent::UPDATE_CASINO_B,
                                                   MainEvent::UPDATE_CASINO_A, MainEvent::UPDATE_CASINO_B));
    // The pop-ups lie over the draw screen without taking its place as the current panel.
    EXPECT_EQ(router()->mCurrPanel, "center_casino");
    EXPECT_TRUE(game.server().calls("user.wager_avatar").empty());
}

TEST(DrawScreen, AFullHeroBagStopsTheDrawsButNotTheExchangeAndBackLeadsHome) {
    Journey game{Player::veteran};
    // A bag size equal to the number of heroes held leaves no room for another.
    game.player()["attrs"].set("avatar_len", game.player()["avatars"].size());
    game.open("center_casino");
    DrawEvents events;
    game.tap("btn_name_casino_A");
    EXPECT_TRUE(game.shows("@90030"));
    game.tap("dialog/btn_name_close");
    game.tap("btn_name_casino_B");
    EXPECT_TRUE(game.shows("@90030"));
    game.tap("dialog/btn_name_close");
    // The full bag is noticed before any draw event goes out, so no pop-up is told to open.
    EXPECT_TRUE(events.heard.empty());

    game.tap("btn_name_casino_C");
    EXPECT_EQ(game.popUp(), "center_exchange");
    game.closeTopScreen();
    game.tap("btn_name_back");
    EXPECT_EQ(game.screen(), "center_main");
}

TEST(DrawScreen, TheEventTextsShowWholeLinesAndAMarkWhileMoreLiesBelow) {
    // The draw screen, the gem draw and the VIP lottery, with the veteran's texts, which are too long for their boxes.
    for (const char* text : {"center_casino/notices", "center_casino_B/festival", "center_casino_VIP/rules"}) {
        SCOPED_TRACE(text);
        Journey game{Player::veteran, {.english = true}};
        // The part before the slash names the screen to open, and the whole path finds the text on
        // it.
        const std::string screen{std::string_view(text).substr(0, std::string_view(text).find('/'))};
        game.open(screen);
        auto* view = dynamic_cast<ScrollScreenForTxt*>(game.find(text));
        ASSERT_NE(view, nullptr);
        // Nothing has been scrolled yet, so the height of the box can be compared directly with
        // positions in the text.
        const double foot = view->maxSize().height;
        const TextLayout& layout = view->getTextField()->layout();
        bool below = false;
        for (const TextLayout::Line& line : layout.lines()) {
            // A line must end above the foot or begin below it. With the foot at 100, a line from
            // 80 to 100 passes and one from 90 to 110 fails; the half unit allows for rounding.
            const double top = layout.gutter() + line.box.y, bottom = top + line.box.height;
            EXPECT_TRUE(bottom <= foot + 0.5 || top >= foot - 0.5)
                << "a line from " << top << " to " << bottom << " is cut by the foot at " << foot;
            below = below || top >= foot - 0.5;
        }
        // A text that fitted its box would leave the mark nothing to announce, and the checks
        // below would be void.
        ASSERT_TRUE(below);
        DisplayObject* more = game.find(screen + "/more");
        EXPECT_TRUE(more->visible());
        // An infinite target must be held to the greatest position. Nothing lies below it, so the
        // mark has to go.
        view->scrollTo(std::numeric_limits<double>::infinity());
        EXPECT_EQ(view->scrollPosition(), view->maxScrollPosition());
        EXPECT_FALSE(more->visible());
    }
}

TEST(DrawScreen, InEnglishFriendshipAndTheLotterysPointsAreCountedUnderTheirOwnNames) {
    // Both are spent on draws side by side, so a bare "points" for friendship would read as the lottery's.
    Journey game{Player::veteran, {.english = true}};
    const auto linesOf = [&game](const char* screen) {
        game.open(screen);
        return game.texts();
    };
    using testing::Contains, testing::HasSubstr, testing::Not, testing::StartsWith;
    const std::vector<std::string> friendship = linesOf("center_casino_A");
    EXPECT_THAT(friendship, Contains(StartsWith("Friendship:")));
    // Searched without its first letter, so that both "Points" and "points" are caught.
    EXPECT_THAT(friendship, Not(Contains(HasSubstr("oints"))));
    EXPECT_THAT(linesOf("center_casino_VIP"), Contains(StartsWith("Points:")));
}

TEST(DrawScreen, ABoxsCaptionReadsOnAnyHeroBehindIt) {
    // The friendship draw's one-draw hero wears a white plume that rises into the caption.
    Journey game{Player::veteran};
    game.open("center_casino_A");
    // One picture of the finished screen serves both boxes.
    const Bitmap shot = game.host().capture();
    for (const char* box : {"btn_name_casino_one", "btn_name_casino_ten"}) {
        // Without a parent to measure in, the bounds serve directly as positions in the picture.
        const Rect caption = game.find(std::string(box) + "/caption")->boundsIn(nullptr);
        // Above the words, where only what lies behind them shows.
        const int y = static_cast<int>(caption.y) + 1;
        // The contrast of black and white is 21, the highest there is, so a sample can only lower
        // it.
        double worst = 21;
        for (double x = caption.x + 20; x < caption.right() - 20; x += 4)
            worst = std::min(worst, contrastRatio(0xFFFFFF, shot.pixel(static_cast<int>(x), y)));
        // The worst sample decides, so a single pale spot behind the white caption is enough to
        // fail the box.
        EXPECT_GE(worst, 3) << box;
    }
}
