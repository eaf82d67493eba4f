// The guild war's server: war zones across zones, the season's prize mails and their claim, and an inspire refused to
// a guild that never signed up.

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "battle/fight_journey.h"
#include "core/json.h"
#include "core/strings.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/text_markup.h"
#include "guild/war/war_journey.h"
#include "platform/controls/list.h"
#include "rules/guild_war.h"
#include "rules/player_record.h"
#include "screens/guild/guild_record.h"
#include "support/journey.h"

using GlobalLanguageStr::getLanguageStr;
using namespace GuildWarJourney;

TEST(GuildWarServer, WarZonesHoldEightGuildsOfSeveralZonesAndTheSeasonsEndMailsThePrize) {
    Journey game{Player::veteran};
    joinInTheSignUp(game);
    // After the last round's fight.
    moveTo(game, kRoundOne + 6 * kRound + 95 * kMinute);
    const Value ranks = game.server().call("user.get_war_rank")["data"];
    ASSERT_EQ(ranks["status"], 1) << Json::stringify(ranks);
    const Value list = ranks["rank"][ranks["war_zone"].text()];
    EXPECT_LE(list.size(), 8);
    EXPECT_GE(list.size(), 7);
    std::set<std::string> zones;
    int scores = 0;
    for (const Value& guild : list.elements()) {
        zones.insert(guild["zone"].text());
        scores += guild["score"].integer();
    }
    EXPECT_GE(zones.size(), 2u);
    // Seven rounds, each won by one guild of every pair or by a guild with a bye.
    EXPECT_GE(scores, 7 * (list.size() / 2));
    EXPECT_LE(scores, 7 * ((list.size() + 1) / 2));

    const Value reward = game.server().call("user.get_reward_data")["data"];
    EXPECT_EQ(reward["status"], 1);
    const Value fights = game.server().call("user.get_fight_result")["data"]["result"]["fight"];
    EXPECT_EQ(fights.size(), 7);
    const Value gifts = game.server().call("user.get_msg")["data"]["gift_msg"];
    const Value prize = gifts[concat("guild_war_", kSeason)];
    ASSERT_TRUE(prize.exists()) << Json::stringify(gifts);
    EXPECT_EQ(prize["info_data"][1], reward["rank"]);
}

TEST(GuildWarServer, AMemberWhoOpensTheMailFirstAfterTheSeasonClaimsItsPrizeOnce) {
    Journey game{Player::veteran, {.prepare = [](ServerProcess& server) {
                     server.setClock(kSeason + 60 * kMinute);
                     server.call("user.apply_member", Value::object({{"id", kOpenGuild}}));
                     server.call("user.show_war_data");
                     // After the last round's fight; nobody has asked the war since.
                     server.setClock(kRoundOne + 6 * kRound + 95 * kMinute);
                 }}};
    namespace Record = PlayerRecord;
    const Value before = game.server().player();
    game.tap("center_mail");
    game.tap("tab2");
    const std::string key = concat("guild_war_", kSeason), row = "gift" + key;
    game.tap(row + "/btn_name_claim");
    for (int card = 0; card < 4 && !game.shows(row + "/@20377"); ++card) {
        game.wait(1);
        game.tapAt({320, 480});
    }
    ASSERT_TRUE(game.shows(row + "/@20377"));

    // The prize of the guild's division and place, as the world lists it, given once.
    const Value gift = game.server().call("user.get_msg")["data"]["gift_msg"][key];
    const Value place = gift["info_data"];
    const Value prizes = game.server().tables()["association_simple"]["the_guild_pvp"]["gift"]["season_gift"];
    const Value prize = prizes[place[0].text()][place[1].text()];
    ASSERT_TRUE(prize.isObject()) << Json::stringify(gift);
    EXPECT_EQ(Json::stringify(gift["gift_dict"]), Json::stringify(prize));
    const auto gained = [&](const Value& after) {
        return Value::object({{"coin", after[Record::coin].number() - before[Record::coin].number()},
                              {"gold", after[Record::gold].number() - before[Record::gold].number()},
                              {"guild_money", after[Record::attrs][Record::association_gold].numberOr(0) -
                                                  before[Record::attrs][Record::association_gold].numberOr(0)}});
    };
    const Value expected = Value::object({{"coin", prize["coin"].numberOr(0)},
                                          {"gold", prize["gold"].numberOr(0)},
                                          {"guild_money", prize["guild_money"].numberOr(0)}});
    EXPECT_EQ(Json::stringify(gained(game.server().player())), Json::stringify(expected));
    const Value again = game.server().call("user.get_gift_msg", Value::object({{"gk", key}}));
    EXPECT_NE(again["return_code"].integerOr(0), 0) << Json::stringify(again);
    EXPECT_EQ(Json::stringify(gained(game.server().player())), Json::stringify(expected));
    expectRecordsAgree(game);
}

TEST(GuildWarServer, AGuildThatNeverSignedUpCannotInspire) {
    Journey game{Player::veteran};
    joinInTheSignUp(game);
    // Its leader now, the player lets the sign-up pass.
    becomeLeader(game);
    moveTo(game, kRoundOne + 62 * kMinute);
    ASSERT_EQ(game.server().call("user.show_war_data")["data"]["report"]["association_join"], 0);
    const Value coin = game.server().player()["coin"];
    const Value reply = game.server().call("user.inspire_association_race")["data"];
    EXPECT_TRUE(reply["jie"].numberOr(0) != 0 && !reply["jie"].looseEquals(static_cast<int>(Rules::kGetReady)))
        << "told as a refusal: " << Json::stringify(reply);
    EXPECT_EQ(game.server().player()["coin"], coin);
}
