#include "chat/chat_room_steps.h"
#include "core/json.h"
#include "core/strings.h"
#include "support/canned_replies.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using namespace ChatRoomSteps;

// Paid lines whose replies are spoilt: the coins, the VIP figures and the free lines used keep the record's where the
// reply gives them as another kind or leaves them out, so that neither the top bar nor the free-lines line shows a
// figure of no number.
TEST(ChatRoom, SpoiltRepliesOfAPaidLineLeaveTheRecordOfItsKinds) {
    Journey game{Player::veteran, withNoFreeLinesLeft()};
    openAllZones(game);
    std::vector<Value> spoilt;
    for (const char* data :
         {R"({"coin": "<b>&x", "vip_lv": [null, 7, "x"], "vip_exp": {"x": 1}, "chat_free_count": 7})",
          R"({"coin": {}, "vip_lv": "<b>&x", "vip_exp": [], "chat_free_count": "<b>&x"})",
          R"({"coin": null, "vip_lv": null, "chat_free_count": null})", R"({"x": 1})"}) {
        spoilt.push_back(Json::parse(data));
    }
    // Figures that JSON cannot write: no card names a VIP level of no number.
    for (const double figure : {std::nan(""), HUGE_VAL}) {
        spoilt.push_back(Value::object({{"coin", figure}, {"vip_lv", figure}, {"vip_exp", figure}}));
    }
    for (const Value& data : spoilt) {
        SCOPED_TRACE(Json::stringify(data));
        const CannedReplies server(Value::object({{"user.chat_all_zone", data}}));
        say(game, "to everyone");
        if (game.shows("pay_ok")) game.tap("pay_ok");
        game.wait(0.5);
        game.host().render();
        for (const char* field : {"coin", "vip_lv", "vip_exp"}) {
            EXPECT_TRUE(game.player()[field].isNumber()) << field << " " << game.player()[field];
        }
        EXPECT_TRUE(game.player()["records"]["chat_free_count"].isArray());
        EXPECT_FALSE(game.shows("pay_ok"));
        JourneySteps::expectNoFigureOfNoNumberShown(game);
        game.wait(11);
    }
}

// A black list that a spoilt reply left with entries that are no records, or with a leader whom the tables lack, lists
// the records, each with a portrait.
TEST(ChatRoom, ABlackListOfSpoiltEntriesListsTheRecordsWithPortraits) {
    Journey game{Player::veteran};
    game.player().set("chat_black", Json::parse(R"([{"uid": "u1", "zone": "1", "name": "one", "leader_id": 4e9},
        {"uid": "u2", "zone": "1", "name": "two", "leader_id": "A_9999_5"}, 7, "<b>&x", null, [1]])"));
    game.open("panel_chatroom_blacklist", Value::object());
    game.host().render();
    EXPECT_TRUE(game.shows("black_u1/icon"));
    EXPECT_TRUE(game.shows("black_u2/icon"));
}
