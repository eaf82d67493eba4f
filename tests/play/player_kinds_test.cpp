// The players that walks begin as hold, in the world as it stands, what their kind promises.

#include <algorithm>
#include <set>

#include "core/clock.h"
#include "core/json.h"
#include "drive/player_kinds.h"
#include "game/ui/router.h"
#include "net/request_layer.h"
#include "support/journey.h"

namespace {

Driver::Options optionsOf(const std::string& kind) {
    return {.english = true, .prepare = playerKinds().at(kind).prepare};
}

/// Whether the hero is of the kind and the stars that the transformation takes, and at its level cap.
bool transformable(const Value& tables, const std::string& key, const Value& hero) {
    constexpr int kLevelCap = 4, kFewestStars = 2;
    const std::string id = key.substr(0, key.find('|'));
    const int stars = id.back() - '0';
    return id.starts_with("A_1") && stars >= tables["ploy_system_simple"]["morph"]["attr"][kFewestStars].integer() &&
           hero["lv"] == tables["avatar"][id]["tl"][kLevelCap];
}

}  // namespace

TEST(
    PlayerKinds,
    AVeteranOfSomeDaysMayTransformAndRaiseStarsAndHasRequestsATournamentEntryAPeakDefenceAndAttackARouletteChestAndWelfareTickets) {
    Journey game{Player::veteran, optionsOf("veteran")};
    const Value record = game.server().player();
    const Value tables = game.server().tables();
    std::vector<std::string> fed;
    for (const auto& [key, hero] : record["avatars"].members()) {
        if (transformable(tables, key, hero)) fed.push_back(key);
    }
    EXPECT_EQ(fed.size(), 2u) << testing::PrintToString(fed);
    EXPECT_EQ(record["apply_num"], 3);
    EXPECT_EQ(game.server().call("user.my_extreme")["data"]["is_signup"], true);
    EXPECT_GT(game.server().call("user.get_cross_server_rank_list")["data"]["my_rank"].integer(), 0);
    EXPECT_EQ(record["attrs"]["defensive_squad"].size(), 3);
    // He attacked with those squads before, and the set-up of the next attack offers them to keep.
    const Value rival = game.server().call("user.get_cross_server_rank_list")["data"]["rank_list"][0];
    const Value place = Value::object({{"uid", rival[2]}, {"zone", rival[1]}, {"rank", rival[0]}});
    const Value offered = game.server().call("user.get_cross_server_pvp_info", place)["data"]["my_attack_squad"];
    EXPECT_EQ(Json::stringify(offered), Json::stringify(record["attrs"]["defensive_squad"]));
    EXPECT_EQ(record["attrs"]["roulette"]["fixed_count"], 10);
    game.tap("center_social");
    EXPECT_TRUE(game.shows("btn_name_add"));
    // The chance that his last fight gave him is open, and the hero is among those offered.
    game.open("center_activity");
    game.tap("tab_morph");
    game.tap("morphSlot");
    EXPECT_TRUE(game.shows("morph_" + fed.front()));
    // One of the two has been through its phases, and the materials of his bag raise its stars.
    const auto risen =
        std::ranges::find_if(fed, [&](const std::string& key) { return record["avatars"][key]["phase"].truthy(); });
    ASSERT_NE(risen, fed.end());
    const Value materials = Value::array();
    std::set<std::string> used;
    for (const Value& needed : tables["avatar"][risen->substr(0, risen->find('|'))]["tl"][8].elements()) {
        for (const std::string& key : record["avatars"].keys()) {
            if (key.starts_with(needed.text() + '|') && used.insert(key).second) {
                materials.push(key);
                break;
            }
        }
    }
    const Value rise = Value::object({{"aid", Value(*risen)}, {"aids", materials}});
    EXPECT_EQ(game.server().call("user.star_up", rise)["return_code"], 0) << materials;
    // The chest of the roulette's first milestone waits for him.
    EXPECT_EQ(game.server().call("user.roulette_lottery", Value::object({{"level", "10"}}))["return_code"], 0);
    // Ten tickets of the welfare's first colour wait for its draw.
    int tickets = 0;
    for (const Value& held : game.server().call("user.welfare_reward_info")["data"]["info"][0].elements())
        tickets += held.integer();
    EXPECT_EQ(tickets, 10);
}

TEST(PlayerKinds, ALeaderHeadsAGuildThatTheWarTakesOnTheDayOfItsSignUpWithTwoSkillsOfItsResearchOpen) {
    constexpr int kFirstRound = 1, kGuildSignUp = 1;
    Journey game{Player::veteran, optionsOf("leader")};
    // The war's first round is signing up guilds, and his has not signed up yet.
    const Value war = game.server().call("user.show_war_data")["data"];
    EXPECT_EQ(war["time"]["lun"], kFirstRound);
    EXPECT_EQ(war["time"]["jie"], kGuildSignUp);
    EXPECT_EQ(war["report"]["association_join"], 0);
    EXPECT_FALSE(war.has("no_play"));
    // The device's clock is the server's, days on.
    EXPECT_NEAR(Clock::wallMs(), game.server().clockMs(), Clock::kMinuteMs);
    // What he is told at his first look at the guild.
    game.tap("center_guild");
    EXPECT_TRUE(game.shows("You are now the guild's leader.")) << game.tree();
    EXPECT_EQ(game.server().player()["attrs"]["association_lv"], 0);
    const Value guild = game.server().call("user.association_is")["data"];
    EXPECT_GE(guild["association_info"]["level"].integer(),
              game.server().tables()["association_simple"]["the_guild_pvp"]["need_guild_lv"].integer());
    // Two skills of the research at least are open, and he has learned none: the first is his to study.
    const Value open = guild["association_info"]["guild_graduate_skill_list"];
    ASSERT_GE(open.size(), 2) << open;
    EXPECT_EQ(game.server().player()["attrs"]["guild_graduate_skill"].size(), 0);
    const Value studied =
        game.server().call("user.guild_graduate_skill_up", Value::object({{"skill_id", open[0]}}))["data"];
    EXPECT_EQ(studied["user_data"]["guild_graduate_skill"][open[0].text()], 1) << studied;
}

TEST(PlayerKinds, AScholarHasLearnedAllTheSkillsThatHeMayAndMayTakeUpAnotherOpenOneInThePlaceOfOne) {
    Driver::Options tall = optionsOf("scholar");
    tall.height = 1136;
    Journey game{Player::veteran, tall};
    const Value guild = game.server().call("user.association_is")["data"]["association_info"];
    const Value research = game.server().tables()["association_simple"]["guild_graduate"];
    const Value open = guild["guild_graduate_skill_list"];
    const Value learned = game.server().player()["attrs"]["guild_graduate_skill"];
    ASSERT_GE(learned.size(), 1) << learned;
    // As many are open as the guild's level allows, and more than one of them is his to take up.
    EXPECT_EQ(open.size(), research["guild_use_skill_count"][guild["level"].integer()]) << open;
    ASSERT_GE(open.size(), learned.size() + 2) << open;
    EXPECT_EQ(game.player()["attrs"]["guild_graduate_skill"], learned) << "the client starts with what he learned";
    const Value other = open[open.size() - 1];
    EXPECT_FALSE(learned.has(other.text()));
    // On the tall stage a tap on the research's grid as a whole lands on the middle column's first level, an open
    // skill that he has not learned.
    game.tap("center_guild");
    game.tap("tab4");
    game.tap("research_list");
    EXPECT_EQ(game.popUp(), "panel_guild_skill_replace") << game.tree();
    // He may learn no more: the open one that he has not learned takes the place of one that he has.
    const Value study = Value::object({{"skill_id", other}});
    EXPECT_NE(game.server().call("user.guild_graduate_skill_up", study)["data"]["res_code"], 1);
    const Value replaced =
        game.server().call("user.guild_graduate_skill_change",
                           Value::object({{"skill_id_1", open[0]}, {"skill_id_2", other}, {"type", 0}}))["data"];
    const Value now = replaced["user_data"]["guild_graduate_skill"];
    EXPECT_EQ(now[other.text()], 1) << replaced;
    EXPECT_FALSE(now.has(open[0].text())) << replaced;
}

TEST(PlayerKinds, AnExplorerFindsHisArmyOnTheRunsMapWithAGiftToOpenAndAHeroToRevive) {
    Journey game{Player::veteran, optionsOf("explorer")};
    const Value run = game.server().call("user.exploration_start")["data"];
    const Value army = run["army"];
    EXPECT_GE(army.size(), 3);
    EXPECT_EQ(run["stage"], 1);
    EXPECT_EQ(run["current_stage_finish"], 1) << "the first stage is won and its gift not opened";
    std::vector<std::string> fallen;
    for (const auto& [key, hero] : army.members()) {
        if (hero["current_hp"].number() <= 0) fallen.push_back(key);
    }
    ASSERT_EQ(fallen.size(), 1u);

    game.open("panel_maze");
    game.tap("tab_exploration");
    game.tap("mbtn_in");
    EXPECT_EQ(game.popUp(), "exploration_select_game") << game.tree();
    // Both are his to take.
    EXPECT_EQ(game.server().call("user.exploration_relive", Value::object({{"aid", fallen.front()}}))["return_code"],
              0);
    EXPECT_EQ(game.server().call("user.exploration_get_reward")["return_code"], 0);
}

// A store edition without accounts of the game's own logs in as its store's account: the player who plays there has
// his characters on that account, so that the login screen's own button takes him back to the same character.
TEST(PlayerKinds, OnAStoreEditionTheLoginScreensOwnButtonEntersTheSameVeteran) {
    Journey game{Player::veteran,
                 {.english = true, .device = Device::typical(Device::Platform::android), .edition = "ed03"}};
    const std::string uid = game.account()->uid;
    ASSERT_EQ(SendAndSelect::$uid, uid);
    game.restartClient();
    game.finishLoading();
    game.waitFor("enter");
    if (game.shows("helpPage")) game.tap("helpPage/close");
    game.tap("enter");
    game.waitUntil([] { return router() != nullptr; });
    EXPECT_EQ(SendAndSelect::$uid, uid);
    EXPECT_EQ(game.server().player(uid)["lv"], game.player()["lv"]);
}
