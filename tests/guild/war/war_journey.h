#pragma once

// What the guild war's journeys share: the world's season and its rounds, a veteran in the open guild or leading it,
// the war tab, and the record that the client and the server must agree on.

#include "core/json.h"
#include "support/journey.h"

namespace GuildWarJourney {

inline constexpr double kMinute = 60'000;
/// The world's war: a Monday at 00:00 UTC, then a day of guild sign-up, an hour's match, and rounds of an hour's
/// member sign-up, ten minutes to get ready, a twenty-minute fight and a half-hour break.
inline constexpr double kSeason = 1'699'833'600'000;
inline constexpr double kRoundOne = kSeason + 1500 * kMinute;
inline constexpr double kRound = 120 * kMinute;

/// The guild of the veteran's zone that takes anyone at once, whose leader the server plays.
inline constexpr int kOpenGuild = 3;

inline void joinTheGuild(Journey& game) {
    const Value reply = game.server().call("user.apply_member", Value::object({{"id", kOpenGuild}}));
    ASSERT_EQ(game.server().player()["attrs"]["association_id"], kOpenGuild) << Json::stringify(reply);
}

inline void openWarTab(Journey& game) {
    game.tap("center_guild");
    game.tapAt({5, 5});
    game.tap("tabBar/tab1");
    ASSERT_TRUE(game.shows("guild_war"));
}

inline void moveTo(Journey& game, double instant) {
    game.server().setClock(instant);
    game.wait(1);
}

/// Joins the open guild an hour into the season, while the guilds' sign-up runs.
inline void joinInTheSignUp(Journey& game) {
    moveTo(game, kSeason + 60 * kMinute);
    joinTheGuild(game);
}

/// A member of the open guild in the first round's time of getting ready, when inspires are taken.
inline void joinForTheInspires(Journey& game) {
    joinInTheSignUp(game);
    moveTo(game, kRoundOne + 62 * kMinute);
}

/// From the hub, the schedule's inspire box on the war tab.
inline void openTheInspires(Journey& game) {
    openWarTab(game);
    game.tap("schedule");
    game.tap("war_inspire");
    ASSERT_EQ(game.popUp(), "panel_guild_inspire");
}

inline void closeMessage(Journey& game) {
    game.tapAt({5, 5});
    game.settle();
}

inline void expectRecordsAgree(Journey& game) {
    const Value client = game.player();
    const Value server = game.server().player();
    for (const char* key : {"coin", "vip_lv", "vip_exp", "gold"}) EXPECT_EQ(client[key], server[key]) << key;
    EXPECT_EQ(client["attrs"]["association_gold"], server["attrs"]["association_gold"]);
    EXPECT_EQ(client["attrs"]["association_id"], server["attrs"]["association_id"]);
}

/// The guild's leader, whom the server plays, hands the guild to the player.
inline void becomeLeader(Journey& game) {
    const Value members = game.server().call("user.association_is")["data"]["member_list"];
    std::string leader;
    for (const Value& member : members.elements()) {
        if (member["association_lv"] == 0) leader = member["uid"].text();
    }
    const Value act = Json::parse(
        game.server()
            .post("/control/act", Json::stringify(Value::object({{"act", "hand_over_the_lead"}, {"uid", leader}})))
            .body);
    ASSERT_EQ(act["code"], 0) << Json::stringify(act);
    ASSERT_EQ(game.server().player()["attrs"]["association_lv"], 0);
}

}  // namespace GuildWarJourney
