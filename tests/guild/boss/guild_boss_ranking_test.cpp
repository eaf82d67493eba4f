/*
 * Checks the guild boss ranking in two ways: with the server's own reply, whose order, ranks and
 * membership are verified before the panel shows it, and with hand-made replies for cases the
 * server would not readily give. The panel is opened with the reply as its argument, so what it
 * shows can be compared with known values.
 */
#include "bosses/boss_journey.h"
#include "platform/controls/list.h"

using namespace BossJourney;

TEST(GuildBossRanking, ShowsTheMembersByDamageWithTheOwnPlaceAndTheGuildsKills) {
    Journey game{Player::veteran,
                 looked({.record = Value::object({{"attrs", Value::object({{"association_id", 1}})}})})};
    const Value reply = game.server().call("user.get_association_boss_ranks");
    const Value ranks = reply["data"]["ranks"];
    // At least four rows are needed, as the fourth is the first without a medal.
    ASSERT_GT(ranks.size(), 3);
    for (int i = 1; i < ranks.size(); ++i) {
        EXPECT_GE(ranks[i - 1]["attack_hp"].number(), ranks[i]["attack_hp"].number());
        // Ranks count from 1 while the index counts from 0, so ranks[1] must say 2.
        EXPECT_EQ(ranks[i]["rank"], i + 1);
    }
    // The damage made up before anyone fought here is that of the guild's own people.
    for (const Value& rank : ranks.elements()) {
        EXPECT_EQ(game.server().player(rank["uid"].text())["attrs"]["association_id"], 1) << rank["name"].text();
    }
    game.open("panel_boss_hert_rank", reply);
    game.wait(1);
    shot(game, "guild_ranking");
    EXPECT_THAT(game.textOf("killCount"), testing::HasSubstr(reply["data"]["kill_num"].text()));
    // The player has not fought the guild boss yet, and stands last.
    EXPECT_THAT(game.textOf("ownPlace"), testing::HasSubstr(ranks[ranks.size() - 1]["rank"].text()));
    EXPECT_TRUE(game.shows("guildRank1/medal"));
    EXPECT_TRUE(game.shows("guildRank3/medal"));
    // Brought into view first, so that the medal is not missing merely because the row is out of
    // sight.
    game.scrollTo("guildRank4");
    EXPECT_FALSE(game.shows("guildRank4/medal"));
}

TEST(GuildBossRanking, AnEmptyRankingSaysSoAloneAndAPlayerOutsideItSeesTheKillsAlone) {
    Journey game{Player::veteran};
    EXPECT_EQ(game.server().call("user.get_association_boss_ranks")["data"]["res_code"], -1) << "no guild";
    game.open("panel_boss_hert_rank",
              Value::object({{"data", Value::object({{"ranks", Value::array()}, {"kill_num", 4}})}}));
    game.wait(1);
    EXPECT_TRUE(game.shows("nobody"));
    EXPECT_FALSE(game.shows("killCount"));
    game.closeTopScreen();

    // This uid is not the player's, so the panel has no own place to show. Rank 7 in the only row
    // tells rank and position apart.
    const Value stranger = Value::object(
        {{"uid", "12345678"}, {"rank", 7}, {"name", "Ana"}, {"lv", 30}, {"vip_lv", 0}, {"attack_hp", 900}});
    game.open("panel_boss_hert_rank",
              Value::object({{"data", Value::object({{"ranks", Value::array({stranger})}, {"kill_num", 4}})}}));
    game.wait(1);
    EXPECT_FALSE(game.shows("ownPlace"));
    EXPECT_THAT(game.textOf("killCount"), testing::HasSubstr("4"));
    EXPECT_THAT(game.textOf("guildRank7/place"), testing::HasSubstr("7")) << "the row's rank, not its position";
    EXPECT_FALSE(game.shows("guildRank7/medal"));
}

TEST(GuildBossRanking, InEnglishTheKillsReadRightForOneKill) {
    Journey game{Player::veteran, {.english = true}};
    const Value stranger = Value::object(
        {{"uid", "12345678"}, {"rank", 1}, {"name", "Ana"}, {"lv", 30}, {"vip_lv", 0}, {"attack_hp", 900}});
    game.open("panel_boss_hert_rank",
              Value::object({{"data", Value::object({{"ranks", Value::array({stranger})}, {"kill_num", 1}})}}));
    game.wait(1);
    // The wording puts the number last, so it reads the same for one kill as for many.
    EXPECT_EQ(game.textOf("killCount"), "Bosses the guild has slain: 1");
}
