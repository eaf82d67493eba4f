#include <cmath>

#include "events/events_journey.h"
#include "events/welfare_steps.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "net/server_clock.h"
#include "rules/player_record.h"
#include "screens/events/welfare.h"
#include "support/canned_replies.h"

namespace {

constexpr double kMinuteMs = 60'000;

double drawMs() {
    const Value event = GlobalData::$mConfig_ploy_system_simple["welfare"];
    return (std::floor(event["start_time"].number() / 1000) + event["duration"].number() * 60) * 1000;
}

using WelfareSteps::buy, WelfareSteps::holdsEveryNumber, WelfareSteps::ticketsOf;

TEST(Welfare, DustBoughtFreeAndByTenWinsAtTheDrawAndThePrizeIsClaimedOnce) {
    EventsJourney game{Player::veteran};
    game.openTab("welfare");
    game.tap("row_button_0");
    EXPECT_EQ(game.textOf("buy_box/buy_one"), GlobalLanguageStr::getLanguageStr(97087));
    buy(game, 0, "buy_one");
    EXPECT_EQ(game.server().calls("user.welfare_buy_dust").back().params["flag"], -1);
    game.expectSameRecord();
    // The free purchase is spent: the same button now sells for gold.
    buy(game, 0, "buy_one");
    EXPECT_EQ(game.server().calls("user.welfare_buy_dust").back().params["flag"], 0);
    for (int i = 0; i < 8 && !holdsEveryNumber(ticketsOf(game, 0)); ++i) buy(game, 0, "buy_ten");
    ASSERT_TRUE(holdsEveryNumber(ticketsOf(game, 0)));
    game.expectSameRecord();
    game.tap("buy_close");

    game.server().setClock(drawMs() + kMinuteMs);
    game.openTab("welfare");
    ASSERT_TRUE(game.shows("ok")) << "the draw is announced";
    game.tap("ok");
    game.wait(6);
    game.settle();
    EXPECT_TRUE(game.find("row_button_0")->isOnStage());
    game.tap("row_button_0");
    game.settle();
    game.closePopUps();
    EXPECT_EQ(game.sent("welfare_get_reward"), 1);
    game.expectSameRecord();
    EXPECT_EQ(game.player()["avatar_soul"], game.server().player()["avatar_soul"]);
    // Taken: the button says so, and sends nothing more.
    game.tap("row_button_0");
    game.tapAt({5, 5});
    EXPECT_EQ(game.sent("welfare_get_reward"), 1);

    // Seen once, the draw shows its result at once the next time.
    game.openTab("welfare");
    EXPECT_FALSE(game.shows("ok"));
}

// A purchase whose reply comes spoilt stores only what fits the record: a coin that came as text read as none on the
// top bar, and no top-up after it seemed to bring more coins. A spoilt reply may also end the session, so each
// purchase is a game of its own.
TEST(Welfare, SpoiltPurchasesLeaveTheRecordInShape) {
    for (int seed = 0; seed < 10; ++seed) {
        SCOPED_TRACE(seed);
        EventsJourney game{Player::veteran};
        game.openTab("welfare");
        game.tap("row_button_0");
        game.server().mangleNext("user.welfare_buy_dust", seed);
        game.tap("buy_one");
        game.settle();
        EXPECT_TRUE(PlayerRecord::holdsItsShape(game.player()));
        EXPECT_TRUE(game.player()["coin"].isNumber());
        EXPECT_TRUE(game.player()["attrs"]["dust"].isArray());
    }
}

TEST(Welfare, ACountdownThatEndsBeforeTheDrawAsksAgainOnlyEveryFewSeconds) {
    EventsJourney game{Player::veteran};
    // A server that is late with its draw: its clock stays just before the draw time while the tab's runs on.
    game.server().setClock(drawMs() - 1500);
    game.openTab("welfare");
    const int before = game.sent("welfare_reward_info");
    for (int second = 0; second < 20; ++second) {
        game.wait(1);
        game.server().setClock(drawMs() - 1500);
    }
    game.settle();
    EXPECT_LE(game.sent("welfare_reward_info") - before, 5);
    EXPECT_GE(game.sent("welfare_reward_info") - before, 2);
}

TEST(Welfare, TheEndOfTheEventLoadsTheStateOnceMore) {
    EventsJourney game{Player::veteran};
    const Value event = GlobalData::$mConfig_ploy_system_simple["welfare"];
    game.server().setClock(std::floor(event["end_time"].number() / 1000) * 1000 - 3000);
    game.openTab("welfare");
    ASSERT_TRUE(game.shows("countdown"));
    const int before = game.sent("welfare_reward_info");
    game.wait(12);
    game.settle();
    EXPECT_EQ(game.sent("welfare_reward_info") - before, 1) << "once at the end, and not again after it";
}

TEST(Welfare, ThePurchasePopUpClosesOnceTheDrawIsKnown) {
    EventsJourney game{Player::veteran};
    game.server().setClock(drawMs() - 90 * kMinuteMs);
    game.openTab("welfare");
    game.tap("row_button_1");
    ASSERT_TRUE(game.shows("buy_box"));
    game.server().setClock(drawMs() + kMinuteMs);
    game.openTab("welfare");
    EXPECT_FALSE(game.shows("buy_box"));
    game.server().setClock(drawMs() - 2000);
    game.openTab("welfare");
    EXPECT_FALSE(game.shows("buy_box")) << "the sale has closed";
}

TEST(Welfare, ThePurchasePopUpOpenAtTheDrawClosesWithTheTabStaying) {
    EventsJourney game{Player::veteran};
    // A client that sells until the draw itself, so that the pop-up can be open when the draw comes.
    const Value event = GlobalData::$mConfig_ploy_system_simple["welfare"];
    const Value offset = event["buy_offset"];
    event.set("buy_offset", 0);
    game.server().setClock(drawMs() - 3000);
    game.openTab("welfare");
    game.tap("row_button_1");
    ASSERT_TRUE(game.shows("buy_box"));
    game.wait(12);
    game.settle();
    EXPECT_FALSE(game.shows("buy_box")) << "its prices would claim the prize";
    EXPECT_EQ(game.sent("welfare_buy_dust"), 0);
    event.set("buy_offset", offset);
}

TEST(Welfare, TheSaleClosesBeforeTheDraw) {
    EventsJourney game{Player::veteran};
    game.server().setClock(drawMs() - 30 * kMinuteMs);
    game.openTab("welfare");
    game.tap("row_button_2");
    EXPECT_FALSE(game.shows("buy_box"));
    EXPECT_EQ(game.sent("welfare_buy_dust"), 0);
}

TEST(Welfare, ATicketStillFlyingWhenTheRowsAreLoadedAgainLandsOnTheNewRows) {
    EventsJourney game{Player::veteran};
    // A tab that counts down to a draw a few seconds away while the server still sells: past its zero it loads the
    // rows again every few seconds, so that one load can come while a ticket flies.
    const Value event = GlobalData::$mConfig_ploy_system_simple["welfare"];
    const Value duration = event["duration"];
    const Value offset = event["buy_offset"];
    const double nowMs = drawMs() - 90 * kMinuteMs;
    game.server().setClock(nowMs);
    event.set("buy_offset", 0);
    event.set("duration", (nowMs / 1000 + 3 - std::floor(event["start_time"].number() / 1000)) / 60);
    game.openTab("welfare");
    game.tap("row_button_0");
    game.tap("buy_one");
    game.settle();
    game.tap("welfare_stop");
    game.wait(4);
    // The loads' rhythm, so that the last press comes just before the next load.
    const auto nextLoad = [&game] {
        const int loads = game.sent("welfare_reward_info");
        double waited = 0;
        for (; waited < 10 && game.sent("welfare_reward_info") == loads; waited += 0.05) game.wait(0.05);
        return waited;
    };
    nextLoad();
    const double rhythm = nextLoad();
    ASSERT_GT(rhythm, 1);
    game.wait(rhythm - 0.3);
    const int loads = game.sent("welfare_reward_info");
    game.tap("welfare_stop");
    game.wait(0.5);
    EXPECT_GT(game.sent("welfare_reward_info"), loads) << "the rows were loaded again while the ticket flew";
    game.wait(1);
    game.settle();
    const Value held = game.server().call("user.welfare_reward_info")["data"]["info"][0];
    for (int number = 0; number < held.size(); ++number) {
        auto* cell = dynamic_cast<ItemWelfare*>(game.find(concat("cell_0_", number)));
        ASSERT_TRUE(cell) << number;
        EXPECT_EQ(cell->data()["count"].integer(), held[number].integer()) << number;
    }
    event.set("duration", duration);
    event.set("buy_offset", offset);
}

// Purchases whose replies give the money, the dust, the free purchases or the VIP figures, or the whole reply, as
// another kind: the record keeps its own, and the top bar shows numbers.
TEST(Welfare, SpoiltRepliesOfAPurchaseLeaveTheRecordOfItsKinds) {
    EventsJourney game{Player::veteran};
    game.openTab("welfare");
    const char* spoilt[] = {
        R"({"coin": "<b>&x", "gold": {"x": 1}, "dust": "<b>&x", "welfare_times": 7, "vip_exp": [], "vip_lv": "x"})",
        R"({"coin": null, "gold": [null, 7, "x"], "dust": null, "welfare_times": "<b>&x", "vip_lv": {}})",
        R"({})",
        // A purchase whose whole reply is no record.
        "null",
        "7",
        R"("<b>&x")",
        "[1]",
    };
    for (const char* data : spoilt) {
        SCOPED_TRACE(data);
        const CannedReplies server(concat(R"({"user.welfare_buy_dust": )", data, "}"));
        if (data[0] == '{') {
            buy(game, 0, "buy_ten");
        } else {
            // No result rolls for a reply that is no record.
            if (!game.shows("buy_box")) game.tap("row_button_0");
            game.tap("buy_ten");
            if (game.shows("ok")) game.tap("ok");
            game.settle();
        }
        game.host().render();
        const Value player = game.player();
        for (const char* field : {"coin", "gold", "vip_exp", "vip_lv"}) {
            EXPECT_TRUE(player[field].isNumber()) << field << " " << player[field];
        }
        EXPECT_TRUE(player["attrs"]["dust"].isArray()) << player["attrs"]["dust"];
        EXPECT_TRUE(player["records"]["welfare_times"].isArray()) << player["records"]["welfare_times"];
    }
}

// A prize claimed with a spoilt reply: the money, the bags and the counts keep the record's where the reply gives them
// as another kind.
TEST(Welfare, ASpoiltReplyOfAClaimLeavesTheRecordOfItsKinds) {
    EventsJourney game{Player::veteran};
    game.openTab("welfare");
    buy(game, 0, "buy_one");
    for (int i = 0; i < 8 && !holdsEveryNumber(ticketsOf(game, 0)); ++i) buy(game, 0, "buy_ten");
    ASSERT_TRUE(holdsEveryNumber(ticketsOf(game, 0)));
    game.tap("buy_close");
    game.server().setClock(drawMs() + kMinuteMs);
    game.openTab("welfare");
    game.tap("ok");
    game.wait(6);
    game.settle();
    const CannedReplies server(R"({"user.welfare_get_reward": {"coin": "<b>&x", "gold": {"x": 1}, "medal": [],
        "avatars": 7, "my_equips": "<b>&x", "avatar_soul": null, "culture_book": "x", "reward": {"coin": "<b>&x"}}})");
    game.tap("row_button_0");
    game.settle();
    game.host().render();
    game.closePopUps();
    ASSERT_EQ(server.methods, std::vector<std::string>{"user.welfare_get_reward"});
    const Value player = game.player();
    for (const char* field : {"coin", "gold", "medal"}) EXPECT_TRUE(player[field].isNumber()) << field;
    for (const char* field : {"avatars", "my_equips", "avatar_soul"}) EXPECT_TRUE(player[field].isObject()) << field;
    EXPECT_TRUE(player["attrs"]["culture_book"].isAbsent() || player["attrs"]["culture_book"].isNumber());
}

}  // namespace

TEST(Welfare, TheDrawnColumnSpansEveryRowOnEveryStage) {
    for (const int height : {960, 1136}) {
        EventsJourney game{Player::veteran, {.height = height}};
        game.server().setClock(drawMs() + kMinuteMs);
        game.openTab("welfare");
        game.tap("ok");
        game.wait(6);
        game.settle();
        const Rect first = game.find("cell_0_0")->boundsIn(nullptr), last = game.find("cell_3_0")->boundsIn(nullptr);
        const Rect column = game.find("drawn_column")->boundsIn(nullptr);
        EXPECT_LE(column.y, first.y) << height;
        EXPECT_GE(column.bottom(), last.bottom()) << height;
    }
}
