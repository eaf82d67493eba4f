/*
 * Drives the workshop screens, where a piece is raised, washed, enchanted or, as a book, fed with
 * others, and checks what is spent, what is sent and what stays in the record. A test usually
 * starts from a record with piece e900, chooses a function and the piece, and taps the controls.
 * Some close the screen or restart the client between a request and its result, because a result
 * must still reach its piece when no screen is left to show it. Others spoil replies and check
 * that levels, balances and the piece keep their kinds.
 */
#include <tuple>

#include "equipment/equipment_journey.h"
#include "game/global/dialogs.h"
#include "game/global/equipment.h"
#include "game/ui/game.h"
#include "platform/text/text_field.h"
#include "support/canned_replies.h"
#include "support/words.h"

namespace {

/// A record with a five-star sword, e900, and more members.
std::string withSword(std::string_view more = {}, int level = 10) {
    // The extra members are raw JSON without a leading comma: "gold": 306 gives {"my_equips":
    // {...},"gold": 306}. With none, the comma is left out too, since a trailing one would break
    // the JSON.
    return concat(R"({"my_equips": {"e900": {"eid": "E_1006_5", "lv": )", level, R"(, "magic": [0, 0, 0, 0]}})",
                  more.empty() ? "" : ",", more, "}");
}

TEST(Rise, OnceAndThenAutomaticallyToTheCap) {
    EquipmentJourney game{withSword({}, 42)};
    // The rise at level 42 comes to (100 + 3704.4) * 1.7 * 1.2 = 7760.976, of which the record
    // loses the whole part, 7760.
    const double goldBefore = game.player()["gold"].number();
    game.choose(EquipFunction::rise, "e900");
    game.tap("mbtn_to");
    EXPECT_EQ(game.lastSent("equip_rise")["lv"], 42);
    // (100 + 0.05 * 42^3) * 1.7 for five stars * 1.2 for a weapon
    EXPECT_EQ(game.player()["gold"], goldBefore - 7760);
    EXPECT_TRUE(game.shows("newValues"));
    // The stage takes no touches while the new values are shown, so the next tap has to wait.
    EXPECT_FALSE(::game().touchable());
    game.wait(1);
    EXPECT_TRUE(game.says(20079, game.piece("e900")["lv"]));

    // One tap starts a run of rises; @90690 is shown while it lasts and @90689 once the level has
    // reached the cap.
    game.tap("mbtn_risebyonce");
    EXPECT_TRUE(game.shows("@90690"));
    game.waitUntil([&] { return game.says(90083); }, 60);
    EXPECT_EQ(game.piece("e900")["lv"], GlobalFunction::getEquipRiseMaxLv());
    EXPECT_TRUE(game.shows("@90689"));
}

TEST(Rise, GoldEqualToTheCostIsEnoughForOneAutomaticRise) {
    // At level 10 a rise costs (100 + 0.05 * 1000) * 1.7 * 1.2 = 306, exactly the gold held. The
    // first rise must pass, and the second must stop with 10023 before a request is sent.
    EquipmentJourney game{withSword(R"("gold": 306)")};
    game.choose(EquipFunction::rise, "e900");
    game.tap("mbtn_risebyonce");
    game.wait(5);
    EXPECT_TRUE(game.says(10023));
    EXPECT_EQ(game.sent("equip_rise"), 1);
    EXPECT_EQ(game.player()["gold"], 0);
}

// Rises whose replies are spoilt a dozen ways leave the level and the gold numbers.
TEST(Rise, SpoiltRepliesLeaveTheLevelAndGoldNumbers) {
    EquipmentJourney game{withSword()};
    for (int seed = 0; seed < 8; ++seed) {
        game.choose(EquipFunction::rise, "e900");
        game.server().mangleNext("user.equip_rise", seed);
        game.tap("mbtn_to");
        game.wait(1);
        game.host().render();
        EXPECT_TRUE(game.piece("e900")["lv"].isNumber()) << "seed " << seed;
        EXPECT_TRUE(game.player()["gold"].isNumber()) << "seed " << seed;
        // What the spoilt reply left out comes with the next login.
        game.restartClient();
        game.finishLoading();
        game.logInAgain();
    }
}

// A rise whose reply gives the level or the gold as no figure, an infinite one among them, keeps the piece's level and
// the record's gold.
TEST(Rise, ALevelOrGoldOfNoFigureIsNotTaken) {
    EquipmentJourney game{withSword()};
    for (const Value& figure : spoiltFigures()) {
        SCOPED_TRACE(figure.text());
        const Value level = game.piece("e900")["lv"];
        const Value gold = game.player()["gold"];
        // The reply is a pair, level and gold, and both are spoilt here, so neither may be taken
        // from it.
        const CannedReplies server(Value::object({{"user.equip_rise", Value::array({figure, figure})}}));
        game.choose(EquipFunction::rise, "e900");
        game.tap("mbtn_to");
        game.settle();
        game.host().render();
        EXPECT_EQ(game.piece("e900")["lv"], level);
        EXPECT_EQ(game.player()["gold"], gold);
        GlobalFunction::closePopAllPanel();
        game.settle();
    }
}

TEST(Rise, ClosingEndsTheRepetitionButKeepsTheReply) {
    EquipmentJourney game{withSword()};
    game.choose(EquipFunction::rise, "e900");
    // The screen closes while the first reply is on its way: that rise is still booked, no second
    // one is sent, and the stage must take touches again although the screen is gone.
    game.tapAndMeanwhile("mbtn_risebyonce", "equip_rise", [&] { game.tap("close"); });
    game.wait(4);
    EXPECT_EQ(game.sent("equip_rise"), 1);
    EXPECT_GT(game.piece("e900")["lv"].integer(), 10);
    EXPECT_EQ(GlobalData::$tempEquipCurrSelected, "");
    EXPECT_TRUE(::game().touchable());
}

TEST(Rise, TheHintPointsAtTheNextControlAndCountsEachRise) {
    EquipmentJourney game{withSword(R"("vip_lv": 1)", 1)};
    DueHint hint{"4"};
    game.openTab(EquipFunction::sell);
    EXPECT_TRUE(game.pointsAt("tabBar/tab0"));
    game.openTab(EquipFunction::rise);
    EXPECT_TRUE(game.pointsAt("function#0"));
    game.tapRow("e900");
    EXPECT_TRUE(game.pointsAt("mbtn_to"));
    EXPECT_FALSE(game.shows("mbtn_risebyonce")) << "below the VIP level of automatic rising";
    game.tap("mbtn_to");
    EXPECT_EQ(hint.progress, 20);
    EXPECT_FALSE(game.shows("pointer")) << "not while the new values fade in";
    // The hint speaks again after the new values are done; its progress of 20 was already counted
    // with the reply.
    game.wait(1);
    EXPECT_EQ(hint.lastTalk, "M4_2");
}

TEST(Rise, TheBigWordFollowsTheGainsInTheOrderOfTheirTexts) {
    EquipmentJourney game{withSword({}, 1)};
    GlobalData::$mConfig_simple["equip_multiple"].set("10", 0);
    game.choose(EquipFunction::rise, "e900");
    // Rises until the server grants two levels at once. Reaching the cap or running out of gold
    // gives a gain of 0, which ends the loop as a failure instead of letting it turn forever; the
    // wait between rises lets the screen take touches again.
    for (int gain = 0; gain != 2; game.wait(4)) {
        const int before = game.piece("e900")["lv"].integer();
        game.tap("mbtn_to");
        gain = game.piece("e900")["lv"].integer() - before;
        ASSERT_GT(gain, 0) << "the server's dice never gave two levels";
        // A letter of the word for the third gain and beyond: ten comes second.
        EXPECT_EQ(game.shows("bigWord/完"), gain > 1);
    }
}

TEST(Wash, TheHintLeadsThroughOneWash) {
    EquipmentJourney game{withSword()};
    DueHint hint{"6"};
    game.openTab(EquipFunction::rise);
    EXPECT_TRUE(game.pointsAt("tabBar/tab1"));
    game.choose(EquipFunction::wash, "e900");
    EXPECT_EQ(hint.lastTalk, "M6_1");
    for (const char* control : {"pay0", "wash", "save"}) {
        EXPECT_TRUE(game.pointsAt(control)) << control;
        game.tap(control);
    }
    EXPECT_EQ(hint.progress, 25);
}

TEST(Wash, APendingResultSurvivesALoginAndIsSaved) {
    EquipmentJourney game{withSword()};
    const double coinBefore = game.player()["coin"].number();
    game.choose(EquipFunction::wash, "e900");
    // No price is chosen yet, so wash answers with 90082 and no coins are spent.
    game.tap("wash");
    EXPECT_TRUE(game.says(90082));
    game.dismiss();
    game.tap("pay3");
    game.tap("wash");
    // A wash at pay3 costs (2 + 5) * 10 = 70 coins.
    EXPECT_EQ(game.player()["coin"], coinBefore - (2 + 5) * 10);
    EXPECT_EQ(game.piece("e900")["halo"], Json::parse(R"({"lv": 0, "exp": 40})"));
    // An unsaved wash is kept in the player's equip_forge, on the server too, which is how it
    // comes back after the client restarts.
    const Value changes = game.player()["attrs"]["equip_forge"]["save_status"];
    EXPECT_EQ(game.textOf("change00"), concat("+", changes["hit"]));
    EXPECT_EQ(game.player()["vip_exp"], game.server().player()["vip_exp"]);

    game.restartClient();
    game.finishLoading();
    game.logInAgain();
    // A different piece is chosen on purpose: the pending wash of e900 takes precedence, with the
    // price it was paid in still marked and not to be changed until the wash is saved.
    game.choose(EquipFunction::wash, game.worn(0, 0));
    EXPECT_TRUE(game.says(10061));
    game.dismiss();
    EXPECT_TRUE(game.shows("pay3/chosen"));
    game.tap("pay0");
    EXPECT_TRUE(game.says(90113));
    game.dismiss();
    game.tap("save");
    EXPECT_EQ(game.piece("e900")["new_4attrs"], changes);

    game.tap("wash");
    EXPECT_EQ(game.lastSent("equip_wash")["eqid"], "e900") << "the screen stays on the saved piece";
}

// Washes and saves whose replies are spoilt a dozen ways leave the piece one that the tables hold, and the screen on
// it. The server kept each, and the next login brings it.
TEST(Wash, SpoiltRepliesLeaveThePieceItself) {
    EquipmentJourney game{withSword()};
    for (const char* method : {"user.equip_wash", "user.equip_wash_save"}) {
        for (int seed = 0; seed < 6; ++seed) {
            game.choose(EquipFunction::wash, "e900");
            // A wash whose reply was spoilt waits on the server, and comes back with the login.
            if (game.player()["attrs"]["equip_forge"]) {
                game.dismiss();
                game.tap("save");
            }
            game.tap("pay0");
            // Armed before the wash in both rounds: in the save round it leaves the wash's reply
            // whole and spoils that of the save which follows.
            game.server().mangleNext(method, seed);
            game.tap("wash");
            if (game.shows("save")) game.tap("save");
            game.host().render();
            EXPECT_EQ(game.piece("e900")["eid"], "E_1006_5") << method << " with seed " << seed;
            EXPECT_TRUE(game.player()["mark"].isNumber()) << method << " with seed " << seed;
            game.restartClient();
            game.finishLoading();
            game.logInAgain();
        }
    }
}

// Washes paid in coin or in marks whose replies give the balance as no count, a figure of no number among them, take
// neither: the next login brings what the server kept.
TEST(Wash, ABalanceOfNoCountTakesNoCoinsAndNoMarks) {
    EquipmentJourney game{withSword(R"("mark": 999)")};
    for (const char* pay : {"pay3", "pay0"}) {
        for (const Value& balance : spoiltFigures()) {
            SCOPED_TRACE(concat(pay, " ", balance.text()));
            const double coin = game.player()["coin"].number();
            const double mark = game.player()["mark"].number();
            // The changes in the reply are sound and the balance is not, so a wash that books its
            // cost from that balance is caught.
            const CannedReplies server(
                Value::object({{"user.equip_wash", Value::array({balance, Value::object({{"hit", 1}})})}}));
            game.choose(EquipFunction::wash, "e900");
            game.tap(pay);
            game.tap("wash");
            game.host().render();
            EXPECT_EQ(game.player()["coin"].number(), coin);
            EXPECT_EQ(game.player()["mark"].number(), mark);
            GlobalFunction::closePopAllPanel();
            game.settle();
        }
    }
}

TEST(Wash, CancellingKeepsThePriceAndTheHalo) {
    EquipmentJourney game{withSword(R"("mark": 999)")};
    game.choose(EquipFunction::wash, "e900");
    // The price is refused with 90080, and a refused price must not stay marked as chosen.
    game.tap("pay2");
    EXPECT_TRUE(game.says(90080));
    EXPECT_FALSE(game.shows("chosen"));
    game.dismiss();
    game.tap("pay0");
    game.tap("wash");
    game.tap("cancel");
    // Cancelling returns no marks: 999 - 100 = 899. The halo's point for the wash stays as well;
    // what is dropped is the new attributes.
    EXPECT_EQ(game.player()["mark"], 899);
    EXPECT_EQ(game.piece("e900")["halo"]["exp"], 1);
    EXPECT_FALSE(game.piece("e900").has("new_4attrs"));
    EXPECT_TRUE(game.shows("wash"));
}

TEST(Wash, ASaveThatOutlivesTheScreenStillGoesToItsPiece) {
    EquipmentJourney game{withSword()};
    game.choose(EquipFunction::wash, "e900");
    game.tap("pay3");
    game.tap("wash");
    // The reply to the save comes after the screen has closed, so booking the attributes cannot
    // rely on what the screen has selected.
    game.tapAndMeanwhile("save", "equip_wash_save", [&] { game.tap("close"); });
    EXPECT_GT(game.piece("e900")["new_4attrs"]["hit"].integer(), 0);
}

TEST(Magic, EnchantingUntilTheDustRunsOutLeadsToTheSale) {
    // An enchantment costs 10 dust, so 25 is enough for two and leaves 5, too little for a third.
    EquipmentJourney game{withSword(R"("attrs": {"dust": [25, 0, 0, 0]})")};
    game.choose(EquipFunction::magic, "e900");
    EXPECT_FALSE(game.shows("magic1"));
    game.tap("magic0");
    game.tap("no");
    EXPECT_EQ(game.sent("add_magic"), 0);
    // Once the question has been answered it is not asked again: these two taps enchant at once.
    game.tap("magic0");
    game.tap("magic0");
    EXPECT_EQ(game.textOf("dustTxt0"), "5");
    EXPECT_TRUE(game.shows("magic1"));
    EXPECT_FALSE(game.shows("magic2"));
    game.wait(1);
    EXPECT_NEAR(game.find(concat("mark", game.piece("e900")["symp"]))->scaleX(), 1.2, 1e-6) << "its mark is in front";

    game.tap("magic0");
    // Short of dust, ok closes the workshop's pop-up and leads to the sale, which is function 5
    // here.
    game.tap("ok");
    EXPECT_EQ(game.popUp(), "");
    EXPECT_EQ(GlobalData::$tempEquipFunId, 5);
    game.tap("btn_name_clear");
    game.tap("btn_name_sell");
    game.tap("ok");
    EXPECT_EQ(game.textOf("dustTxt0"), "13");
}

TEST(Magic, AReplyThatOutlivesTheScreenIsStillBooked) {
    EquipmentJourney game{withSword()};
    game.choose(EquipFunction::magic, "e900");
    game.tap("magic0");
    game.tapAndMeanwhile("ok", "add_magic", [&] { game.tap("close"); });
    EXPECT_GT(game.piece("e900")["magic"][0].integer(), 0);
    EXPECT_EQ(game.player()["attrs"]["dust"][0], 290);
}

TEST(Magic, OnlyTheWearersSetIsLit) {
    EquipmentJourney game{withSword()};
    for (const std::string& key : {game.worn(0, 0), game.worn(0, 1), std::string("e900")}) {
        // The mark is set on both sides, in the client's record that the screen reads and in the
        // server's, so that the two agree.
        game.piece(key).set("symp", 1);
        game.server().editPlayer(Json::parse(concat(R"({"my_equips": {")", key, R"(": {"symp": 1}}})")));
    }
    // Returns how many tiers of the set are lit. The markup is split at its line breaks and the
    // lines coloured FFFF00 are counted; upper-casing it first makes the match independent of how
    // tags and colours are written. It has to be read before dismiss takes the text away.
    const auto litTiers = [&](const std::string& key) {
        game.choose(EquipFunction::magic, key);
        game.tap("wheel");
        const std::string markup = toUpper(dynamic_cast<TextField&>(*game.find("@90207")).text());
        EXPECT_TRUE(game.says(90206, 3, "烈焰印记", "攻击", 16));
        game.dismiss();
        game.tap("close");
        return std::ranges::count_if(split(markup, "<BR>"), [](const auto& line) { return contains(line, "FFFF00"); });
    };
    // Two of the marked pieces are worn together, enough for one tier; e900 has the same mark but
    // no wearer, so it lights none.
    EXPECT_EQ(litTiers(game.worn(0, 0)), 1);
    EXPECT_EQ(litTiers("e900"), 0);
}

TEST(Books, TheChanceIsShownInWholePercent) {
    // Multiplied back from hundredths, both fall just short of the whole number.
    EquipmentJourney game{R"({"my_equips": {"e900": {"eid": "E_6001_3", "slv": 7}, "e901": {"eid": "E_6005_5"},
                                            "e902": {"eid": "E_6005_5"}}})"};
    GlobalData::$mConfig_simple["skill_book_rand"].set(4, 2.05);
    game.choose(EquipFunction::book, "e900");
    EXPECT_TRUE(game.says(20408, "0%"));
    game.tap("food0");
    game.tapRow("e901", "plate");
    // In doubles 0.29 * 100 is 28.999... and 0.58 * 100 is 57.999..., so cutting off the fraction
    // would show 28% and 57%.
    EXPECT_TRUE(game.says(20408, "29%"));
    game.tapRow("e902", "plate");
    game.tap("confirm");
    EXPECT_TRUE(game.says(20408, "58%"));
    EXPECT_TRUE(game.shows("cost/21000"));
}

TEST(Books, AFailedFeedStillConsumesTheFood) {
    EquipmentJourney game{
        R"({"my_equips": {"e900": {"eid": "E_6001_3", "slv": 9}, "e901": {"eid": "E_6002_3", "slv": 10}}})"};
    // At level 10 the book e901 is refused as a target with 90162, yet it still serves as food
    // below.
    game.choose(EquipFunction::book, "e901");
    EXPECT_TRUE(game.says(90162));
    game.dismiss();
    game.tapRow("e900");
    game.tap("feed");
    EXPECT_TRUE(game.says(97004));
    game.dismiss();

    game.tap("food0");
    game.tapRow("e901", "plate");
    game.tap("confirm");
    game.tapAndMeanwhile("feed", "swallow_skillbook", [&] { game.tap("close"); });
    EXPECT_EQ(game.piece("e900")["slv"], 9) << "the chance was 2%";
    EXPECT_THAT(game.listed(), testing::Not(testing::Contains("e901")));
    EXPECT_EQ(GlobalData::$tempEquipCurrSelected, "");
}

TEST(Books, TheAutomaticPickHasItsOwnCapAndSparesWhatIsPrecious) {
    EquipmentJourney game{R"({"my_equips": {"e900": {"eid": "E_6001_3", "slv": 4}}})"};
    game.choose(EquipFunction::book, "e900");
    game.tap("btn_name_clear");
    const std::vector<std::string> picked = GlobalData::$tempFoodForBook.ids();
    // An empty pick would pass the loop below without a single check.
    EXPECT_FALSE(picked.empty());
    for (const std::string& key : picked) {
        EXPECT_NE(game.piece(key)["eid"], "E_6001_3") << "the target's own kind";
        EXPECT_LT(Equip::owned(key).getStar(), 5);
        EXPECT_EQ(GlobalFunction::checkEquipHasUsed(key), -1);
    }
    game.tap("btn_name_clear");

    // The book is at level 4, so a cap of 4 in slv_config stops the automatic pick with 90238,
    // while tapping a slot still opens the choice.
    GlobalData::$mConfig_simple["slv_config"].set(0, 4);
    game.tap("btn_name_clear");
    EXPECT_TRUE(game.says(90238));
    game.dismiss();
    game.tap("food0");
    EXPECT_EQ(game.popUp(), "equip_fun_book_select") << "a slot goes by the books' own highest level";
}

TEST(Workshops, WithoutAPieceShowOnlyAnEmptySlot) {
    EquipmentJourney game;
    for (const char* id : {"equip_fun_rise", "equip_fun_wash", "equip_fun_magic", "equip_fun_book"}) {
        // A selection that names no piece the player holds, as one sold or lost meanwhile leaves it; opened by its id
        // with none at all, the driver would select a piece as its row does.
        GlobalData::$tempEquipCurrSelected = "e_gone";
        game.open(id);
        game.tap("piece");
        EXPECT_EQ(game.popUp(), id);
        EXPECT_FALSE(game.shows(concat(id, "/help")));
        game.tap("close");
    }
}

TEST(Workshops, InEnglishEveryHelpLinkIsLetteredAtOneSize) {
    EquipmentJourney game{R"({"my_equips": {"e900": {"eid": "E_1006_5", "lv": 10, "magic": [0, 0, 0, 0]},
                                            "e901": {"eid": "E_6001_3", "slv": 1}}})",
                          {.english = true}};
    // A link too long for its corner is shrunk until it no longer reads beside the others.
    std::vector<std::pair<const char*, double>> sizes;
    // The book's link comes last because back() takes it as the measure for the others.
    for (const auto& [function, key, name] : {std::tuple{EquipFunction::rise, "e900", "rise"},
                                              {EquipFunction::wash, "e900", "wash"},
                                              {EquipFunction::magic, "e900", "magic"},
                                              {EquipFunction::book, "e901", "book"}}) {
        game.choose(function, key);
        sizes.emplace_back(name, shownFontSize(game.find("help")));
        game.tap("close");
    }
    ASSERT_GT(sizes.back().second, 0);
    for (const auto& [name, size] : sizes) EXPECT_GE(size, 0.9 * sizes.back().second) << name;
}

}  // namespace
