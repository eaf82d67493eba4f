/*
 * Drives the alchemy panel through taps and checks the record and the topmost pop-up after the
 * server's reply. Three tests share one prepared bag and reach the panel through openAlchemy; the
 * fourth opens it directly with a tab already set. When a journey ends, its destructor also
 * compares the client's bag with the server's.
 */
#include "core/strings.h"
#include "equipment/equipment_journey.h"
#include "support/canned_replies.h"

using testing::ElementsAre;

namespace {

// One more step takes e900 from [2, 2] to [0, 3]. As material, e904 drops out because its second
// number is 1, and e903 because equip_forge names it.
constexpr char kNearlyFinished[] = R"({"my_equips": {
    "e900": {"eid": "E_1007_5", "lv": 9, "alchemy": [2, 2]},
    "e901": {"eid": "E_1007_5", "lv": 1, "alchemy": [1, 2], "halo": {"lv": 1, "exp": 0}},
    "e902": {"eid": "E_1007_5", "lv": 9, "alchemy": [0, 2]},
    "e903": {"eid": "E_1007_5", "lv": 1, "alchemy": [0, 2]},
    "e904": {"eid": "E_1007_5", "lv": 1, "alchemy": [0, 1]}},
    "attrs": {"equip_forge": {"eqid": "e903", "num": 1, "ttype": "mark"}}})";

TEST(Alchemy, TheLastStepClosesItsScreenWithWhateverLiesAboveIt) {
    EquipmentJourney game{kNearlyFinished};
    game.openAlchemy("e900");
    game.tap("stuff");
    EXPECT_THAT(game.listed(), ElementsAre("e902", "e901")) << "of the same stars, and with no wash result waiting";
    game.tapRow("e901");
    EXPECT_TRUE(game.says(90697));
    game.tap("ok");
    game.tap("start");
    EXPECT_TRUE(game.says(97628));
    // The material list is opened while the reply is held back, so the reply has to close two
    // layers to uncover the selection panel.
    game.tapAndMeanwhile("ok", "equip_alchemy", [&] { game.tap("stuff"); });
    EXPECT_EQ(game.popUp(), "panel_equipalchemy_select");
    EXPECT_EQ(game.piece("e900")["alchemy"], Value::array({0, 3}));
}

TEST(Alchemy, AStepThatOutlivesItsScreenIsBookedAndClosesNothing) {
    EquipmentJourney game{kNearlyFinished};
    game.openAlchemy("e900");
    game.tap("stuff");
    game.tapRow("e902");
    game.tap("ok");
    // The panel is already closed when the reply comes, so the selection panel now on top must
    // stay open.
    game.tapAndMeanwhile("start", "equip_alchemy", [&] { game.tap("close"); });
    EXPECT_EQ(game.popUp(), "panel_equipalchemy_select");
    EXPECT_FALSE(game.piece("e902").exists());
}

TEST(Alchemy, ARememberedTabStaysEmptyBelowItsLevel) {
    EquipmentJourney game{R"({"lv": 29})"};
    GlobalData::$tempAlchemyIndex = 1;
    game.open("equip_fun_panel_alchemy");
    EXPECT_TRUE(game.says(90129, 30));
    EXPECT_FALSE(game.shows("slot"));
}

// Steps whose replies give the bag as another kind keep the record's bag, and the piece stays on the screen.
TEST(Alchemy, SpoiltRepliesOfAStepLeaveTheBagOfItsKind) {
    EquipmentJourney game{kNearlyFinished};
    game.openAlchemy("e900");
    // Each round picks e902 again, which works only if the previous spoilt reply left it in the
    // bag.
    for (const char* data : {R"({"my_equips": 7})", R"({"my_equips": "<b>&x"})", R"([null, 7, "x"])"}) {
        SCOPED_TRACE(data);
        game.tap("stuff");
        game.tapRow("e902");
        game.tap("ok");
        const CannedReplies server(concat(R"({"user.equip_alchemy": )", data, "}"));
        game.tap("start");
        game.settle();
        game.host().render();
        EXPECT_TRUE(game.player()["my_equips"].isObject()) << game.player()["my_equips"];
        EXPECT_TRUE(game.piece("e900").exists());
    }
}

}  // namespace
