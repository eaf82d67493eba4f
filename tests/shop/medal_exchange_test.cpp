/*
 * Plays the medal exchange through its screen and compares what the player sees with the client's
 * record and the server's. The tests write their own tables or medal counts first and then open
 * the exchange, or open it again, so that its rows follow them. From there they check the order of
 * the offers, the refusals and the swap, the layout of the prices, the picture drawn for each row,
 * and replies of wrong kinds. The helpers above the tests find the listed rows, close messages and
 * replace tables.
 */
#include "core/json.h"
#include "core/strings.h"
#include "drive/scene_search.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/ui/router.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/qoz_text_field.h"
#include "net/server_clock.h"
#include "platform/device/device.h"
#include "platform/render/texture_page.h"
#include "platform/scene/image.h"
#include "platform/text/text_field.h"
#include "support/canned_replies.h"
#include "support/journey.h"

using namespace GlobalData;

namespace {

/// Those of the offers that are listed, from the top down.
std::vector<std::string> listed(Journey& game, std::vector<std::string> offers) {
    // Offers that are not shown go first, because the sort below calls bounds() on what find
    // returns for each one left.
    std::erase_if(offers, [&game](const std::string& id) { return !game.shows("center_exchange/" + id); });
    std::ranges::sort(offers, {},
                      [&game](const std::string& id) { return game.find("center_exchange/" + id)->bounds().y; });
    return offers;
}

const std::vector<std::string> kHeroes{"A_1053_5", "A_1060_5", "A_1019_4", "A_1022_4", "A_1074_5"};
const std::vector<std::string> kEquipment{"E_4004_5", "E_1006_5", "E_3004_5", "E_1007_5", "E_5005_6", "E_1004_4"};

/// Closes a message with a tap on it, which the pop-up below does not see.
void closeMessage(Journey& game) {
    game.wait(1);
    game.tapAt({$mStageWidth / 2, $mStageHeight / 2});
}

// A table is reached both through its own global and by its name in $mConfig, so both are written;
// with one left out, readers of the two would see different tables.
void setTable(Value& named, const char* name, const Value& table) {
    named = table;
    $mConfig.set(name, table);
}

void reopenExchange(Journey& game) {
    game.closeTopScreen();
    game.open("center_exchange");
}

}  // namespace

TEST(MedalExchange, ListsTheOffersInTheirOrderAndWithinTheVipLevelsShown) {
    Journey game{Player::veteran, {.height = 1900}};
    // No festival and no rotation, so that only the order decides.
    setTable($mConfig_festival, "exchange_festival", Value::object());
    setTable($mConfig_exchange, "exchange", Json::parse(R"({
      "avatar": {"exchange": {"A_1053_5": 100, "A_1060_5": 100, "A_1019_4": 100, "A_1022_4": 100, "A_1074_5": 300}},
      "equip": {"exchange": {"E_4004_5": [10, 0], "E_1006_5": [10, 0], "E_3004_5": [10, 5], "E_1007_5": [10, 6],
                             "E_5005_6": [10, 2], "E_1004_4": [10, 0]}}
    })"));
    // VIP 3 puts the limit at 3 + 2 = 5: E_3004_5, which needs 5, is listed, and E_1007_5, which
    // needs 6, is not.
    game.player().set("vip_lv", 3);
    game.open("center_exchange");
    // The dearer first, then stars and codes downward.
    EXPECT_EQ(listed(game, kHeroes),
              (std::vector<std::string>{"A_1074_5", "A_1060_5", "A_1053_5", "A_1022_4", "A_1019_4"}));
    game.tap("tab1");
    // Equipment: the VIP level downward, then stars downward and codes upward; above VIP 3 + 2 nothing is offered.
    EXPECT_EQ(listed(game, kEquipment),
              (std::vector<std::string>{"E_3004_5", "E_5005_6", "E_1006_5", "E_4004_5", "E_1004_4"}));

    // Without VIP shown, what needs a level goes, unless a festival offers it.
    $mConfig_client.set("is_vip", 0);
    // E_1007_5 needs level 6 and was missing from the list above, yet the festival's offer brings
    // it to the top. E_3004_5 and E_5005_6, at levels 5 and 2 in the plain table, go with the
    // switch, and the three at level 0 stay.
    setTable($mConfig_festival, "exchange_festival",
             Json::parse(R"({"equip": [{"start_time": {"$date": 0}, "end_time": {"$date": 4102444800000},
                                         "exchange": {"E_1007_5": [5, 6]}}]})"));
    reopenExchange(game);
    game.tap("tab1");
    EXPECT_EQ(listed(game, kEquipment), (std::vector<std::string>{"E_1007_5", "E_1006_5", "E_4004_5", "E_1004_4"}));
    EXPECT_FALSE(game.shows("E_1007_5/@90388"));
}

TEST(MedalExchange, APressChecksMedalsVipAndBagsThenTheServerSwapsTheMedalsForTheHero) {
    Journey game{Player::veteran, {.height = 1900}};
    game.open("center_exchange");
    // The festival's hero at 300 medals.
    game.player().set("medal", 299);
    // The server already holds the 300 medals while the client counts 299, so the refusal that
    // follows comes from the client's count. The swap after it then finds the server's record
    // ready.
    game.server().editPlayer(Json::parse(R"({"medal": 300})"));
    reopenExchange(game);
    game.tap("A_1074_5/exchange");
    EXPECT_TRUE(game.shows("@90106"));
    closeMessage(game);

    // One medal more and the same row goes through without being opened again; 300 - 300 leaves 0
    // on both sides.
    game.player().set("medal", 300);
    game.tap("A_1074_5/exchange");
    ASSERT_TRUE(game.shows("dialog"));
    game.tap("dialog/ok");
    EXPECT_EQ(game.player()["medal"], 0);
    EXPECT_EQ(game.player()["medal"], game.server().player()["medal"]);
    EXPECT_EQ(game.player()["avatars"].keys(), game.server().player()["avatars"].keys());
    // The request carries the count from before the swap, 300, though the record reads 0 by now.
    const auto sent = game.server().calls("user.medal_exchange").back().params;
    EXPECT_EQ(sent["need_medal"], 300);
    EXPECT_EQ(sent["medal"], 300);
    closeMessage(game);
    EXPECT_TRUE(game.shows("medals/0")) << "the list is built again";

    // Equipment above the player's VIP level, and a full bag.
    game.player().set("medal", 5000);
    // The 5000 medals are the client's alone. Neither press below may reach the server, which is
    // why the count of calls stays at the one swap made above.
    game.tap("tab1");
    game.tap("E_3004_5/exchange");
    EXPECT_TRUE(game.shows(GlobalLanguageStr::getLanguageStr(90281, 4)));
    closeMessage(game);
    // Setting the limit to the number of pieces owned fills the bag exactly, however many the
    // veteran has.
    $mConfig_simple["equip_config"].set(0, game.player()["my_equips"].size());
    game.tap("E_1004_4/exchange");
    EXPECT_TRUE(game.shows("dialog"));
    EXPECT_FALSE(game.shows("dialog/@90125"));
    EXPECT_EQ(game.server().calls("user.medal_exchange").size(), 1u);

    // The server takes only the price that it would show.
    const Value wrong = game.server().call(
        "user.medal_exchange",
        Value::object({{"exch_type", "avatar"}, {"exch_id", "A_1053_5"}, {"medal", 0}, {"need_medal", 1}}));
    EXPECT_EQ(wrong["return_code"], 72001);
}

/// Where a price label's words start in its row.
double wordsLeft(const DisplayObject* label) {
    // Three offsets add up to a position in the row: the label's in the row, the field's in the
    // label and the text's in the field. The casts check nothing, so the label's first child has
    // to be its text field.
    const auto* words = static_cast<const QOZ_TextField*>(static_cast<const Container*>(label)->childAt(0));
    return label->x() + words->x() + words->textBounds().x;
}

TEST(MedalExchange, PricesStartUnderTheNameAndADiscountIsStruckThroughOverItsWordsClearOfTheSeal) {
    // Each language gets a game of its own, since its words are of other widths and the strikes
    // and the time left have to fit them.
    for (const bool english : {false, true}) {
        Journey game{Player::veteran, {.english = english, .height = 1900}};
        game.open("center_exchange");
        const std::vector<DisplayObject*> strikes = SceneSearch::findAll("center_exchange/strike");
        ASSERT_FALSE(strikes.empty()) << "the veteran's exchange has discounted heroes";
        // The left edge of the first strike is the reference for all prices without a discount
        // further down.
        const double nameLeft = strikes.front()->bounds().x;
        for (DisplayObject* strike : strikes) {
            const auto* row = strike->parent();
            const auto* old = static_cast<const QOZ_MutilTextFieldIcon*>(row->childByName("oldPrice"));
            const auto* words = static_cast<const QOZ_TextField*>(old->childAt(0));
            EXPECT_NEAR(strike->bounds().x, wordsLeft(old), 3) << row->name();
            EXPECT_NEAR(strike->bounds().width, words->textBounds().width, 1) << row->name();

            const auto* time = static_cast<const TextField*>(row->childByName("timeLeft"));
            // The right end of the words, not of the field, which may be wider than its text.
            const double timeEnd = time->x() + time->textBounds().x + time->textBounds().width;
            // The seal's box is wider than its points.
            EXPECT_LT(timeEnd, row->childByName("sale")->bounds().x + 8) << row->name();
        }
        // A price without a discount starts under the name as well.
        const std::vector<DisplayObject*> prices = SceneSearch::findAll("center_exchange/price");
        ASSERT_FALSE(prices.empty());
        for (const DisplayObject* price : prices) EXPECT_NEAR(wordsLeft(price), nameLeft, 3) << price->parent()->name();
    }
}

TEST(MedalExchange, ARowIsDrawnAsOnePictureUnderItsButtonAndItsCardStillOpensTheHero) {
    for (const Device::Platform platform : {Device::Platform::desktop, Device::Platform::android}) {
        Journey game{Player::veteran, {.height = 1900, .device = Device::typical(platform)}};
        game.open("center_exchange");
        const DisplayObject* face = game.find("center_exchange/A_1074_5/face");
        // The face is hidden by its alpha alone and stays in the scene, so the drawing can be
        // measured against it.
        EXPECT_EQ(face->alpha(), 0) << "the pieces are not drawn again";
        const auto* drawing = static_cast<const Image*>(game.find("center_exchange/A_1074_5/drawing"));
        EXPECT_NEAR(drawing->width(), face->width(), 1);
        EXPECT_NEAR(drawing->height(), face->height(), 1);
        // As sharp as the screen draws it; the phone draws the stage enlarged.
        EXPECT_EQ($mStage$Scene_w > 1, platform == Device::Platform::android);
        // The texture's pixels are the row's width times the stage's scale: at a scale of 2 a row
        // 500 wide would need about 1000 pixels.
        EXPECT_NEAR(drawing->texture().frame()->pixels.width, face->width() * $mStage$Scene_w, 1);
        const auto* row = static_cast<const Container*>(drawing->parent());
        // Children are drawn in the order of their index, so the picture needs the lower one or it
        // would cover the button.
        EXPECT_LT(row->indexOf(drawing), row->indexOf(row->childByName("exchange"))) << "the button stays on top";

        game.tap("A_1074_5/avatar");
        EXPECT_EQ(game.popUp(), GlobalConstUIName::PANEL_DETAIL_AVATAR);
    }
}

// Exchanges whose replies are spoilt: the medals and the bag keep the record's where the reply gives them as another
// kind or leaves them out.
TEST(MedalExchange, SpoiltRepliesLeaveTheMedalsAndTheBagOfTheirKinds) {
    Journey game{Player::veteran, {.height = 1900}};
    game.player().set("medal", 5000);
    game.open("center_exchange");
    // The replies give both fields as wrong kinds, the medals as null with the bag left out, a
    // list where an object belongs, and an object with nothing in it.
    const char* spoilt[] = {
        R"({"medal": "<b>&x", "avatars": 7})",
        R"({"medal": {"x": 1}, "avatars": "<b>&x"})",
        R"({"medal": null})",
        R"([null, 7, "x"])",
        R"({})",
    };
    for (const char* data : spoilt) {
        SCOPED_TRACE(data);
        const CannedReplies server(concat(R"({"user.medal_exchange": )", data, "}"));
        game.tap("A_1074_5/exchange");
        game.tap("dialog/ok");
        game.settle();
        game.host().render();
        // The full 5000 remain: without a usable count in the reply, the price is not taken off
        // either.
        EXPECT_EQ(game.player()["medal"], 5000);
        EXPECT_TRUE(game.player()["avatars"].isObject());
        closeMessage(game);
    }
}
