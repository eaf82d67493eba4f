/*
 * Plays the monthly check-in from the tap on a day's cell to the records of client and server.
 * Each day has two halves, kept in had_check, and n moves on once both are set. On a day with a
 * double the second half waits for the VIP level; on other days one tap settles both. Cells are
 * numbered from 0, so the cell of an open day carries the number n.
 */
#include "core/json.h"
#include "core/strings.h"
#include "game/global/player.h"
#include "wilds/wild_journey.h"

using namespace WildJourney;

namespace {

/// The third day of November is doubled from VIP level 2.
Value onTheThirdDay(int vip) {
    // With n at 2, two days are done and cell 2 is open, with neither half taken.
    return Json::parse(
        concat(R"({"vip_lv": )", vip, R"(, "attrs": {"check_in": {"m": "11", "n": 2, "had_check": [0, 0]}}})"));
}

}  // namespace

TEST(WildCheckIn, APlayerChecksInSeesThePurpleCellGainsVipAndCollectsTheDouble) {
    Journey game{Player::veteran, looked({.record = onTheThirdDay(0)})};
    game.open("panel_everydaysign");
    game.settle();
    ASSERT_EQ(game.popUp(), "panel_everydaysign");
    EXPECT_TRUE(game.shows("checkInDay29")) << "thirty days";
    EXPECT_TRUE(game.shows("checkInGreen"));
    shot(game, "check_in");

    game.tap("checkInDay2");
    ASSERT_TRUE(showsAwardCard(game));
    closeCards(game);
    EXPECT_EQ(game.player()["attrs"]["check_in"]["had_check"], Json::parse("[1, 0]"));
    EXPECT_TRUE(game.shows("checkInDay2/checkInPurple")) << "the double waits";
    // The count already includes today, although its second half is still open.
    EXPECT_THAT(game.textOf("checkInCount"), testing::HasSubstr("3"));
    shot(game, "check_in_purple");
    game.tap("checkInDay2");
    EXPECT_TRUE(game.shows("@90685")) << "below the VIP level nothing is sent";
    game.tapAt({5, 5});
    game.settle();
    // The one call is that of the first tap; the client refused the second by itself.
    EXPECT_EQ(game.server().calls("user.check_in").size(), 1u);

    // The level is raised on both sides, because the client checks its own copy before it sends
    // anything and the server holds another.
    game.server().editPlayer(Json::parse(R"({"vip_lv": 2})"));
    GlobalData::$userData().set("vip_lv", 2);
    game.tap("checkInDay2");
    EXPECT_TRUE(showsAwardCard(game));
    closeCards(game);
    EXPECT_EQ(game.player()["attrs"]["check_in"]["had_check"], Json::parse("[1, 1]"));
    EXPECT_EQ(game.player()["attrs"]["check_in"]["n"], 3);
    EXPECT_TRUE(game.shows("checkInDay2/checkInTick"));
    game.tap("checkInDay2");
    EXPECT_TRUE(game.shows("@90686"));
    expectSameRecord(game, {"gold", "coin", "avatar_soul", "equip_soul"}, {"check_in", "dust", "culture_book"});
}

TEST(WildCheckIn, ADayWithoutADoubleIsDoneAtOnceAndTheNextDayMovesOn) {
    Journey game{
        Player::veteran,
        looked({.record = Json::parse(R"({"attrs": {"check_in": {"m": "11", "n": 0, "had_check": [0, 0]}}})")})};
    game.open("panel_everydaysign");
    game.settle();
    // One tap sets both halves here, so no purple cell follows and n moves from 0 to 1.
    game.tap("checkInDay0");
    closeCards(game);
    EXPECT_EQ(game.player()["attrs"]["check_in"]["had_check"], Json::parse("[1, 1]"));
    EXPECT_TRUE(game.shows("checkInDay0/checkInTick"));
    EXPECT_EQ(game.server().player()["attrs"]["check_in"]["n"], 1);
    expectSameRecord(game, {"coin"}, {"check_in"});
}

TEST(WildCheckIn, AnOpenSecondHalfOfADayWithoutADoubleIsSentForAnyVipLevel) {
    // The first half is taken, the second is open and the VIP level is 0. Since nothing is doubled
    // on this day, the level must not hold the player back.
    Journey game{Player::veteran,
                 looked({.record = Json::parse(
                             R"({"vip_lv": 0, "attrs": {"check_in": {"m": "11", "n": 0, "had_check": [1, 0]}}})")})};
    game.open("panel_everydaysign");
    game.settle();
    EXPECT_TRUE(game.shows("checkInDay0/checkInGreen")) << "no double waits on this day";
    game.tap("checkInDay0");
    EXPECT_FALSE(game.shows("@90685"));
    ASSERT_EQ(game.server().calls("user.check_in").size(), 1u);
    // The request is marked as the VIP half because that is the half still open, whatever the
    // player's level.
    EXPECT_TRUE(game.server().calls("user.check_in").back().params["is_vip"].truthy());
    closeCards(game);
    EXPECT_EQ(game.player()["attrs"]["check_in"]["had_check"], Json::parse("[1, 1]"));
    EXPECT_TRUE(game.shows("checkInDay0/checkInTick"));
    expectSameRecord(game, {"coin"}, {"check_in"});
}

TEST(WildCheckIn, InEnglishTheMonthIsCalledByItsName) {
    Journey game{Player::veteran,
                 {.english = true, .record = Json::parse(R"({"attrs": {"check_in": {"m": "11", "n": 0}}})")}};
    game.open("panel_everydaysign");
    game.settle();
    EXPECT_TRUE(game.shows("November check-in"));
}
