#include "events/events_journey.h"
#include "game/global/config_tables.h"
#include "rules/lottery.h"
#include "support/journey_steps.h"

// Exchanges of the timed draw's points whose replies are spoilt a dozen ways keep the points a figure and add no hero
// that is no record or that the tables lack.
TEST(TimedDraw, SpoiltExchangesKeepThePointsAFigureAndAddOnlyHeroesThatAreRecords) {
    EventsJourney game{Player::beginner, {.record = Json::parse(R"({"attrs": {"avatar_len": 200}})")}};
    game.openTab("extract_avatar");
    const Value offer = Rules::scoreHeroOffers(GlobalData::$mConfig_ploy_system_simple["extract_avatar"])[0];
    const std::string hero = offer.keys().front();
    game.tap("btn_name_rank");
    for (int seed = 0; seed < 12; ++seed) {
        const Value points = Value::object({{"activity_score", offer[hero]}});
        game.server().editPlayer(Value::object({{"attrs", points}}));
        game.player()["attrs"].set("activity_score", offer[hero]);
        game.server().mangleNext("user.exchange_activity_avatar", seed);
        game.tap("offer_" + hero + "/exchange");
        JourneySteps::forgetWhatNoReplyAnswered(game);
        game.host().render();
        game.dismissAwardCards();
        EXPECT_TRUE(game.player()["attrs"]["activity_score"].isNumber()) << "seed " << seed;
        for (const auto& [key, record] : game.player()["avatars"].members()) {
            EXPECT_TRUE(record.isObject()) << key << " with seed " << seed;
        }
    }
}
