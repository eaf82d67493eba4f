/*
 * Covers the equipment lists, the sale of pieces, the server's refusals and random tapping on the
 * workshop screens. Most tests merge a few pieces into the veteran's record, open a tab with
 * openTab and read the topmost list through listed or listedKinds. Tab and selection travel in
 * GlobalData fields that outlive a single screen, so their values are set or checked along the
 * way. At the end of each test the journey's destructor compares client and server once more.
 */
#include "equipment/equipment_journey.h"
#include "support/words.h"

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::Not;
using testing::StartsWith;

namespace {

// The two added pieces show the order behind the worn one: e900 at level 1 comes before e901 at
// level 9, so its alchemy outweighs the level.
TEST(Bag, ListsAreFilteredByKindAndPutTheWornFirst) {
    EquipmentJourney game{R"({"my_equips": {"e900": {"eid": "E_5004_5", "lv": 1, "alchemy": [1, 0]},
                                            "e901": {"eid": "E_5004_5", "lv": 9}}})"};
    game.openTab(EquipFunction::rise);
    EXPECT_EQ(GlobalData::$tempEquipFunId, 1);
    EXPECT_THAT(game.listedKinds(), Each(Not(StartsWith("E_6"))));
    game.tap("radioBar/tab4");
    game.tap("radioBar/tab5");
    const std::vector<std::string> boots = game.listed();
    EXPECT_THAT(std::vector(boots.begin(), boots.begin() + 3), ElementsAre(game.worn(0, 4), "e900", "e901"));
    EXPECT_THAT(game.listedKinds(), Each(StartsWith("E_5")));

    // The workshop is already open, so this openTab taps the tab bar instead of opening the screen
    // anew.
    game.openTab(EquipFunction::book);
    EXPECT_THAT(game.listedKinds(), Each(StartsWith("E_6")));
    game.tap("picture");
    EXPECT_EQ(game.popUp(), "panelequipattrs");
}

// A spoilt reply may leave a piece without its id or with one that the tables lack: the lists leave it out.
TEST(Bag, APieceThatTheTablesDoNotHoldIsLeftOut) {
    // The valid e902 is the control: without it, a list that came out empty would pass as well.
    EquipmentJourney game{R"({"my_equips": {"e900": {"lv": 1}, "e901": {"eid": "E_9999_9", "lv": 1},
                                            "e902": {"eid": "E_5004_5", "lv": 1}}})"};
    for (const EquipFunction function : {EquipFunction::rise, EquipFunction::wash}) {
        game.openTab(function);
        game.host().render();
        EXPECT_THAT(game.listed(), Not(Contains("e900")));
        EXPECT_THAT(game.listed(), Not(Contains("e901")));
        EXPECT_THAT(game.listed(), Contains("e902"));
    }
}

// The two openTab calls take different routes. The first finds the workshop closed, so it writes
// the tab into $tempEquipFunId and opens the screen, which skips the level check. The second finds
// it open and taps the tab, which is refused at level 13 with a message naming 20, and the
// remembered tab stays 2.
TEST(Bag, ALockedTabOpensByAShortcutButNotByATap) {
    EquipmentJourney game{R"({"lv": 13})"};
    game.openTab(EquipFunction::wash);
    EXPECT_EQ(GlobalData::$tempEquipFunId, 2);
    EXPECT_FALSE(game.listed().empty());
    game.openTab(EquipFunction::magic);
    EXPECT_TRUE(game.says(90129, 20));
    EXPECT_EQ(GlobalData::$tempEquipFunId, 2);
}

TEST(Sale, ThePickTakesOnlyWhatIsCheap) {
    EquipmentJourney game{R"({"my_equips": {"e900": {"eid": "E_1001_2", "lock": true}, "e901": {"eid": "E_1001_2"}},
                              "attrs": {"equip_forge": {"eqid": "e901", "num": 1, "ttype": "mark"}}})"};
    const int goldBefore = game.player()["gold"].integer();
    game.openTab(EquipFunction::sell);
    EXPECT_THAT(game.listed(), Not(Contains("e901"))) << "its wash result is waiting";
    // Nothing is chosen yet, so this only brings up a message, which has to be dismissed before
    // the next tap.
    game.tap("btn_name_sell");
    EXPECT_TRUE(game.says(97003));
    game.dismiss();

    game.tap("btn_name_clear");
    EXPECT_TRUE(game.says(90192, 9, 10));
    game.tap("btn_name_sell");
    game.tap("ok");
    // Nine pieces are picked out of at most ten, and the gold they bring is 1400 + 500 + 1500 =
    // 3400. The locked e900 is not among them.
    EXPECT_EQ(game.player()["gold"], goldBefore + 7 * 200 + 500 + 1500);
    EXPECT_EQ(game.textOf("dustTxt0"), "308");
    EXPECT_TRUE(game.piece("e900").exists());

    game.tap("btn_name_clear");
    EXPECT_TRUE(game.says(90115));
}

TEST(Sale, TheQuestionLeavesNoWordAloneOnALine) {
    EquipmentJourney game;
    game.openTab(EquipFunction::sell);
    game.tap("btn_name_clear");
    game.tap("btn_name_sell");
    const TextField* question = wordsOf(game.find("确定分解"));
    // Ends the test here if the question is not found, because the next line dereferences it.
    ASSERT_NE(question, nullptr);
    const TextLayout& layout = question->layout();
    for (const TextLayout::Line& line : layout.lines()) {
        // The text is UTF-32, so size counts code points: a line needs at least three, whatever
        // the script.
        const std::u32string words = layout.text().substr(line.begin, line.end - line.begin);
        EXPECT_GT(words.size(), 2u) << question->shownText();
    }
}

TEST(Sale, TenAreTheMostAndNoneThatIsWorn) {
    EquipmentJourney game;
    game.openTab(EquipFunction::sell);
    const std::vector<std::string> keys = game.listed();
    // Eleven rows are tapped but only the first ten are taken, so the list must hold at least
    // eleven pieces.
    for (int row = 0; row < 11; ++row) game.tapRow(keys[row], "plate");
    EXPECT_EQ(GlobalData::$tempEquipSellArr.ids(), std::vector(keys.begin(), keys.begin() + 10));
    // A second tap on a chosen row takes it out again, which leaves nine for the sale. That is why
    // keys[9] is still listed at the end while keys[0] is gone.
    game.tapRow(keys[9], "plate");
    game.tapRow(keys.back(), "plate");
    EXPECT_TRUE(game.says(90091));
    game.dismiss();

    game.tap("btn_name_sell");
    // The tab bar is tapped while the reply is held back, so the list has to be right even though
    // the screen was used in between.
    game.tapAndMeanwhile("ok", "equip_sell", [&] { game.tap("tabBar/tab0"); });
    EXPECT_THAT(game.listed(), Not(Contains(keys[0])));
    EXPECT_THAT(game.listed(), Contains(keys[9]));
}

TEST(Bag, TheServerRefusesWhatTheScreensWouldNotSend) {
    EquipmentJourney game{R"({"my_equips": {"e900": {"eid": "E_1006_5", "lv": 3, "magic": [0, 0, 0, 0]},
        "e901": {"eid": "E_6001_3"}, "e902": {"eid": "E_1007_5"}}})"};
    // The parameters are std::string because one case splices in the key of a worn piece. Among
    // the refusals are a level below the present one (2 against 3), the same key twice in a sale,
    // a book that would swallow itself, and alchemy between E_1006_5 and E_1007_5.
    const std::tuple<const char*, std::string, int> cases[] = {
        {"equip_rise", R"({"eqid": "e900", "lv": 2})", 72701},
        {"equip_rise", R"({"eqid": "e901", "lv": 1})", 72001},
        {"equip_wash", R"({"eqid": "e900", "ttype": "gold", "num": 1})", 72001},
        {"equip_wash_save", "{}", 72703},
        {"add_magic", R"({"eqid": "e900", "color": 0, "dust": 1})", 72001},
        {"add_magic", R"({"eqid": "e900", "color": 1, "dust": 10})", 72009},
        {"equip_sell", R"({"eqids": ["e900", "e900"]})", 72001},
        {"equip_sell", R"({"eqids": ["e900", ")" + game.worn(0, 0) + R"("]})", 72011},
        {"swallow_skillbook", R"({"eqid": "e901", "eqids": ["e901"]})", 72001},
        {"equip_alchemy", R"({"eqids": ["e900", "e902"]})", 72001},
        {"compose_fragment", R"({"eid": "E_6005_5"})", 72005},
        {"soul_exchange_equip", R"({"eid": "E_4005_6"})", 72005},
        {"mystery_shop_info", R"({"s_type": "super"})", 72009},
        {"mystery_shop_buy", R"({"s_type": "normal", "index": 0, "time": 1})", 72705},
    };
    // These calls bypass the client. If one were accepted and changed the bag, the destructor
    // would find client and server apart.
    for (const auto& [operation, params, code] : cases) {
        EXPECT_EQ(game.server().call(concat("user.", operation), Json::parse(params))["return_code"], code)
            << operation << params;
    }
}

TEST(Bag, EveryScreenSurvivesAMonkey) {
    EquipmentJourney game;
    int seed = 0;
    for (const EquipFunction function :
         {EquipFunction::rise, EquipFunction::wash, EquipFunction::book, EquipFunction::magic, EquipFunction::sell}) {
        // These screens work on the selected piece, so it is set before opening: slot 5 for the
        // book screen, slot 0 for the others.
        GlobalData::$tempEquipCurrSelected = game.worn(0, function == EquipFunction::book ? 5 : 0);
        game.open(screenOf(function));
        game.monkey(++seed, 25);
    }
    for (const char* id : {"equip_fun_change_base", "panel_gold_metallurgy", "panel_equipalchemy_select"}) {
        game.open(id);
        // The seed goes on counting, so the eight screens get the fixed seeds 1 to 8.
        game.monkey(++seed, 25);
    }
    // Lets replies still under way arrive before the destructor compares the records.
    game.settle();
}

}  // namespace
