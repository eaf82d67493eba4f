/*
 * Buys soul goods in the mystery shop, trades souls for pieces and heroes, and checks what the
 * screen and the record show afterwards. The shop and the two soul tabs share one screen, so
 * several tests switch tab or tier while a reply is on its way and then check that it is not drawn
 * over the new choice. The tests with spoilt data put strange values in the tables, the record or
 * the replies and check that the screen still opens and the record keeps its kinds.
 */
#include "core/clock.h"
#include "equipment/equipment_journey.h"
#include "screens/equipment/souls/item_soul.h"
#include "support/canned_replies.h"
#include "support/words.h"

namespace {

constexpr char kSouls[] = "panel_gold_metallurgy";

/// Pays for new goods until the normal tier offers these souls, and gives the row.
std::string restockFor(EquipmentJourney& game, const char* eid) {
    for (int tries = 0; tries < 20; ++tries) {
        for (const Value& offer : dynamic_cast<List&>(*game.find("goods")).items()) {
            if (offer["data"]["equip_soul"].has(eid)) return concat("good", offer["index"]);
        }
        game.tap("refresh");
        game.tap("ok");
    }
    // An empty name means that twenty looks at the shelves did not find the souls.
    return {};
}

TEST(Souls, TheLastOneBecomesAPieceThatFinishesAnAlchemy) {
    // With 45 of the 50 souls needed, one purchase must complete the set; the kind with 0 souls is
    // there to show that it gets no row.
    EquipmentJourney game{R"({"equip_soul": {"E_1006_5": 45, "E_1005_4": 0},
                              "my_equips": {"e900": {"eid": "E_1006_5", "lv": 20, "alchemy": [1, 0], "symp": 2}}})"};
    game.open(kSouls);
    EXPECT_FALSE(game.shows("dot2"));
    const std::string offer = restockFor(game, "E_1006_5");
    game.tapRow(offer, "buy");
    EXPECT_TRUE(game.shows("45个，兑换需要50个"));
    game.tap("ok");
    game.dismiss();
    EXPECT_TRUE(game.shows(offer + "/@90646"));
    EXPECT_TRUE(game.shows("dot2"));

    game.tap("tabBar/tab2");
    EXPECT_FALSE(game.shows("E_1005_4"));
    game.tap("E_1006_5/exchange");
    game.dismiss();
    EXPECT_FALSE(game.shows("dot2"));
    const std::string forged = game.player()["my_equips"].keys().back();

    // The client is told that six stars are the last, so that two steps finish the piece.
    GlobalData::$mConfig_simple["equip_alchemy"].set("star_lv", 6);
    game.openAlchemy("e900");
    // A step takes the piece down one level: Lv.20 becomes Lv.19.
    EXPECT_TRUE(game.shows("next/Lv.19"));
    game.tap("start");
    EXPECT_EQ(game.sent("equip_alchemy"), 0);
    game.tap("stuff");
    game.tapRow(forged);
    game.tap("start");
    EXPECT_FALSE(game.piece(forged).exists());
    EXPECT_TRUE(game.shows("now/Lv.19"));
    EXPECT_TRUE(game.shows("@90692"));

    game.tap("stuff");
    game.tap("function");
    game.tap("start");
    // The two steps take alchemy from [1, 0] to [0, 1]; with that the piece is finished and drops
    // out of the pieces listed below.
    EXPECT_EQ(game.piece("e900")["alchemy"], Value::array({0, 1}));
    EXPECT_TRUE(game.says(90700));
    EXPECT_EQ(game.popUp(), "panel_equipalchemy_select");
    EXPECT_THAT(game.listed(), testing::Not(testing::Contains("e900")));
}

TEST(Souls, AHeroNeedsAFullSetAndRoom) {
    EquipmentJourney game;
    game.open(kSouls);
    game.tap("tabBar/tab1");
    EXPECT_FALSE(game.shows("A_1053_5/exchange"));
    const int heroes = game.player()["avatars"].size();
    // The limit equals the heroes held, so there is no room; raising it by one below makes room
    // for exactly one.
    game.player()["attrs"].set("avatar_len", heroes);
    game.tap("A_1019_4/exchange");
    EXPECT_EQ(game.sent("soul_exchange_avatar"), 0);
    game.tap("btn_name_close");

    game.player()["attrs"].set("avatar_len", heroes + 1);
    game.tap("A_1019_4/exchange");
    EXPECT_EQ(game.player()["avatars"].size(), heroes + 1);
    EXPECT_TRUE(game.says(97508, 20, 40));
}

// Reads the tier from the first offer drawn rather than from the chosen radio button, so a late
// reply that draws the wrong shelves is noticed.
std::string tierOnShelves(EquipmentJourney& game) {
    return dynamic_cast<List&>(*game.find("goods")).items().at(0)["s_type"].text();
}

TEST(MysteryShop, ATierChosenWhileAnotherIsOnItsWayIsAskedForAgain) {
    EquipmentJourney game;
    game.open(kSouls);
    EXPECT_FALSE(game.shows("radioBar/tab2")) << "above the player's VIP level";
    game.tapAndMeanwhile("radioBar/tab1", "mystery_shop_info", [&] { game.tap("radioBar/tab0"); });
    EXPECT_EQ(game.lastSent("mystery_shop_info")["s_type"], "normal");
    EXPECT_EQ(tierOnShelves(game), "normal");

    game.tap("refresh");
    game.tapAndMeanwhile("ok", "mystery_shop_refresh_by_coin", [&] { game.tap("radioBar/tab1"); });
    EXPECT_EQ(tierOnShelves(game), "advanced");

    game.tap("good0/buy");
    // The purchase is made on the advanced shelves; row 0 of the normal tier has the same name, so
    // the late reply must not mark that one as bought.
    game.tapAndMeanwhile("ok", "mystery_shop_buy", [&] { game.tap("radioBar/tab0"); });
    EXPECT_FALSE(game.shows("@90646")) << "it was bought in the other tier";
}

// Spoilt tables may give the keeper's words as no text id: the shop opens with an empty bubble.
TEST(MysteryShop, AKeeperWithoutWordsStillOpensTheShop) {
    EquipmentJourney game;
    GlobalData::$mConfig["mystery_shop"]["normal"].set("info", Value::object());
    game.open(kSouls);
    game.tap("radioBar/tab0");
    EXPECT_EQ(tierOnShelves(game), "normal");
    // Nor do words named by a figure of no number, or by a text of no message, fault.
    for (const Value& words : {Value(std::nan("")), Value(HUGE_VAL), Value("<b>&x")}) {
        SCOPED_TRACE(words.text());
        GlobalData::$mConfig["mystery_shop"]["normal"].set("info", words);
        // The shop is left and opened anew so that the keeper's words are read again from the
        // changed table.
        game.open("center_main");
        game.open(kSouls);
        game.tap("radioBar/tab0");
        EXPECT_EQ(tierOnShelves(game), "normal");
    }
}

TEST(MysteryShop, NoReplyDrawsTheShopOverASoulTab) {
    EquipmentJourney game;
    game.open(kSouls);
    // Starts a request, turns to a soul tab before its reply comes, and returns to the shop at the
    // end, so that calls can follow one another. When the control is ok, the caller has to open
    // its question first.
    const auto leaveDuring = [&](std::string_view control, std::string_view operation) {
        game.tapAndMeanwhile(control, operation, [&] { game.tap("tabBar/tab1"); });
        EXPECT_FALSE(game.shows("goods")) << operation;
        EXPECT_TRUE(game.shows("A_1019_4"));
        if (::game().isPopUp_Open()) game.dismiss();
        game.tap("tabBar/tab0");
    };
    leaveDuring("radioBar/tab1", "mystery_shop_info");
    game.tap("refresh");
    leaveDuring("ok", "mystery_shop_refresh_by_coin");
    game.tap("good0/buy");
    leaveDuring("ok", "mystery_shop_buy");
    EXPECT_TRUE(game.shows("good0/@90646"));
}

TEST(MysteryShop, TheShelvesRestockWhenTheirTimeIsUp) {
    constexpr double kInterval = 120 * Clock::kMinuteMs;
    EquipmentJourney game;
    game.open(kSouls);
    game.tap("good0/buy");
    game.tap("ok");
    game.dismiss();
    const double drawnAt = game.lastSent("mystery_shop_buy")["time"].number();

    game.tap("tabBar/tab1");
    // The interval is 120 minutes: the clock is put 6 s before its end, and the wait of 12 below
    // runs about 6 s past it.
    game.server().setClock(drawnAt + kInterval - 6000);
    game.tap("tabBar/tab0");
    EXPECT_TRUE(game.shows("good0/@90646"));
    // Counted after the return to the shop, so that the one request more is the one sent when the
    // time runs out.
    const int asked = game.sent("mystery_shop_info");
    game.wait(12);
    EXPECT_EQ(game.sent("mystery_shop_info"), asked + 1);
    EXPECT_TRUE(game.shows("good0/buy"));
}

}  // namespace

TEST(Souls, InEnglishTheDotOfAFullSetLeavesTheTabsWordsUncovered) {
    // The veteran holds a full set of both kinds, so both tabs wear the dot.
    EquipmentJourney game{"{}", {.english = true}};
    game.open(kSouls);
    for (const char* tab : {"tab1", "tab2"}) {
        // tab + 3 skips the letters of the word, so tab1 gives dot1.
        const DisplayObject* dot = game.find(concat("dot", tab + 3));
        ASSERT_NE(dot, nullptr) << tab;
        const TextField* label = wordsOf(game.find(tab));
        ASSERT_NE(label, nullptr) << tab;
        const Rect text = label->textBounds();
        // Both edges are compared in global coordinates, as the label and the dot may have
        // different parents.
        const Point end = label->localToGlobal({text.right(), text.y});
        EXPECT_LT(end.x, dot->boundsIn(nullptr).x) << label->shownText();
    }
}

// Souls that a spoilt reply left under an id of no hero or piece of the tables make no row, rather than a row of a
// hero or piece that is not there.
TEST(Souls, SoulsOfWhatTheTablesLackAreNotListed) {
    EquipmentJourney game{
        R"({"avatar_soul": {"1": 7, "A_0000_9": 5}, "equip_soul": {"E_1006_5": 45, "0": 3, "E_0000_9": 2}})"};
    game.open(kSouls);
    const auto isRow = [](const char* id) {
        // Other objects may carry the same id, so only an ItemSoul counts as a row.
        return std::ranges::any_of(SceneSearch::findAll(id),
                                   [](DisplayObject* shown) { return dynamic_cast<ItemSoul*>(shown) != nullptr; });
    };
    for (const auto& [tab, sound] : {std::pair{"tabBar/tab1", "A_1019_4"}, {"tabBar/tab2", "E_1006_5"}}) {
        game.tap(tab);
        // Seeing the sound row first proves that the tab was drawn; without it the missing
        // strangers would prove nothing.
        EXPECT_TRUE(isRow(sound)) << tab;
        for (const char* stranger : {"0", "1", "A_0000_9", "E_0000_9"}) EXPECT_FALSE(isRow(stranger)) << tab;
    }
}

// Exchanges of souls whose replies give the bag or the souls as another kind: the record keeps its own.
TEST(Souls, SpoiltRepliesOfAnExchangeLeaveTheBagAndTheSoulsOfTheirKinds) {
    EquipmentJourney game{R"({"equip_soul": {"E_1006_5": 500}})"};
    game.open(kSouls);
    game.tap("tabBar/tab2");
    for (const char* data : {R"({"my_equips": 7, "equip_soul": "<b>&x"})",
                             R"({"my_equips": "<b>&x", "equip_soul": null})", R"([null, 7, "x"])"}) {
        SCOPED_TRACE(data);
        // The canned reply lives for one pass of the loop and answers in place of the server, so
        // no souls are spent and the count of 500 holds through all three passes.
        const CannedReplies server(concat(R"({"user.soul_exchange_equip": )", data, "}"));
        game.tap("E_1006_5/exchange");
        game.dismiss();
        game.host().render();
        EXPECT_TRUE(game.player()["my_equips"].isObject()) << game.player()["my_equips"];
        EXPECT_EQ(game.player()["equip_soul"]["E_1006_5"], 500);
    }
}
