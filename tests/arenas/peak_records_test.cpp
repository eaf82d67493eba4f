#include "arenas/peak_journey.h"
#include "core/json.h"
#include "game/global/config_tables.h"
#include "game/global/fight_state.h"
#include "game/global/global_data.h"
#include "game/global/number_texts.h"
#include "game/ui/router.h"
#include "net/server_clock.h"
#include "platform/text/text_field.h"
#include "support/canned_replies.h"
#include "support/pictures.h"

using namespace GlobalData;

namespace {

/// A match `secondsAgo` old with a rank change and a rival, two bouts of which the first is the player's.
Value match(double secondsAgo, int rankChange, std::string_view rival, const Value& cpbIds) {
    Value message = Json::parse(R"({"data": {"uname": "Rook", "lv": 30, "my_lv": 45, "sign": 1, "aid": "A_1012_3",
        "morph": 0, "zone": "1-01", "teams_info": [
            [1, [["A_1012_3", 30, 0], "", "", "", ""], [["A_1028_4", 30, 1], "", "", "", ""]],
            [2, [["A_1029_4", 30, 0], "", "", "", ""], ["", ["A_1008_4", 30, 0], "", "", ""]]]}})");
    message.set("time", Value::date((SendAndSelect::$systemTimer_nowSecond - secondsAgo) * 1000));
    message["data"].set("rank", rankChange);
    message["data"].set("rival_uid", std::string(rival));
    message["data"].set("cpb_ids", cpbIds);
    return message;
}

Value inbox(std::vector<Value> matches) {
    return Value::object(
        {{"data", Value::object({{"pvp_msg", Value::object({{"server_pvp", Value::arrayOf(matches)}})}})}});
}

}  // namespace

TEST(PeakRecords, AMatchShowsItsAgeRankChangeAndRivalAndOpensItsBoutsOnlyWithReplays) {
    PeakJourney game{Player::veteran};
    $m15v15FightData = Value::object({{"data", "left over"}});
    const Value ids = Value::array({"c1", "c2"});
    $mConfig_simple.set("reload_time", Value::date((SendAndSelect::$systemTimer_nowSecond - 86400 * 40) * 1000));
    game.open("panel_pvp15_record", inbox({match(59, 0, "123456", ids), match(60, -3, "r12_2_0", ids),
                                           match(86400, 2, "123", Value::array()), match(86400 * 50, 1, "123", ids)}));
    EXPECT_FALSE($m15v15FightData.exists()) << "bouts still waiting are given up";
    const std::vector<Value> rows = openPanel("panel_pvp15_record")->mList->items();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]["lv"], 30);
    EXPECT_EQ(rows[1]["lv"], 30 + $mConfig_simple["cross_pvp"]["robot_lv"].integer()) << "a robot's level is raised";

    struct Case {
        int row;
        std::string age;
        bool marker;
        std::string number;
    };
    const Case cases[] = {{0, Tools::getTimegoBySec(59), false, ""},
                          {1, Tools::getTimegoBySec(60), true, "3"},
                          {2, Tools::getTimegoBySec(86400), true, "2"}};
    auto* list = openPanel("panel_pvp15_record")->mList.get();
    for (const Case& shown : cases) {
        const std::string row = list->rowAt(shown.row)->name();
        ASSERT_FALSE(row.empty());
        EXPECT_EQ(game.textOf(concat(row, "/age")), shown.age) << shown.row;
        EXPECT_EQ(game.shows(concat(row, "/rank_change")), shown.marker) << shown.row;
        if (shown.marker) {
            EXPECT_EQ(game.textOf(concat(row, "/rank_number")), shown.number);
            // Up or down, the number reads on the row's parchment, sampled in the row's empty lower corner.
            const auto* number = dynamic_cast<const TextField*>(game.find(concat(row, "/rank_number")));
            ASSERT_NE(number, nullptr);
            const Rect box = list->rowAt(shown.row)->boundsIn(nullptr);
            const Color plate = game.host().capture().pixel(static_cast<int>(box.x) + 75, static_cast<int>(box.y) + 95);
            EXPECT_GE(contrastRatio(number->color(), plate), 3) << shown.row;
        }
    }
    EXPECT_NE(Tools::getTimegoBySec(59), Tools::getTimegoBySec(60)) << "seconds, then minutes";

    // Without replays, or older than the replays kept, a match refuses its details.
    for (int refused : {2, 3}) {
        game.tap(concat(list->rowAt(refused)->name(), "/details"));
        EXPECT_TRUE(game.shows("@98034")) << refused;
        game.tapAt({5, 5});
        EXPECT_EQ(game.popUp(), "panel_pvp15_record");
    }

    // The bouts: numbered from one, each side's mark by the bout's own result, empty slots as frames.
    game.tap(concat(list->rowAt(0)->name(), "/details"));
    ASSERT_EQ(game.popUp(), "panel_pvp15_record_fight");
    EXPECT_TRUE(game.shows("bout1"));
    EXPECT_TRUE(game.shows("bout2"));
    EXPECT_TRUE(game.shows("bout2/slot0/empty"));
    const std::vector<Value> bouts = openPanel("panel_pvp15_record_fight")->mList->items();
    EXPECT_EQ(bouts[1]["cpb_id"], "c2");
    EXPECT_EQ(bouts[1]["sign"], 2);
    EXPECT_EQ(bouts[0]["otherName"], "Rook");

    // A robot's level rises once: the list built again raises it from the reply as it came.
    game.closePopUp();
    openPanel("panel_pvp15_record")->update();
    EXPECT_EQ(openPanel("panel_pvp15_record")->mList->items()[1]["lv"], rows[1]["lv"]);
}

// Matches that a spoilt reply gives as no records, or with a level of no figure, are passed over; one whose hero the
// tables lack is listed without its portrait.
TEST(PeakRecords, SpoiltMatchesAreListedOnlyAsTheyCanBeShown) {
    PeakJourney game{Player::veteran};
    std::vector<Value> matches = {match(60, 1, "123", Value::array()), "<b>&x", Value::object({{"data", 7}})};
    for (const Value& level : spoiltFigures()) {
        matches.push_back(match(60, 1, "123", Value::array()));
        matches.back()["data"].set("lv", level);
    }
    for (const char* hero : {"", "A_9999_9"}) {
        matches.push_back(match(60, 1, "123", Value::array()));
        matches.back()["data"].set("aid", hero);
    }
    game.open("panel_pvp15_record", inbox(matches));
    EXPECT_EQ(openPanel("panel_pvp15_record")->mList->items().size(), 3u);
}

TEST(PeakRecords, APlayerWithoutMatchesIsToldSoAndLearnsOfHisFirst) {
    PeakJourney game{Player::veteran};
    game.open("panel_pvp15_record", inbox({}));
    EXPECT_TRUE(game.shows("@98160"));

    // A list with a match has rows and no hint.
    game.closePopUp();
    game.open("panel_pvp15_record", inbox({match(60, 1, "123", Value::array())}));
    EXPECT_FALSE(game.shows("@98160"));
    EXPECT_EQ(openPanel("panel_pvp15_record")->mList->items().size(), 1u);
}
