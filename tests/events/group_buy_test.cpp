/*
 * Checks the group purchase: its tab with the tiers of lots, the panel that sells one lot or ten,
 * the table of tier rewards and the ranking. The first journeys buy, run short of coins or let the
 * window close, and follow the effect on tiers, messages and records. One feeds the purchase
 * spoilt replies and checks that the record keeps values of the right kinds. The last ones measure
 * the layout, mostly in stage coordinates, so that scaled or nested objects can be compared with
 * one another.
 */
#include "screens/events/group_buy.h"

#include <cmath>

#include "core/strings.h"
#include "drive/scene_search.h"
#include "events/events_journey.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "platform/render/filter.h"
#include "platform/scene/container.h"
#include "platform/text/text_field.h"
#include "platform/text/text_layout.h"
#include "support/canned_replies.h"
#include "support/journey_steps.h"
#include "support/words.h"

namespace {

/// Whether a tier's marker is in full colour.
bool isLit(EventsJourney& game, std::string_view tier) {
    // An unlit marker has a filter on its first child, and full colour means no filter there. A
    // name that finds no container counts as unlit.
    auto* marker = dynamic_cast<Container*>(game.find(concat("tier_", tier)));
    return marker && !marker->childAt(0)->filter();
}

// The award cards lie over the result, so they have to go before its button can be tapped.
void closeResult(EventsJourney& game) {
    game.closePopUps();
    game.tap("result_ok");
    game.settle();
}

TEST(GroupBuy, OneAndTenLotsLightATierAndTheRankingMarksTheOwnRow) {
    // The name is made of what the texts could take as markup: brackets, a tag and a placeholder.
    EventsJourney game{Player::veteran, {.record = Value::object({{"name", "[GM]<b>@0</b>"}})}};
    game.openTab("groupon");
    // The tier of 0 lots is reached without a purchase, so it is lit from the start.
    EXPECT_TRUE(isLit(game, "0"));
    EXPECT_FALSE(isLit(game, "5"));
    game.tap("buy_picture");
    game.settle();
    EXPECT_EQ(game.textOf("price_ten"), GlobalLanguageStr::getLanguageStr(20394, 792));
    game.tap("buy_one");
    game.wait(1);
    closeResult(game);
    game.tap("buy_ten");
    game.wait(2);
    closeResult(game);
    game.expectSameRecord();
    EXPECT_EQ(game.server().player()["coin"].number(), game.player()["coin"].number());

    // The purchase panel is still open after the results are closed; the tab's markers and buttons
    // are under it.
    game.tap(concat(game.popUp(), "/close"));
    game.settle();
    EXPECT_TRUE(isLit(game, "5")) << "eleven lots reach the tier of five";
    // The count is 1 + 10 = 11 lots. It is first put into its own phrase, and that phrase then
    // fills the line.
    EXPECT_EQ(game.textOf("own_count"),
              GlobalLanguageStr::getLanguageStr(97634, GlobalLanguageStr::getLanguageStr(90212, 11)));
    EXPECT_TRUE(game.shows("rebate"));

    game.tap("btn_award_info");
    game.settle();
    EXPECT_TRUE(game.shows("rows"));
    game.tap(concat(game.popUp(), "/close"));
    game.settle();
    game.tap("btn_rank");
    game.settle();
    ASSERT_TRUE(game.shows("own"));
    // The rebate's figure on the own row says that it is what comes back, rather than standing bare.
    const TextField* stamp = wordsOf(game.find("own/rebate_stamp"));
    ASSERT_TRUE(stamp);
    // Passes only if at least one character is not a digit, so "120" alone would fail.
    EXPECT_NE(stamp->text().find_first_not_of("0123456789"), std::string::npos) << stamp->text();
    // The name that the player chose is shown as it was written.
    EXPECT_EQ(game.textOf("own/name"),
              "[GM]<b>@0</b>(" + GlobalData::$mConfig_zones[GlobalData::$mServiceID][0].text() + ")");
}

TEST(GroupBuy, OthersBuyingRaiseTheServersCountAndTheRebate) {
    EventsJourney game{Player::veteran};
    // Some people cannot buy yet, and do something else.
    for (int i = 0; i < 60 && game.server().call("user.groupon_info")["data"]["total_num"].integer() < 5; ++i)
        game.server().act("buy_in_group_buy", {}, GlobalData::$mServiceID);
    // Shows that the loop ended because five lots were reached, not because its sixty tries ran
    // out. The tab is opened only afterwards, so it is built with the others' lots already
    // counted.
    EXPECT_GE(game.server().call("user.groupon_info")["data"]["total_num"].integer(), 5);
    game.openTab("groupon");
    EXPECT_TRUE(isLit(game, "5"));
    EXPECT_FALSE(game.shows("rebate")) << "the player has spent nothing, so nothing comes back";
}

TEST(GroupBuy, TooFewCoinsOfferTheTopUp) {
    // 100 coins are far below the price of ten lots, which is 792 for the same kind of player in
    // the journey above.
    EventsJourney game{Player::veteran, {.record = Value::object({{"coin", 100}})}};
    game.openTab("groupon");
    game.tap("buy_picture");
    game.settle();
    game.tap("buy_ten");
    // The client has to stop the purchase itself: no request leaves, and a dialog comes up in its
    // place.
    EXPECT_EQ(game.sent("groupon_buy"), 0);
    EXPECT_TRUE(game.shows("dialog"));
}

TEST(GroupBuy, ATiersDetailOpensAgainAfterItWasClosed) {
    EventsJourney game{Player::veteran};
    game.openTab("groupon");
    // Two different tiers are opened and closed in turn, then the first one again, so a detail
    // that could be built only once would be found out.
    for (const char* tier : {"tier_5", "tier_0"}) {
        game.tap(tier);
        game.settle();
        ASSERT_TRUE(game.shows("tier_detail")) << tier;
        game.tap("tier_detail/tier_close");
        game.settle();
        EXPECT_FALSE(game.shows("tier_detail")) << tier;
    }
    game.tap("tier_5");
    game.settle();
    EXPECT_TRUE(game.shows("tier_detail"));
}

TEST(GroupBuy, WhenTheWindowEndsOnTheTabThePictureOnlySaysSo) {
    EventsJourney game{Player::veteran};
    // Two seconds before the end, set before the tab is built; the wait of three seconds below
    // then crosses the limit with the tab on show.
    game.server().setClock(GroupBuy::windowEndMs() - 2000);
    game.openTab("groupon");
    EXPECT_FALSE(game.shows("@97645")) << "the window is still open";
    game.wait(3);
    game.settle();
    EXPECT_TRUE(game.shows("@97645"));
    game.tap("buy_picture");
    EXPECT_TRUE(game.shows("@97058"));
    // The tap may bring only the message; the purchase panel must stay shut once the window is
    // over.
    EXPECT_NE(game.popUp(), GlobalConstUIName::PANEL_ACTIVITY_GROUPON_BUY);
    // Takes the message away, so that the next one seen comes from the newly built tab.
    game.tapAt({5, 5});

    // Built after the window, for a player who took part, it is closed at once.
    game.openTab("groupon");
    EXPECT_TRUE(game.shows("@97645"));
    game.tap("buy_picture");
    EXPECT_TRUE(game.shows("@97058"));
    EXPECT_NE(game.popUp(), GlobalConstUIName::PANEL_ACTIVITY_GROUPON_BUY);
}

TEST(GroupBuy, TheSiblingBuildsPictureWearsItsRibbonAndOpensThePurchaseFromAWiderArea) {
    EventsJourney game{Player::veteran};
    // The flag has to be set before the tab is opened, because the picture and its touch area are
    // chosen as the tab is built.
    MainConfig::$isbrisVane = true;
    game.openTab("groupon");
    ASSERT_TRUE(game.shows("buy_ribbon"));
    // Under the picture's lower left corner, inside the wider area only.
    const Rect area = game.find("buy_picture")->boundsIn(nullptr);
    game.tapAt({area.x + 5, area.bottom() - 5});
    game.settle();
    EXPECT_EQ(game.popUp(), GlobalConstUIName::PANEL_ACTIVITY_GROUPON_BUY);
}

// Lots whose replies give the coins, the VIP figures, the souls' counts or the taking part as another kind: the
// record keeps its own, and no card names a VIP level of no number.
TEST(GroupBuy, SpoiltRepliesOfALotLeaveTheRecordOfItsKinds) {
    EventsJourney game{Player::veteran};
    game.openTab("groupon");
    game.tap("buy_picture");
    game.settle();
    // The written replies put strings, lists, objects and null where numbers belong, and objects
    // or strings where the taking part is a list.
    std::vector<Value> spoilt = {
        Json::parse(R"({"coin": "<b>&x", "vip_lv": [null, 7, "x"], "vip_exp": {"x": 1},
            "new_avatar_soul": {"A_1019_4": "x"}, "groupon": {"1": 1}})"),
        Json::parse(R"({"coin": null, "vip_lv": "<b>&x", "new_equip_soul": {"E_1006_5": [1]}, "groupon": "<b>&x"})"),
    };
    // JSON has no way to write NaN or infinity, so these replies are built as values instead of
    // being parsed.
    for (const double figure : {std::nan(""), HUGE_VAL}) {
        spoilt.push_back(Value::object({{"coin", figure},
                                        {"vip_lv", figure},
                                        {"vip_exp", figure},
                                        {"new_avatar_soul", Value::object({{"A_1019_4", figure}})}}));
    }
    for (const Value& data : spoilt) {
        SCOPED_TRACE(Json::stringify(data));
        // The panel stays open through the loop while the reply changes with each turn, so damage
        // left by one reply would also meet the next.
        const CannedReplies server(Value::object({{"user.groupon_buy", data}}));
        game.tap("buy_one");
        game.wait(1);
        // Draws the frame before the checks, so that texts are laid out with whatever the reply
        // left behind.
        game.host().render();
        for (const char* field : {"coin", "vip_lv", "vip_exp"}) {
            EXPECT_TRUE(game.player()[field].isNumber()) << field << " " << game.player()[field];
        }
        for (const char* souls : {"avatar_soul", "equip_soul"}) {
            // Goes through all the counts, so that a soul newly added by the reply is checked as
            // well as those the player had.
            for (const auto& [id, count] : game.player()[souls].members()) EXPECT_TRUE(count.isNumber()) << id;
        }
        EXPECT_TRUE(game.player()["attrs"]["groupon"].isArray()) << game.player()["attrs"]["groupon"];
        JourneySteps::expectNoFigureOfNoNumberShown(game);
        game.closePopUps();
        // A spoilt reply may leave no result on show, so the button is tapped only if it is there.
        if (game.shows("result_ok")) game.tap("result_ok");
        game.settle();
    }
}

}  // namespace

TEST(GroupBuy, InEnglishTheTierRowsKeepLongRewardNamesAndDiscountsInTheirBoxes) {
    EventsJourney game{Player::veteran, {.english = true}};
    game.open("panel_activity_award_info");
    game.settle();
    // The search describes crowded texts in words, so the checks look for its phrases and print
    // the whole report on failure.
    const std::string crowded = SceneSearch::crowding();
    EXPECT_FALSE(contains(crowded, "runs off its box")) << crowded;
    EXPECT_FALSE(contains(crowded, "overlap")) << crowded;
}

TEST(GroupBuy, TheRulesUnderTheTabStayInsideTheirBoxOnTheSmallestStage) {
    // The two languages differ in the length of their words, so a box that holds one may be too
    // small for the other.
    for (const bool english : {false, true}) {
        EventsJourney game{Player::veteran, {.english = english}};
        game.openTab("groupon");
        const std::string crowded = SceneSearch::crowding();
        EXPECT_FALSE(contains(crowded, "runs off its box")) << crowded;
    }
}

TEST(GroupBuy, InEnglishATiersLongRewardNameWrapsInPlaceOfShrinking) {
    EventsJourney game{Player::veteran, {.english = true}};
    game.open("panel_activity_award_info");
    game.settle();
    // The reward's words stand in the middle of the row at the size of the rebates' beside them.
    const auto sizeOf = [&](std::string_view words) {
        const auto* field = dynamic_cast<const TextField*>(game.find(words));
        // Throws where other tests would use ASSERT, because that macro cannot leave a function
        // that returns a value. Words that are missing and words on something other than a text
        // field both end here.
        if (!field) throw std::runtime_error(concat("nothing shows ", words));
        return field->layout().fontSize();
    };
    // Half a point is allowed for rounding; a name squeezed onto one line would fall further below
    // its neighbour.
    EXPECT_GE(sizeOf("Witch Hunter"), sizeOf("Rebate to 7/10") - 0.5);
}

TEST(GroupBuy, ATiersRewardOfOneLineOrTwoStandsLevelWithTheTiersName) {
    EventsJourney game{Player::veteran, {.english = true}};
    game.open("panel_activity_award_info");
    game.settle();
    // Takes the middle of the drawn text, not of its field, and turns it into stage coordinates. A
    // reward wrapped onto two lines can then be compared with a tier's name on one.
    const auto middleOf = [&](std::string_view words) {
        const auto& field = dynamic_cast<const TextField&>(*game.find(words));
        return field.localToGlobal({0, field.textBounds().center().y}).y;
    };
    for (const auto& [tier, reward] : {std::pair{"From 50 lots", "Rebate to 7/10"}, {"From 20 lots", "Witch Hunter"}}) {
        // Both middles may differ by up to 4 units on the stage.
        EXPECT_NEAR(middleOf(reward), middleOf(tier), 4) << reward;
    }
}

TEST(GroupBuy, TheDiscountUnderARewardsPictureClearsTheFrameOfItsRowInTheDarkInkOfItsLightCard) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "in English" : "in Chinese");
        EventsJourney game{Player::veteran, {.english = english}};
        game.open("panel_activity_award_info");
        game.settle();
        const std::vector<DisplayObject*> figures = SceneSearch::findAll("discount_figure");
        // Without any figures the loop below would pass with nothing checked.
        ASSERT_FALSE(figures.empty());
        constexpr double kFrameEdge = 6;
        for (const DisplayObject* shown : figures) {
            const auto& figure = dynamic_cast<const TextField&>(*shown);
            // The lower edge of the letters themselves counts, since the field's box may reach
            // further than the text in it.
            const double bottom = figure.localToGlobal({0, figure.textBounds().bottom()}).y;
            // The figure has to end at least 6 units above the bottom of the object that holds it,
            // which leaves the frame's edge free.
            EXPECT_LE(bottom, figure.parent()->boundsIn(nullptr).bottom() - kFrameEdge) << figure.shownText();
            EXPECT_EQ(figure.color(), 0x4B2C1B) << "white would not read on the card";
        }
    }
}

TEST(GroupBuy, TenRewardsStandCentredOnTheStage) {
    EventsJourney game{Player::veteran};
    game.open("panel_activity_groupon_buy");
    game.settle();
    game.tap("buy_ten");
    game.wait(3);
    // Starting values beyond any position, so that the first reward replaces both. After the loop
    // they hold the outer edges of all ten.
    double left = 1e9, right = -1e9;
    for (int i = 0; i < 10; ++i) {
        const DisplayObject* reward = game.find(concat("reward_", i));
        ASSERT_NE(reward, nullptr) << i;
        const Rect bounds = reward->boundsIn(nullptr);
        left = std::min(left, bounds.x);
        right = std::max(right, bounds.right());
    }
    EXPECT_GE(left, 0);
    EXPECT_LE(right, GlobalData::$mStageWidth);
    // Compares the left margin with the right one. On a stage 640 wide, a left edge at 40 allows a
    // right edge from 588 to 612.
    EXPECT_NEAR(left, GlobalData::$mStageWidth - right, 12) << "the margins at the two sides";
}

TEST(GroupBuy, TheOffersHeroesAndGroundsStayInsideTheGoldOfTheirCards) {
    EventsJourney game{Player::veteran, {.english = true}};
    game.open("panel_activity_groupon_buy");
    game.settle();
    constexpr double kGold = 5;  // where the frame's gold begins inside its picture
    for (const std::string_view offer : {"one", "ten"}) {
        const auto& picture = dynamic_cast<const Container&>(*game.find(concat("picture_", offer)));
        // Must come before the next line, which reads the clip and has nothing to read if the
        // picture is not clipped.
        ASSERT_TRUE(picture.clipRect()) << offer;
        const Rect clip = *picture.clipRect();
        // The clip is in the picture's own coordinates. Turning two opposite corners into stage
        // coordinates includes the picture's scale and place, so the result can be measured
        // against the card.
        const Point from = picture.localToGlobal({clip.x, clip.y});
        const Point to = picture.localToGlobal({clip.right(), clip.bottom()});
        const Rect shown{from.x, from.y, to.x - from.x, to.y - from.y};
        const Rect card = game.find(concat("buy_", offer))->boundsIn(nullptr);
        // On all four sides the visible part has to stay at least 5 units inside the card's
        // bounds.
        EXPECT_GE(shown.x, card.x + kGold) << offer;
        EXPECT_GE(shown.y, card.y + kGold) << offer;
        EXPECT_LE(shown.right(), card.right() - kGold) << offer;
        EXPECT_LE(shown.bottom(), card.bottom() - kGold) << offer;
    }
}

TEST(GroupBuy, TheCoinsLeftStayUnderTheResultsOfTenLotsBoughtAgain) {
    EventsJourney game{Player::veteran};
    game.open("panel_activity_groupon_buy");
    game.settle();
    game.tap("buy_ten");
    game.wait(3);
    // The award cards of the first purchase would take the tap meant for the button that buys
    // again.
    game.closePopUps();
    game.tap("buy_again");
    game.wait(3);
    const DisplayObject* coins = game.find("coins");
    const DisplayObject* results = game.find("result_ten");
    ASSERT_TRUE(coins && results);
    const Container* panel = coins->parent();
    // Positions in the drawing order can be compared only between children of the same container.
    ASSERT_EQ(panel, results->parent());
    // A child with a higher index is drawn later and so lies on top. The order is checked after
    // the second purchase, when new results have come while the coin line was already there.
    EXPECT_LT(panel->indexOf(coins), panel->indexOf(results)) << "the coin line is drawn over the results";
}
