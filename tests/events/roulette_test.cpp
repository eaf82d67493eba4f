/*
 * Drives the roulette tab through a running game and its server, and checks the arithmetic of
 * milestones, tiers and the bar by direct calls. A typical journey opens the tab, draws, and
 * compares the game's record with the server's. The two are separate copies, so a starting state
 * that both must know is written twice, through `editPlayer` and through
 * `GlobalData::$userData()`. Journeys with spoilt replies put `CannedReplies` in the server's
 * place and look at the game's record alone. The free draw of the day has to come first, because
 * the ten-draw button is not shown until it is used.
 */
#include "core/json.h"
#include "core/strings.h"
#include "events/events_journey.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/player.h"
#include "rules/event_milestones.h"
#include "rules/player_record.h"
#include "screens/events/roulette_tab.h"
#include "support/canned_replies.h"

namespace {

// The result is the rounds in which the milestone was reached, less the rounds taken, and not
// below zero. With 250 draws, milestone 10 was reached at 10, 110 and 210, which leaves 3 open;
// milestone 60 was reached at 60 and 160, which leaves 2. With 5 taken of 3 reached the answer is
// 0, not -2.
TEST(EventMilestones, CycleRoundAndAreTakenOnceEachRound) {
    struct Case {
        // `taken` is a number of rounds, not a flag: 2 taken of the 3 reached leave 1 to claim.
        int count, threshold, taken, claimable;
    };
    // Milestones 10, 30, 60 and 100, which come round every 100 draws.
    for (const Case& c : {Case{250, 10, 0, 3},
                          {250, 30, 0, 3},
                          {250, 60, 0, 2},
                          {250, 100, 0, 2},
                          {100, 100, 0, 1},
                          {100, 10, 0, 1},
                          {9, 10, 0, 0},
                          {250, 10, 2, 1},
                          {250, 10, 5, 0},
                          {0, 10, 0, 0}})
        EXPECT_EQ(Rules::cycledMilestoneClaimable(c.count, 100, c.threshold, c.taken), c.claimable)
            << c.count << " draws, milestone " << c.threshold << ", taken " << c.taken;
}

// After the first, a segment runs from one past the milestone before it to its own, so the third
// covers 31 to 60. A count of 50 stands (50 - 31) / (60 - 31) = 19/29 along it, and the fill is
// the segment's start plus that share of its length.
TEST(EventMilestones, TheBarFillsEachSegmentUpToItsMilestoneAndEmptiesAtTheCycle) {
    const Value gifts = Value::object({{"10", 1}, {"30", 1}, {"60", 1}, {"100", 1}});
    const std::vector<Milestone> milestones = milestonesOf(gifts);
    ASSERT_EQ(milestones.size(), 4u);
    EXPECT_EQ(milestones[1].min, 11);
    EXPECT_EQ(milestones[3].max, 100);
    EXPECT_DOUBLE_EQ(PanelActivityRoulette::fillFor(milestones, 0), 0);
    EXPECT_DOUBLE_EQ(PanelActivityRoulette::fillFor(milestones, 10), 105);
    // 250 draws are 50 into the third cycle: within the third segment, 270 + 168 x 19 / 29.
    EXPECT_DOUBLE_EQ(PanelActivityRoulette::fillFor(milestones, 250 % 100), 270 + 168.0 * 19 / 29);
    // A full cycle passed as 100 fills the bar to its end, while 100 % 100 would empty it. The
    // remainder is therefore the caller's choice, as the test made it for the 250 draws.
    EXPECT_DOUBLE_EQ(PanelActivityRoulette::fillFor(milestones, 100), 610);
}

// A tier with no dash in its text is the last one, and the whole text is then its start.
TEST(EventMilestones, TiersStartBeforeTheirDashAndRebatesShowAsDiscounts) {
    EXPECT_EQ(Rules::tierStart("100-499"), 100);
    EXPECT_EQ(Rules::tierStart("500"), 500);
    EXPECT_TRUE(Rules::isLastTier("500"));
    EXPECT_FALSE(Rules::isLastTier("0-99"));
    // The figure is the tenths of the price still to pay: a rebate of 0.2 gives 10 - 2 = 8, and
    // one of 0.15 gives 8.5.
    EXPECT_DOUBLE_EQ(Rules::discountFigure(0.2), 8);
    EXPECT_DOUBLE_EQ(Rules::discountFigure(0.15), 8.5);
    EXPECT_DOUBLE_EQ(Rules::discountFigure(0.3), 7);
}

/// Draws and waits until the capsules have gone and the screens take touches again.
void draw(EventsJourney& game, std::string_view button) {
    game.tap(button);
    // The question comes before the first paid draw but not before a free one or a later ten, so
    // its button is tapped just when it is there.
    if (game.shows("ok")) game.tap("ok");
    game.wait(7);
    game.settle();
    game.closePopUps();
}

TEST(Roulette, AFreeDrawThenTenForCoinPayAMilestoneAndTheRecordStaysTheServers) {
    EventsJourney game{Player::veteran};
    game.openTab("roulette");
    EXPECT_FALSE(game.shows("btn_name_ten")) << "the day's free draw stands alone";
    draw(game, "btn_name_one");
    EXPECT_EQ(game.player()["attrs"]["roulette"]["fixed_count"], 1);
    game.expectSameRecord();

    ASSERT_TRUE(game.shows("btn_name_ten"));
    draw(game, "btn_name_ten");
    EXPECT_EQ(game.player()["attrs"]["roulette"]["fixed_count"], 11);
    game.expectSameRecord();

    // Ten draws asked once; the next ten do not ask again.
    game.tap("btn_name_ten");
    // This draw is spelled out rather than left to `draw`, which would answer a repeated question
    // without a word and hide the failure.
    EXPECT_FALSE(game.shows("ok"));
    game.wait(7);
    game.settle();
    game.closePopUps();

    // The count stands at 1 + 10 + 10 = 21, so milestone 10 has been reached once and its award
    // button claims.
    game.tap("milestone_10");
    game.tap("award_button");
    game.settle();
    game.closePopUps();
    // `fixed_draw` holds, under the milestone's key, how many rounds of it were taken.
    EXPECT_EQ(game.server().player()["attrs"]["roulette"]["fixed_draw"]["10"], 1);
    EXPECT_EQ(game.sent("roulette_lottery"), 1);
    game.expectSameRecord();
}

TEST(Roulette, TheMachinesBubbleStaysOnTheStageOfEitherHeight) {
    // Both edges are compared with the stage's own width, so the bubble may run off neither to the
    // left nor to the right.
    for (const int height : {960, 1136}) {
        EventsJourney game{Player::veteran, {.height = height}};
        game.openTab("roulette");
        const Rect box = game.find("bubble")->boundsIn(nullptr);
        EXPECT_GE(box.x, 0) << height;
        EXPECT_LE(box.right(), game.host().stage()->size().width) << height;
    }
}

TEST(Roulette, OnlyADrawThatCostsCoinCountsTowardTheVip) {
    EventsJourney game{Player::veteran};
    // Free draws again and again, until one of them wins coin: its coin must not be booked as spent.
    bool wonCoin = false;
    // What a capsule holds is not fixed here, so the loop goes on to the first win of coin and
    // gives up after 60 draws.
    for (int day = 0; day < 60 && !wonCoin; ++day) {
        // Clearing the time of the last draw makes the next one free again. The server and the
        // game both need it, or they would disagree on the price.
        game.server().editPlayer(Json::parse(R"({"attrs": {"roulette": {"last_time": null}}})"));
        GlobalData::$userData()["attrs"]["roulette"].set("last_time", nullptr);
        game.openTab("roulette");
        // A free draw takes no coin, so a higher sum afterwards can only be coin that was won.
        const double before = game.player()["coin"].number();
        draw(game, "btn_name_one");
        wonCoin = game.player()["coin"].number() > before;
        ASSERT_EQ(game.player()["vip_exp"], game.server().player()["vip_exp"]) << "day " << day;
        ASSERT_EQ(game.player()["vip_lv"], game.server().player()["vip_lv"]);
    }
    // Without a win the loop would have passed without meeting the case that the test is about.
    EXPECT_TRUE(wonCoin);
    game.expectSameRecord();
}

TEST(Roulette, TheHeroBagIsCountedAnewBeforeEveryDraw) {
    EventsJourney game{Player::veteran};
    const int heroes = game.player()["avatars"].size();
    // `avatar_len` is the room in the bag. Set to the number of heroes already held, it leaves
    // none for a newcomer.
    game.server().editPlayer(Value::object({{"attrs", Value::object({{"avatar_len", heroes}})}}));
    GlobalData::$userData()["attrs"].set("avatar_len", heroes);
    game.openTab("roulette");
    game.tap("btn_name_one");
    EXPECT_EQ(game.sent("roulette"), 0) << "a full bag sends nothing";
    game.tap("btn_name_close");
    game.settle();

    // A hero leaves, as an expedition takes one: there is room again.
    const std::string gone = game.player()["avatars"].keys().back();
    // A null under a key takes the entry out of the server's record, which matches the `erase` on
    // the game's side. One place is now free, and the tab has to notice it without being opened
    // again.
    game.server().editPlayer(Value::object({{"avatars", Value::object({{gone, nullptr}})}}));
    GlobalData::$userData()["avatars"].erase(gone);
    game.dismissNotOpenYet();
    draw(game, "btn_name_one");
    EXPECT_EQ(game.sent("roulette"), 1);
}

TEST(Roulette, TheTickerShowsThePlayersNameAsWritten) {
    EventsJourney game{Player::veteran};
    // A name that would read as markup and placeholders if it were taken as such.
    const std::string name = "<b>[Ann]</b>{0}@1";
    // Coin enough for the whole loop: a ten-draw costs 200, so 79 of them after the free draw come
    // to 15,800.
    const Value edit = Value::object({{"name", name}, {"coin", 1'000'000}});
    game.server().editPlayer(edit);
    GlobalData::$userData().set("name", name);
    GlobalData::$userData().set("coin", 1'000'000);
    game.openTab("roulette");
    // The day's free draw, then ten-draws, until a rare capsule is told in the ticker.
    for (int round = 0; round < 80 && !game.shows("ticker"); ++round)
        draw(game, game.shows("btn_name_ten") ? "btn_name_ten" : "btn_name_one");
    // The search below would prove nothing with no ticker on the screen, so the test stops here if
    // the rare capsule never came.
    ASSERT_TRUE(game.shows("ticker"));
    bool shown = false;
    // The name is looked for as a part of a text, because the ticker's sentence has other words
    // around it. One changed character in the name makes the search fail.
    for (const std::string& text : game.texts()) shown = shown || text.find(name) != std::string::npos;
    EXPECT_TRUE(shown) << "the name reads as the player wrote it";
    game.expectSameRecord();
}

TEST(Roulette, ItsCountdownEndsOnTheClosingWord) {
    EventsJourney game{Player::veteran};
    // The clock is set 2,000 ms before the end, so the closing word is still absent when the tab
    // opens and is due within the wait of 3 that follows.
    game.server().setClock(GlobalData::$mConfig_ploy_system_simple["roulette"]["end_time"].number() - 2000);
    // The roulette asks the server nothing as it opens: a tab that does brings the server's time first.
    game.openTab("groupon");
    game.openTab("roulette");
    EXPECT_FALSE(game.shows("@20485"));
    game.wait(3);
    game.settle();
    EXPECT_TRUE(game.shows("@20485"));
}

// A milestone's claim whose reply gives the level, the roulette's counts, the stock or the bags as another kind: the
// record keeps its own of each.
TEST(Roulette, SpoiltRepliesOfAMilestonesClaimLeaveTheRecordOfItsKinds) {
    EventsJourney game{Player::veteran};
    // Ten draws make milestone 10 claimable. The game's record is enough here, since the claims
    // below are answered by canned replies and not by the server.
    GlobalData::$userData()["attrs"]["roulette"].set("fixed_count", 10);
    game.openTab("roulette");
    // `player()` gives access to the live record, so the state to compare with has to be a clone;
    // otherwise the record would be compared with itself.
    const Value before = game.player().clone();
    const char* spoilt[] = {
        R"({"lv": "x", "attr_roulette": [], "medal": {"x": 1}, "sp": {"x": 1}})",
        R"({"lv": [2], "attr_roulette": 7, "avatar_soul": [], "dust": {"x": 1}, "box_key": [{"num": 1}]})",
        R"({"lv": {"x": 1}, "exp": "<b>&x", "energy": [], "equip_soul": [3], "dn_stone": {"x": 1}})",
    };
    for (const char* data : spoilt) {
        SCOPED_TRACE(data);
        const CannedReplies server(concat(R"({"user.roulette_lottery": )", data, "}"));
        game.tap("milestone_10");
        game.tap("award_button");
        game.settle();
        game.closePopUps();
        // One call in each pass also shows that the milestone is still open. The spoilt
        // `attr_roulette` was not stored, so nothing marks the milestone as taken and the same one
        // serves all three replies.
        ASSERT_EQ(server.methods, std::vector<std::string>{"user.roulette_lottery"});
        const Value player = game.player();
        // Equality is stricter than a check of kinds: a bad value must neither be stored nor be
        // replaced by a default such as zero.
        for (const char* field : {"lv", "exp", "medal", "avatar_soul", "equip_soul", "energy"})
            EXPECT_EQ(player[field], before[field]) << field;
        for (const char* field : {"roulette", "sp", "dust", "box_key", "dn_stone"})
            EXPECT_EQ(player["attrs"][field], before["attrs"][field]) << field;
    }
}

TEST(Roulette, AMilestoneWithNothingToTakeOnlyShowsItsGift) {
    EventsJourney game{Player::veteran};
    game.openTab("roulette");
    game.tap("milestone_100");
    EXPECT_EQ(game.textOf("award_button"), GlobalLanguageStr::getLanguageStr(20121));
    // The milestone is out of reach on this record, so the button merely closes the pop-up and no
    // claim goes out.
    game.tap("award_button");
    EXPECT_FALSE(game.shows("milestone"));
    EXPECT_EQ(game.sent("roulette_lottery"), 0);
}

}  // namespace

namespace {

TEST(Roulette, TheScreensTakeTouchesAgainWhenTheTabGoesWhileCapsulesFly) {
    EventsJourney game{Player::veteran};
    game.openTab("roulette");
    game.tap("btn_name_one");
    game.wait(1);
    // After a wait of 1 the capsules are still in flight, and a tap on a held screen throws. This
    // proves that the lock was on before the tab is taken away.
    EXPECT_THROW(game.tap("bottom_btn_home"), std::runtime_error) << "the capsules hold the screens";
    // The hub's strip or the back key takes the tab away, as leaving it does.
    game.openTab("spend_rank");
    // The very tap that threw a moment ago has to work now, which shows that leaving the tab
    // released the lock.
    game.tap("bottom_btn_home");
    game.settle();
    EXPECT_EQ(game.screen(), "center_main");
}

}  // namespace

namespace {

TEST(Roulette, ADrawAnsweredAfterTheTabHasGoneIsStoredAndLocksNothing) {
    EventsJourney game{Player::veteran};
    game.openTab("roulette");
    game.tap("btn_name_one");
    game.wait(7);
    game.closePopUps();
    // The hold applies to the next such call, so it is set after the free draw was answered and
    // before the ten-draw is sent.
    game.server().holdNext("user.roulette");
    game.tap("btn_name_ten");
    game.quickTap("ok");
    game.openTab("welfare");
    game.server().release();
    game.settle();
    game.expectSameRecord();
    // The free draw and the ten of the late reply make 11, although the tab that asked for them
    // was gone when the reply came.
    EXPECT_EQ(game.player()["attrs"]["roulette"]["fixed_count"], 11);
    game.tap("bottom_btn_home");
    game.settle();
    EXPECT_EQ(game.screen(), "center_main");
}

}  // namespace

namespace {

// Calls go straight to the server, past the game, so `game.player()` keeps the figures from before
// the draws and serves as the starting point for comparison.
TEST(RouletteServer, TheFreeDrawIsOnceADayAndAMilestoneOnceForEachRound) {
    EventsJourney game{Player::veteran};
    ServerProcess& server = game.server();
    const double coin = server.player()["coin"].number();
    EXPECT_EQ(server.call("user.roulette", Value::object({{"num", 1}}))["return_code"], 0);
    EXPECT_EQ(server.call("user.roulette", Value::object({{"num", 1}}))["return_code"], 0);
    // Only the second draw of the day was paid for, and only it counts toward the VIP.
    EXPECT_EQ(server.player()["attrs"]["roulette"]["fixed_count"], 2);
    EXPECT_GT(server.player()["vip_exp"].number(), game.player()["vip_exp"].number());
    (void)coin;
    EXPECT_NE(server.call("user.roulette_lottery", Value::object({{"level", "10"}}))["return_code"], 0)
        << "two draws of ten";
    // Two draws were made above, and eight more bring the count to exactly 10, the lowest count at
    // which the claim is accepted.
    for (int i = 0; i < 8; ++i) server.call("user.roulette", Value::object({{"num", 1}}));
    EXPECT_EQ(server.call("user.roulette_lottery", Value::object({{"level", "10"}}))["return_code"], 0);
    EXPECT_NE(server.call("user.roulette_lottery", Value::object({{"level", "10"}}))["return_code"], 0)
        << "taken this round";
    EXPECT_NE(server.call("user.roulette_lottery", Value::object({{"level", "7"}}))["return_code"], 0)
        << "no such milestone";
    // Draws are sold singly or by ten; another number is refused.
    EXPECT_NE(server.call("user.roulette", Value::object({{"num", 3}}))["return_code"], 0);
}

// Draws whose replies give the money, the roulette's counts, the energies or the bags' newcomers as another kind: the
// record keeps its own, and takes only heroes and pieces that are records of the tables'.
TEST(Roulette, SpoiltRepliesOfADrawLeaveTheRecordOfItsKinds) {
    EventsJourney game{Player::veteran};
    game.openTab("roulette");
    // This uses up the free draw, without which the ten-draw button tapped in the loop would not
    // be there.
    draw(game, "btn_name_one");
    const char* spoilt[] = {
        R"({"coin": "<b>&x", "gold": {"x": 1}, "attr_roulette": 7, "energy": "<b>&x", "lv": "x",
            "get_avatars": {"A_1001_5|900": 7, "x": {"lv": 1}}, "get_equips": {"e900": {"eid": "x"}, "e901": 7}})",
        R"({"coin": null, "gold": [], "attr_roulette": "<b>&x", "dust": "<b>&x", "energy_extra": {"x": 1},
            "get_avatars": [null, 7, "x"], "get_equips": "x"})",
        R"({})",
    };
    for (const char* data : spoilt) {
        SCOPED_TRACE(data);
        const CannedReplies server(concat(R"({"user.roulette": )", data, "}"));
        draw(game, "btn_name_ten");
        // Drawing a frame makes the screens read the record as the spoilt reply left it.
        game.host().render();
        const Value player = game.player();
        for (const char* field : {"coin", "gold", "lv"}) {
            EXPECT_TRUE(player[field].isNumber()) << field << " " << player[field];
        }
        EXPECT_TRUE(player["attrs"]["roulette"].isObject()) << player["attrs"]["roulette"];
        EXPECT_TRUE(player["attrs"]["dust"].isArray()) << player["attrs"]["dust"];
        EXPECT_TRUE(player["attrs"]["energy_extra"].isNumber()) << player["attrs"]["energy_extra"];
        for (const char* bag : {"avatars", "my_equips"}) {
            // A newcomer stored as it came, such as the bare 7 under "A_1001_5|900", would have no
            // numeric level and fail here.
            for (const auto& [key, item] : player[bag].members()) EXPECT_TRUE(item["lv"].isNumber()) << bag << key;
        }
    }
}

}  // namespace
