// The guild war's server: war zones across zones, the season's prize mails, and an inspire refused to a guild that
// never signed up.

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
