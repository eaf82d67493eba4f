#include "drive/shake.h"
#include "drive/shake_steps.h"

#include "app/configuration.h"
#include "core/log.h"
#include "drive/player_kinds.h"
#include "editions/global_pay.h"
#include "game/global/config_tables.h"
#include "game/global/local_store.h"
#include "game/global/quit_game.h"
#include "net/operations.h"
#include "net/request_layer.h"
#include "screens/equipment/workshop/magic_wheel.h"
#include "support/journey.h"
#include "support/journey_steps.h"

// Short runs; tools/shake makes the long ones.

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Shake, AVeteranSurvivesAnUnreliableServer) {
    Journey game{Player::veteran, {.guided = true}};
    const Shake::Reached reached = Shake::withTroubles(game, 3, 1200);
    EXPECT_GT(reached.screens.size(), 25u);
    EXPECT_GT(reached.fights, 0);
}

// Every reply finds the screen that asked for it closed: it must still reach the record, and draw on nothing.
TEST(Shake, RepliesToClosedScreensAreStoredAndDrawNothing) {
    Journey game{Player::veteran, {.guided = true, .closesScreensBeforeReplies = Driver::Closing::beforeEveryReply}};
    const int skippedBefore = Halves::skippedDrawings;
    const Shake::Reached played = Shake::withTroubles(game, 3, 3000);
    EXPECT_GT(played.operations.size(), 20u) << played;
    EXPECT_GT(Halves::skippedDrawings - skippedBefore, 20) << played;
}

// The monkey alone loses its screen at every reply, so each screen is also opened by its id and played a little.
TEST(Shake, RepliesToEveryScreenClosedBeforeThemAreStoredAndDrawNothing) {
    Journey game{Player::veteran, {.closesScreensBeforeReplies = Driver::Closing::beforeEveryReply}};
    const int skippedBefore = Halves::skippedDrawings;
    const Shake::Reached swept = Shake::throughEveryScreen(game, 2, 30);
    EXPECT_GT(swept.operations.size(), 10u) << swept;
    EXPECT_GT(Halves::skippedDrawings - skippedBefore, 5) << swept;
}

// The monkey goes on playing, and every screen that it reaches loses its first reply of each operation. The records
// are compared as the shaking goes, so what those replies store arrives; what they would have drawn is skipped.
class ShakeClosing : public testing::TestWithParam<int> {};

TEST_P(ShakeClosing, EachScreenLosesItsFirstReplyOfEachKind) {
    // Accounts that the monkey makes skip the first guide, whose screens are not closed and which a journey without
    // guides would not lead through.
    Journey game{
        Player::veteran,
        {.newcomersAreVeterans = true, .closesScreensBeforeReplies = Driver::Closing::beforeFirstReplyToEachScreen}};
    const int skippedBefore = Halves::skippedDrawings;
    Shake::withTroubles(game, GetParam(), 2500);
    std::set<std::string> screens;
    for (const std::string& asked : game.closedBeforeReplies()) screens.insert(asked.substr(0, asked.find(' ')));
    EXPECT_GT(screens.size(), 15u) << testing::PrintToString(game.closedBeforeReplies());
    EXPECT_GT(game.closedBeforeReplies().size(), 30u);
    EXPECT_GT(Halves::skippedDrawings - skippedBefore, 5);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShakeClosing, testing::Values(3, 4, 6));

// A walk plays as a guest and goes on to the account forms: it binds the guest to an account, registers another, logs
// in with one and buys coins. Replies that arrive late turn a walk elsewhere, so three walks share the forms between
// them, each form sent by two: seed 10 sends them all, seed 8 binds and logs in, seed 4 registers and logs in, in any
// order, since a walk begins as a new start of the game whatever walks came before it in the process.
TEST(Shake, ANewcomerFillsInTheAccountFormsAndBuysCoins) {
    std::set<std::string> operations;
    for (const int seed : {10, 8, 4}) {
        Journey game{Player::visitor};
        operations.merge(Shake::withTroubles(game, seed, 2000).operations);
    }
    for (const char* operation :
         {"user.default_register", "user.register", "user.llogin", "user.bind", "user.get_coin"}) {
        EXPECT_THAT(operations, testing::Contains(operation));
    }
}

// Replies that arrive late may turn a walk elsewhere, so either of two walks may be the one that gets there.
TEST(Shake, ANewcomerGetsThroughTheGuideAndIsNamed) {
    std::set<std::string> operations;
    for (const int seed : {2, 3}) {
        Journey game{Player::visitor, {.guided = true}};
        operations.merge(Shake::withTroubles(game, seed, 1000).operations);
    }
    EXPECT_THAT(operations, testing::Contains("user.init_user"));
}

// A player who can swap a skill of his guild's research for one that it opened goes about it by plan, whatever the
// seed: on the tall stage and on the short one, where the first levels lie under the band until the grid is scrolled.
TEST(Shake, AScholarSwapsASkillOfHisResearch) {
    for (const int height : {960, 1136}) {
        Journey game{Player::veteran, {.height = height, .prepare = playerKinds().at("scholar").prepare}};
        const Value learned = game.server().player()["attrs"]["guild_graduate_skill"];
        const Shake::Reached reached = Shake::withTroubles(game, 5, 300);
        EXPECT_THAT(reached.operations, testing::Contains("user.guild_graduate_skill_change")) << height;
        EXPECT_NE(game.server().player()["attrs"]["guild_graduate_skill"].keys(), learned.keys()) << height;
    }
}

TEST(Shake, MangledRepliesNeitherCrashNorHangNorWipeTheDevice) {
    Journey game{Player::veteran};
    EXPECT_GT(Shake::withMangledReplies(game, 1, 1000).operations.size(), 5u);
}

TEST(Shake, MangledRepliesLeaveTheGuideOfANewGuestAWayOn) {
    // A newcomer's walk, which reaches a new guest's naming while replies are spoiled (a veteran's mostly goes back in
    // as himself). The guide's own test holds the spoiled first hero of the naming's reply, which once led to a pointer
    // at nothing.
    Journey game{Player::visitor};
    EXPECT_THAT(Shake::withMangledReplies(game, 2, 1000).operations, testing::Contains("user.init_user"));
}

TEST(Shake, MangledTablesDoNotReplaceTheCachedOnes) {
    Journey game{Player::visitor};
    const Value before = GlobalLocalStore::getConfig_obj();
    for (int seed = 0; seed < 60; ++seed) {
        game.server().mangleNext("sys.get_config", seed);
        Configuration::fetch({}, true);
        game.settle();
        SendAndSelect::reSetServiceData();
        const Value after = GlobalLocalStore::getConfig_obj();
        // A table keeps its kind: the texts, an object, once came back as a list and every server text went missing.
        for (const auto& [name, table] : before.members()) {
            ASSERT_TRUE(!table.identity() || after[name].kind() == table.kind()) << name << " with seed " << seed;
        }
    }
    Log::takeFaults();
}

TEST(Shake, TheMagicWheelTurnsToAMarkThatDoesNotExist) {
    Journey game{Player::visitor};
    game.host().stage()->add<MagicWheel>(-7)->showSymp(std::numeric_limits<int>::max());
    game.settle();
}

TEST(Shake, AFightWaitsUntilAHalfRefusedExchangeIsTakenBack) {
    Journey game{Player::veteran};
    game.open("center_pve");
    for (const char* step : {"M_005", "M_005_5/fight", "gotogame", "btn_name_team", "order0"}) game.tap(step);
    game.server().holdNext("user.equip_dress");
    game.server().refuseNext("user.fix_team", 72009);
    game.quickTap("order3/move");
    game.wait(0.3);
    game.tapAt({5, 5});
    game.server().holdNext("user.equip_dress");
    game.tap("done");
    game.tap("btn_name_play");
    EXPECT_THAT(game.server().calls("user.pk_combat"), testing::IsEmpty());

    for (int request = 0; request < 2; ++request) {
        game.server().release();
        game.settle();
    }
    game.tap("btn_name_play");
    game.waitFor("endVeil", 300);
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), testing::IsEmpty());
}

TEST(Shake, NothingCanBeBegunInTheMomentBetweenALogoutAndItsLoginScreen) {
    Journey game{Player::beginner};
    GlobalFunction::quitGame();
    EXPECT_THROW(game.quickTap("bottom_btn_pve"), std::runtime_error);
    game.settle();
    game.tap("zone");
}

TEST(Shake, AVeteranWhoBoundHisGuestAccountComesHomeWithTheNameThatHeBoundItTo) {
    Journey game{Player::veteran};
    const Value uid = game.player()["uid"];
    game.tap("bottom_btn_help");
    game.tap("center_binding_user");
    for (const auto& [field, text] :
         {std::pair("accountField", "kept@example.com"), std::pair("passwordField", "bound1")}) {
        game.tap(field);
        game.type(text);
    }
    game.tap("btn_name_bindinguser");
    game.tap("@20021");
    game.tap("bottom_btn_help");
    game.tap("center_help_quit");
    game.tap("@20249");
    game.waitFor("service_main");
    // The guest's name and password open nothing any more.
    game.sendLogInAgain();
    game.waitFor("center_main");
    EXPECT_EQ(game.player()["uid"], uid);
    EXPECT_EQ(game.server().calls("user.login").back().params["session_key"], "kept@example.com");
}

TEST(Shake, RecordsThatDifferAreReported) {
    Journey game{Player::veteran};
    game.player().add("lv", 1);
    EXPECT_THAT([&] { Shake::withTroubles(game, 2, 100); }, ThrowsMessage<std::runtime_error>(HasSubstr("lv: ")));
}

// The records agree field for field: what holds the same truth or the same loose value is not the same.
TEST(Shake, RecordsThatDifferInKindAreReportedButNotTheClientsOwnNotes) {
    Journey game{Player::veteran};
    const std::string heroId = game.player()["avatars"].keys().front();
    const Value hero = game.player()["avatars"][heroId];
    const auto plant = [&](const Value& holder, const char* key, const Value& value) {
        const Value before = holder[key];
        value.isAbsent() ? holder.erase(key) : holder.set(key, value);
        std::string drift = Shake::recordDrift(game);
        before.isAbsent() ? holder.erase(key) : holder.set(key, before);
        return drift;
    };
    ASSERT_EQ(Shake::recordDrift(game), "");
    // A number as its text, a field missing, null for an empty list, 0 for nothing.
    const std::pair<const char*, Value> cases[] = {
        {"lv", game.player()["lv"].text()}, {"lv", Value()}, {"chat_black", nullptr}, {"no_such_field", 0}};
    for (const auto& [key, value] : cases) {
        EXPECT_THAT(plant(game.player(), key, value), testing::StartsWith(concat("\n  ", key, ": "))) << key;
    }
    // A list's notes in a hero's record are the client's own; anything else that it adds is not.
    EXPECT_EQ(plant(hero, "index_fight", 3), "");
    EXPECT_THAT(plant(hero, "shown", 1), testing::StartsWith(concat("\n  avatars.", heroId, ".shown: ")));
}

TEST(Shake, AnActionCarriedOutTwiceIsReportedButNotOneAnsweredAgainOrTwoOfTheSameOperation) {
    const auto call = [](std::string method, std::string action, bool carriedOut) {
        return ServerProcess::Call{.method = std::move(method),
                                   .params = Value::object({{"actionID", std::move(action)}}),
                                   .code = 0,
                                   .carriedOut = carriedOut};
    };
    EXPECT_EQ(Shake::appliedTwice({call("user.buy", "7", true), call("user.buy", "7", false),
                                   call("user.buy", "8", true), call("user.sell", "7", true)}),
              "");
    EXPECT_EQ(Shake::appliedTwice({call("user.buy", "7", true), call("user.sell", "7", true),
                                   call("user.buy", "7", true), call("user.buy", "7", true)}),
              "The server carried out more than once\n  user.buy 7");
}

// The client reports a fight whose end the server reckoned otherwise; a plain run and a kill run both fail on it.
TEST(Shake, AFightReportedToHaveEndedOtherwiseOnTheServerIsReported) {
    const auto call = [](std::string method) { return ServerProcess::Call{.method = std::move(method)}; };
    EXPECT_EQ(Shake::foughtOtherwise({call("user.pk_combat"), call("user.pk_combat_result")}), "");
    EXPECT_EQ(Shake::foughtOtherwise({call("user.pk_combat"), call("user.pk_combat_errlog")}),
              "A fight ended differently on the server");
}

// A purchase counts by what the player meant: a top-up on the desktop by the touch that sent it, a store's purchase
// by the touch that asked the store for it, or else by its receipt. Two carried out for one of them are a purchase
// made twice, whatever their action ids and receipts.
TEST(Shake, APurchaseMeantOnceAndCarriedOutTwiceIsReported) {
    const auto call = [](std::string method, std::string action, std::string receipt = {}, bool carriedOut = true) {
        return ServerProcess::Call{.method = std::move(method),
                                   .params = Value::object({{"actionID", std::move(action)}, {"receipt", receipt}}),
                                   .code = 0,
                                   .carriedOut = carriedOut};
    };
    const Shake::Meant meant{{"a1", "the touch 1"},        {"a2", "the touch 2"},        {"a3", "the touch 2"},
                             {"paid/P6/2", "the touch 3"}, {"paid/P6/3", "the touch 3"}, {"paid/P6/4", "the touch 4"}};
    const struct {
        std::vector<ServerProcess::Call> calls;
        std::string reported;
    } cases[] = {
        {{call("user.local_pay_test", "a1"), call("user.local_pay_test", "a1", {}, false),
          call("user.local_pay_test", "a2"), call("user.kt_pay", "a4", "paid/P6/1"), call("user.buy", "a5")},
         ""},
        {{call("user.local_pay_test", "a2"), call("user.local_pay_test", "a3")},
         "\n  the touch 2, again by user.local_pay_test a3"},
        {{call("user.local_pay_test", "a9")}, "\n  user.local_pay_test a9, which no touch asked for"},
        {{call("user.kt_pay", "a4", "paid/P6/1"), call("store.notify", "a5", "paid/P6/1")},
         "\n  the receipt paid/P6/1, again by store.notify a5"},
        // Two sales that one touch asked the store for, each with its own receipt.
        {{call("user.kt_pay", "a6", "paid/P6/2"), call("user.kt_pay", "a7", "paid/P6/3"),
          call("user.kt_pay", "a8", "paid/P6/4")},
         "\n  the touch 3, again by user.kt_pay a7"},
    };
    for (const auto& [calls, reported] : cases) {
        EXPECT_EQ(Shake::purchasedTwice(calls, meant),
                  reported.empty() ? "" : "The server carried out a purchase that the player did not mean" + reported);
    }
}

// The touch that a top-up went out with is what the player meant; the same top-up sent once more under a new id, as
// after the first reply, is not.
TEST(Shake, ATopUpSentAgainAfterItsReplyIsAPurchaseThatNoTouchAskedFor) {
    Journey game{Player::veteran};
    game.open("center_shop_coin");
    const double coin = game.player()["coin"].number();
    game.scrollTo("coin6/buy");
    game.tap("coin6/buy");
    game.waitUntil([&] { return game.player()["coin"].number() > coin; });
    EXPECT_EQ(Shake::purchasedTwice(game.server().calls(), Shake::touchesMeaning(game)), "");

    SendServiceAMFFun::send_user_local_pay_test(Value::object({{"pid", "coin6"}}), [](const Value&) {});
    game.settle();
    EXPECT_THAT(Shake::purchasedTwice(game.server().calls(), Shake::touchesMeaning(game)),
                HasSubstr("which no touch asked for"));
}

// A store's sale goes with the touch that asked the store for it: a tap whose handler runs twice asks twice, and the
// two receipts that the player's yes to each brings are one purchase carried out twice.
TEST(Shake, TwoStoreSalesFromOneTapAreAPurchaseMadeTwice) {
    Journey game{Player::veteran,
                 {.english = true, .device = Device::typical(Device::Platform::ios), .edition = "ed41"}};
    game.open("center_shop_coin");
    const auto buy = [&](int sales) {
        const std::size_t redeemed = game.server().calls("user.appstore_pay").size() + std::size_t(sales);
        const auto allRedeemed = [&] { return game.server().calls("user.appstore_pay").size() == redeemed; };
        game.scrollTo("coin6/buy");
        game.tap("coin6/buy");
        // The store asks before each sale, and the game offers to send a receipt that came while another was sent.
        for (int dialogs = 0; dialogs < 2 * sales && !allRedeemed(); ++dialogs) {
            game.waitUntil([&] { return allRedeemed() || game.shows("nativeAlert"); });
            if (game.shows("nativeAlert")) game.tap("nativeAlert/button0");
        }
        game.waitUntil(allRedeemed);
        game.settle();
    };
    buy(1);
    EXPECT_EQ(game.touchesOfReceipts().size(), 1u);
    EXPECT_EQ(Shake::purchasedTwice(game.server().calls(), Shake::touchesMeaning(game)), "");

    JourneySteps::dismissAwardCards(game);
    Scope planted;
    game.find("coin6/buy")->onTouchEnded(&planted, [] { GlobalPay::pay("coin6", GlobalData::$mConfig_pay["coin6"]); });
    buy(2);
    EXPECT_EQ(game.touchesOfReceipts().size(), 3u);
    EXPECT_THAT(Shake::purchasedTwice(game.server().calls(), Shake::touchesMeaning(game)),
                HasSubstr(", again by user.appstore_pay "));
}

// A retry after a lost reply may lose its reply too, as the shaking server now has it do; the top-up is still paid
// once, and the coins shown are the server's.
TEST(Shake, ATopUpWhoseRetriesLoseTheirRepliesTooIsPaidAndShownOnce) {
    Journey game{Player::veteran};
    game.open("center_pvp_pay");
    const double coin = game.server().player()["coin"].number();
    for (int lost = 0; lost < 3; ++lost) game.server().dropNext("user.local_pay_test");
    game.tap("coin6/buy");
    for (int retry = 0; retry < 3; ++retry) {
        game.waitUntil([&] { return game.shows("dialog/ok"); });
        game.tap("dialog/ok");
    }
    game.settle();
    EXPECT_EQ(game.server().calls("user.local_pay_test").size(), 4u);
    EXPECT_GT(game.server().player()["coin"].number(), coin);
    EXPECT_EQ(Shake::purchasedTwice(game.server().calls(), Shake::touchesMeaning(game)), "");
    EXPECT_EQ(Shake::recordDrift(game), "");
}

// The retry may meet a fault of the gateway instead, which forgets the request; its dialog leads to the login, and the
// record that it brings holds the top-up that the first sending paid.
TEST(Shake, ATopUpWhoseRetryMeetsAFaultIsFoundPaidAfterTheNewLogin) {
    Journey game{Player::veteran};
    game.open("center_pvp_pay");
    const double coin = game.server().player()["coin"].number();
    game.server().dropNext("user.local_pay_test");
    game.server().faultNext("user.local_pay_test");
    game.tap("coin6/buy");
    game.waitUntil([&] { return game.shows("dialog/ok"); });
    game.tap("dialog/ok");
    game.waitUntil([&] { return game.shows("@100003"); });
    game.tap("dialog/ok");
    game.waitFor("service_main");
    game.logInAgain();
    EXPECT_GT(game.server().player()["coin"].number(), coin);
    EXPECT_EQ(game.player()["coin"], game.server().player()["coin"]);
    EXPECT_EQ(Shake::recordDrift(game), "");
}

}  // namespace
