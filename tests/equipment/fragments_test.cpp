/*
 * Plays a client against a server to check how pieces are composed from fragments, fed, snatched
 * and shown. A journey starts from a record, opens center_pvp and taps controls by name; the
 * checks then compare what is shown, what was sent and what the player's record holds. Some tests
 * change the client's tables or the server's replies, and such a change has to be made before the
 * tap or the opening that it is meant to affect.
 */
#include "equipment/equipment_journey.h"

#include "support/canned_replies.h"
#include "support/journey_steps.h"

namespace {

TEST(Fragments, ABookIsComposedAndThenFed) {
    EquipmentJourney game{R"({"my_equips": {"e900": {"eid": "E_6005_5"}}})"};
    game.open("center_pvp");
    EXPECT_TRUE(game.shows("E_6005_5/snatch"));
    EXPECT_TRUE(game.shows("E_6003_4/snatch")) << "always offered";
    game.tap("E_6004_4/picture");
    EXPECT_TRUE(game.shows("part2/×2"));
    game.tap("close");

    // Counted before composing, since both later sizes are reckoned from it: one more once the
    // book is made, then five fewer once it is fed.
    const int owned = game.player()["my_equips"].size();
    game.tap("E_6004_4/compose");
    EXPECT_TRUE(game.says(90062, "急救之书"));
    game.dismiss();
    // The count at index 2 was shown as ×2 above; composing takes one and leaves 1.
    EXPECT_EQ(game.player()["fragment"]["equips"]["E_6004_4"], Value::array({0, 0, 1, 0}));
    EXPECT_TRUE(game.shows("E_6004_4/snatch"));
    ASSERT_EQ(game.player()["my_equips"].size(), owned + 1);

    // The new book is found as the last key, which relies on the record keeping its keys in the
    // order they were added.
    const std::string composed = game.player()["my_equips"].keys().back();
    game.choose(EquipFunction::book, composed);
    game.tap("btn_name_clear");
    EXPECT_TRUE(game.says(20408, "100%"));
    game.tap("feed");
    EXPECT_EQ(game.piece(composed)["slv"], 2);
    EXPECT_EQ(game.player()["my_equips"].size(), owned + 1 - 5);
    game.wait(1);
    EXPECT_FALSE(game.shows("food0/picture"));
    EXPECT_TRUE(game.says(20408, "0%"));
}

TEST(Fragments, AFullBagOrNoStaminaStopsBeforeAnyRequest) {
    EquipmentJourney game;
    // With the limit set to the number of pieces held, the bag is exactly full without having to
    // fill it.
    GlobalData::$mConfig_simple["equip_config"].set(0, game.player()["my_equips"].size());
    game.open("center_pvp");
    game.tap("E_6004_4/compose");
    EXPECT_EQ(game.sent("compose_fragment"), 0);
    game.tap("no");
    game.tap("E_6005_5/snatch");
    EXPECT_FALSE(GlobalData::$fragment_data.exists());
    game.tap("no");

    // The bag's limit is still the one set above, so this tap differs from the last one in
    // fragment_energy, a date set to the server's present time.
    game.player()["attrs"].set("fragment_energy", Value::date(game.server().clockMs()));
    game.tap("E_6005_5/snatch");
    EXPECT_TRUE(game.shows("@20098"));
}

TEST(Fragments, APrizeOpensItsSetOrItsCard) {
    EquipmentJourney game;
    auto* prize = ::game().add(make<ItemEquipAward>(), {200, 400});
    prize->setData(Json::parse(R"({"id": "E_6004_4", "fragmentType": "fragment", "indexID_s": 1})"));
    game.tapAt({250, 450});
    EXPECT_TRUE(game.shows("part2/×2")) << "the parts that the player holds";
    game.tap("close");

    // The same item is given new data without fragmentType, so the same tap now leads to the card
    // instead of the parts.
    prize->setData(Json::parse(R"({"id": "E_6004_4", "slv": 3})"));
    EXPECT_TRUE(game.says(20017, 3)) << "a book's own level, though it is not owned";
    game.tapAt({250, 450});
    EXPECT_EQ(game.popUp(), "panelequipattrs");
    prize->dispose();
}

TEST(Fragments, ASnatchedPartIsToldOnce) {
    ServerProcess::Account thief;
    Journey game{
        Player::beginner,
        {.record = Json::parse(R"({"fragment": {"equips": {"E_6003_4": [0, 1, 0, 0]}}})"),
         .prepare = [&](ServerProcess& server) { thief = server.makeAccount(ServerProcess::Start::veteran); }}};
    const Value raid = Json::parse(R"({"eid": "E_6003_4", "fragment_index": 1, "team_num": 0})");
    const Value leader = game.server().player(thief.uid)["team"][0][0];
    raid.set("team", Value::array({Value::array({leader, 0, 0.3})}));
    raid.set("uid", game.player()["uid"]);
    // Everything below rests on a part having been taken, so a raid without one ends the test
    // here.
    ASSERT_TRUE(game.server().callAs(thief, "user.pk_combat_fragment", raid)["data"]["get_fragment"]);

    game.open("center_pvp");
    EXPECT_TRUE(game.shows("荆棘之书碎片 -1"));
    EXPECT_TRUE(game.shows("E_6003_4/snatch"));
    game.tapAt({5, 5});
    game.open("center_main");
    game.open("center_pvp");
    EXPECT_FALSE(game.shows("荆棘之书碎片"));
}

// The fragments' list, spoilt a dozen ways, keeps only sets of counts: a piece held as no list showed no parts.
TEST(Fragments, SpoiltListsKeepOnlySetsOfCounts) {
    EquipmentJourney game;
    for (int seed = 0; seed < 12; ++seed) {
        // Leaving for center_main first makes the next opening ask for the fragments again, so
        // that the mangled reply is used.
        game.open("center_main");
        game.server().mangleNext("user.get_my_fragments", seed);
        game.open("center_pvp");
        if (JourneySteps::forgetWhatNoReplyAnswered(game)) continue;
        const Value held = game.player()["fragment"]["equips"];
        ASSERT_TRUE(held.isObject()) << "seed " << seed;
        for (const Value& parts : held.elements()) EXPECT_TRUE(parts.isArray()) << "seed " << seed << ": " << held;
    }
}

}  // namespace

namespace {

// A piece made of its parts whose reply echoes the request as something else: the card that tells of it shows the
// piece that was asked for.
TEST(Fragments, APieceMadeOfItsPartsIsToldAsTheOneAskedForWhateverTheReplyEchoes) {
    for (const Value& echoed : {Value(), Value(""), Value::array({nullptr, 7, "x"}), Value(4e9)}) {
        EquipmentJourney game;
        game.open("center_pvp");
        // The reply carries no piece, so the name on the card has to come from what the client
        // asked for.
        const CannedReplies server(R"({"user.compose_fragment": {"fragment": {}, "get_equips": {}}})");
        SendAndSelect::hooks.firstSending = [&echoed](std::string_view, const Value& params) {
            echoed.isAbsent() ? params.erase("eid") : params.set("eid", echoed);
        };
        game.scrollTo("E_6004_4/compose");
        game.tap("E_6004_4/compose");
        EXPECT_TRUE(game.says(90062, "急救之书")) << echoed;
    }
}

}  // namespace
