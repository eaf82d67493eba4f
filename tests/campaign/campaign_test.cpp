/*
 * Checks which chapter, tab and stage the campaign screen picks, what bars a fight, and how star
 * gifts, helpers and prize cards are handled. The choice is made when the screen opens, from the
 * player's record, the config tables and the $temp globals, so tests change one of these and then
 * reopen. Those globals outlast a single opening, which is how a remembered chapter or tab comes
 * back. A message lies over the screen and has to be closed before the next tap can reach it.
 */
#include "game/global/campaign.h"
#include "core/json.h"
#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/global_data.h"
#include "game/global/navigation.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "net/request_layer.h"
#include "net/server_clock.h"
#include "support/canned_replies.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using namespace GlobalData;

namespace {

Driver::Options withRecord(std::string_view json) {
    return {.record = Json::parse(json)};
}

// Opening again repeats the choice of tab and chapter; changing the record alone does not move the
// screen.
void reopen(Journey& game) {
    router()->reopen("center_pve");
    game.settle();
}

/// Any tap closes a message.
void expectMessage(Journey& game, std::string_view query) {
    EXPECT_TRUE(game.shows(query)) << query << " is not in\n" << game.tree();
    game.wait(1);
    game.tapAt({5, 5});
}

}  // namespace

TEST(Campaign, OpensOnTheChapterAndStageThatThePlayerNeeds) {
    Journey game{Player::veteran, withRecord(R"({"cid": "M_003_2", "hid": "M_003_1"})")};
    game.open("center_pve");
    EXPECT_EQ($tempPVE_battleID, "M_003");
    EXPECT_TRUE(game.shows("M_003_2/details"));
    EXPECT_FALSE(game.shows("M_003_1/details"));
    // The record has reached only the second stage, so the third is not listed at all.
    EXPECT_FALSE(game.shows("M_003_3"));

    game.tap("M_003_1/fold");
    EXPECT_TRUE(game.shows("M_003_1/details"));
    EXPECT_FALSE(game.shows("M_003_2/details"));

    // A finished chapter is come back to, except right after its first win.
    game.tap("M_002");
    reopen(game);
    EXPECT_EQ($tempPVE_battleID, "M_002");
    // The flag outweighs the remembered chapter, so the player is taken on to the new one instead
    // of back to M_002.
    $tempPVE_battleID_isFirstWin = true;
    reopen(game);
    EXPECT_EQ($tempPVE_battleID, "M_003");

    // The hard campaign stays a chapter behind the normal one.
    game.tap("tab1");
    EXPECT_EQ($tempPVE_battleID, "M_002");
    game.tap("M_003");
    expectMessage(game, "请先通关");
    EXPECT_EQ($tempPVE_battleID, "M_002");

    // Level 4 is too low both for the hard tab and for the third chapter, so the choice falls back
    // twice: to tab 0 and to M_002.
    game.player().set("lv", 4);
    reopen(game);
    EXPECT_EQ($tempPVE_type_id, 0) << "the hard tab is locked now";
    EXPECT_EQ($tempPVE_battleID, "M_002") << "the third chapter needs a higher level";
}

TEST(Campaign, AWhereToGetLinkCountsOnceAndNeverOpensALockedTab) {
    Journey game{Player::veteran};
    // Passes the target as the router's own type, where the first opening below passes the same
    // two fields as a plain value. Both forms have to lead to the stage.
    const auto follow = [&](const char* chapter, const char* stage) {
        router()->reopen("center_pve", CampaignTarget{chapter, stage});
        game.settle();
    };
    // As the driver's "open" asks for it.
    game.open("center_pve", Value::object({{"chapter", "P_001"}, {"stage", "P_001_2"}}));
    EXPECT_TRUE(game.shows("P_001_2/details"));
    follow("M_004", "M_004_3");
    EXPECT_TRUE(game.shows("M_004_3/details"));
    reopen(game);
    EXPECT_FALSE(game.shows("M_004_3/details")) << "the link counts for one opening";

    // No such chapter is there to open. The link must still be used up, or it would pull the next
    // opening away from the tab chosen by hand.
    follow("M_099", "M_099_1");
    game.tap("tab1");
    reopen(game);
    EXPECT_EQ($tempPVE_type_id, 1);

    // At level 2 the activities tab is locked, so a link into it lands on the first tab, and a tap
    // on it names the level it needs.
    game.player().set("lv", 2);
    follow("P_001", "P_001_2");
    EXPECT_EQ($tempPVE_type_id, 0);
    game.tap("tab2");
    expectMessage(game, "10级");
}

TEST(Campaign, TheStarGiftIsPaidOnceEvenIfThePlayerLeaves) {
    Journey game{Player::veteran};
    game.open("center_pve");
    game.tap("claim");
    expectMessage(game, "@90245");
    // Asks the server directly, past the screen's own checks, so that its refusals are tested as
    // well: one code for a chapter whose gift is not due, another for a gift already taken.
    const auto claim = [&](const char* chapter) {
        return game.server().call("user.get_pass_battle_gift", Value::object({{"bid", chapter}, {"diff", 0}}));
    };
    EXPECT_EQ(claim("M_006")["return_code"], 72401);

    const int coin = game.player()["coin"].integer();
    game.tap("M_005");
    game.tap("claim");
    expectMessage(game, "恭喜获得");
    EXPECT_GT(game.player()["coin"].integer(), coin);
    game.tap("claim");
    expectMessage(game, "@90244");
    EXPECT_EQ(claim("M_005")["return_code"], 72010);

    game.tap("M_004");
    game.server().holdNext("user.get_pass_battle_gift");
    // The quick tap does not wait for the held reply, so the player can be on another screen when
    // it is released. Coins and the taken mark must arrive all the same.
    game.quickTap("claim");
    game.open("center_main");
    game.server().release();
    game.settle();
    EXPECT_EQ(game.player()["coin"], game.server().player()["coin"]);
    EXPECT_EQ(game.player()["combat_score"]["normal"]["M_004"][0], "1");
}

TEST(Campaign, AGiftReplyWithoutFiguresWipesNeitherCoinNorStars) {
    Journey game{Player::veteran};
    game.open("center_pve");
    game.tap("M_005");
    // With a guide running, the reply comes from this hook. It has no coin at all and a string
    // where the stars should be, so the client has to leave both as they were.
    SendAndSelect::hooks.isForcedGuide = [] { return true; };
    SendAndSelect::hooks.guideData = [](std::string_view) { return Value::object({{"combat_score", "?"}}); };
    game.tap("claim");
    for (const char* key : {"coin", "combat_score"}) EXPECT_EQ(game.player()[key], game.server().player()[key]) << key;
}

// Gift replies whose coins or stars are spoilt, a figure of no number among them, keep the record's.
TEST(Campaign, SpoiltGiftRepliesKeepTheRecordsCoinAndStars) {
    Journey game{Player::veteran};
    game.open("center_pve");
    game.tap("M_005");
    for (const Value& figure : spoiltFigures()) {
        SCOPED_TRACE(figure.text());
        // Lives for one round only, so each figure is answered by its own reply.
        const CannedReplies server(Value::object(
            {{"user.get_pass_battle_gift", Value::object({{"coin", figure}, {"combat_score", figure}})}}));
        game.tap("claim");
        game.settle();
        for (const char* key : {"coin", "combat_score"})
            EXPECT_EQ(game.player()[key], game.server().player()[key]) << key;
        // A card left open would cover the claim button in the next round.
        JourneySteps::dismissAwardCards(game);
    }
}

// Four obstacles stand at once: a single avatar slot, an equipment limit of 1, a VIP need of 9 and
// 99 recorded fights. Each step lifts one, and the message must move on to the next in that order.
TEST(Campaign, TheGateNamesTheFirstThingThatIsMissing) {
    Journey game{Player::veteran};
    const Value player = game.player();
    $mConfig_combat_main["M_002_1"].set("needvip", 9);
    $mConfig_simple["equip_config"].set(0, 1);
    const Value slots = player["attrs"]["avatar_len"];
    game.open("center_pve");
    game.tap("tab1");

    const auto expectDialog = [&](std::string_view text) {
        game.tap("M_002_1/fight");
        EXPECT_TRUE(game.shows(text)) << text;
        // A refusal is only a dialog; the helper panel must not have opened behind it.
        EXPECT_EQ(game.popUp(), "");
        ::game().closePopUp();
    };
    player["attrs"].set("avatar_len", 1);
    player["records"].ensureObject("combat_main_hard").set("M_002_1", 99);
    expectDialog("@90015");
    player["attrs"].set("avatar_len", slots);
    expectDialog("@90226");
    $mConfig_simple["equip_config"].set(0, 999);
    expectDialog("@97685");
    // Meets the need of 9 exactly, so only the recorded fights are left to refuse.
    player.set("vip_lv", 9);
    expectDialog("@90031");
}

TEST(Campaign, ActivitiesFollowTheirWindows) {
    Journey game{Player::veteran};
    // The second is open for three of every four hours.
    const auto advanceTo = [&](bool open) {
        // Steps of ten minutes cannot jump over the closed hour, which is six steps long. From the
        // start of an open spell it takes at most 18 steps to reach it.
        while (GlobalFunction::check_battle_ploy("P_002").isOpen() != open)
            SendAndSelect::$systemTimer_nowSecond += 600;
    };
    advanceTo(true);
    game.open("center_pve");
    game.tap("tab2");
    EXPECT_TRUE(game.shows("P_001_3"));
    EXPECT_FALSE(game.shows("details"));

    advanceTo(false);
    game.tap("P_002");
    expectMessage(game, "@20217");
    advanceTo(true);
    game.tap("P_002");
    EXPECT_TRUE(game.shows("P_002_1"));

    game.player().set("lv", 11);
    reopen(game);
    // The chapter needs level 15: at 11 it is left out of the list, where a closed window only
    // brings a message.
    EXPECT_FALSE(game.shows("chapters/P_002")) << "it needs four levels more";
}

TEST(Campaign, TheWandererButtonLeadsToTheStageThatIsHeld) {
    Journey game{Player::veteran};
    game.open("center_pve");
    game.tap("seekWanderer");
    expectMessage(game, "没有游侠");

    const Value encounter =
        Json::parse(R"({"cid": "M_002_3", "random_team": [0, "A_1014_3", 9, 1, 0, 0, 0, 0, 0, 0, "Halt"]})");
    // Dated by the server's clock and one second back, so the encounter has begun and is far from
    // old.
    encounter.set("start_time", Value::date(SendAndSelect::serverNowMs() - 1000));
    game.player()["random_avatars"].set(0, encounter);
    game.tap("seekWanderer");
    EXPECT_TRUE(game.shows("M_002_3/details"));
    EXPECT_TRUE(game.shows("M_002_3/Halt"));
}

TEST(Campaign, TheStageListAndTheGuildCampaignOpenByTheirIds) {
    Journey game{Player::veteran, withRecord(R"({"cid": "M_003_3"})")};
    game.open("center_pve");
    game.open("center_pve_combat_main");
    EXPECT_TRUE(game.shows("M_003_3/details"));
    // The newest stage stands on top, hence the smaller y.
    EXPECT_LT(game.find("M_003_3")->y(), game.find("M_003_2")->y());
    game.tap("btn_name_back");
    EXPECT_EQ(game.screen(), "center_pve");

    $mConfig_battle_association = $mConfig_battle_main;
    $mConfig_combat_association = $mConfig_combat_main;
    $mConfig_combat_main["M_003_5"].set("needvip", 9);
    // Type 3 selects the guild's campaign, which is given the main campaign's tables here. The
    // fifth stage lies beyond the record and the main table asks VIP 9 for it, yet its fight goes
    // straight to choosing a helper.
    $tempPVE_type_id = 3;
    reopen(game);
    game.tap("M_003_5/fight");
    EXPECT_EQ(game.popUp(), "center_pve_friend") << "all its stages are open, and none asks for VIP";
}

TEST(Helpers, OnlyRestedPlayersAreOfferedAndRobotsAlways) {
    std::string other;
    Journey game{Player::veteran, {.prepare = [&](ServerProcess& server) {
                     other = server.makeAccount(ServerProcess::Start::veteran, "<b>Ann").uid;
                 }}};
    game.open("center_pve");
    game.tap("M_005");
    // Opens the helper panel, notes each row as uid and friend flag, and closes it again, so that
    // it can be called repeatedly.
    const auto offers = [&] {
        game.tap("M_005_5/fight");
        std::vector<std::string> found;
        for (const Value& row : openPanel("center_pve_friend")->mList->items())
            found.push_back(concat(row["uid"], "/", row["isF"]));
        game.tap("close");
        return found;
    };
    // bot_1 appears twice, once as a stranger and once as a friend. The order is left open.
    EXPECT_THAT(offers(), testing::UnorderedElementsAre(other + "/0", "bot_1/0", "bot_1/1", "bot_2/0", "bot_3/0"));

    const Value resting = Value::date(SendAndSelect::serverNowMs() + 60000);
    game.player()["records"].set("help_suids", Value::object({{other, resting}, {"bot_2", resting}}));
    game.player()["records"].set("help_fuids", Value::object({{"bot_1", resting}}));
    // The other player rests and is gone, while bot_2 stays although it is listed as resting too.
    // bot_1 loses only its friend row, because its rest is noted among the friends.
    EXPECT_THAT(offers(), testing::UnorderedElementsAre("bot_1/0", "bot_2/0", "bot_3/0"));
    // The panel was opened twice, so the second opening must have used the list already fetched.
    EXPECT_LE(game.server().calls("user.get_friends").size(), 1);
}

TEST(PrizeCards, AnyCardShowsThePrizeAndAReplayTurnsItAgain) {
    Journey game{Player::veteran};
    int released = 0;
    Scope listening;
    $mEventDispatcher->on("update_fightaward", &listening, [&] { ++released; });

    game.open("panel_fightaward");
    EXPECT_EQ(game.popUp(), "");
    // Whoever waits for the event to show the results would be stuck if an empty panel sent none.
    EXPECT_EQ(released, 1) << "without cards the results must not wait";

    // The index counts from 0, so the prize is the avatar, the second gift.
    $poke_Data = Json::parse(R"({"poke_gift_index": "1",
                                 "gift_list": [{"gold": 500}, {"avatar": {"A_1001_3": 1}}, {"coin": 5}]})");
    const std::string prize = $mConfig_avatar["A_1001_3"]["name"].text();
    game.open("panel_fightaward");
    game.tap("close");
    // Closing before a card is picked does nothing: the count stays at 1.
    EXPECT_EQ(released, 1);
    game.tap("card2");
    game.wait(1);
    EXPECT_EQ(game.textOf("card2Gift"), prize);
    // The picked card takes the prize, and the gifts left over fill the others, the gold on the
    // first.
    EXPECT_EQ(game.textOf("card0Gift"), GlobalFunction::describeAward("gold", 500).baseName);
    game.tap("close");
    EXPECT_EQ(released, 2);

    // In a replay nothing is tapped: the card picked before turns by itself and shows the same
    // prize.
    $isFightReplay = true;
    game.open("panel_fightaward");
    game.wait(1);
    EXPECT_EQ(game.textOf("card2Gift"), prize);
    game.tap("close");

    $isFightAwardIndex = -1;
    game.open("panel_fightaward");
    game.wait(1);
    EXPECT_EQ(game.textOf("card0Gift"), prize) << "a replay whose cards were never picked turns the first";
}
