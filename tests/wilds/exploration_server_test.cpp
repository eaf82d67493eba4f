// The exploration as the server plays it: its refusals, guards, wounds, modifier and restarts.

#include <algorithm>

#include "core/clock.h"
#include "core/json.h"
#include "game/command/hero_managers.h"
#include "rules/heroes/hero.h"
#include "support/journey.h"

TEST(ExplorationServer, KeepsWoundsAndGuardsAppliesTheModifierAndRefusesWhatTheRulesForbid) {
    Journey game{Player::veteran};
    ServerProcess& server = game.server();
    // Calls go straight to the server, past the client's own checks, so a refusal seen here is the
    // server's. Code 0 means that the call was carried out.
    const auto code = [&](std::string_view method, const Value& params = Value::object()) {
        return server.call(method, params)["return_code"].integer();
    };
    std::vector<std::string> keys;
    for (const auto& [key, hero] : server.player()["avatars"].members()) {
        if (key.find("A_1") != std::string::npos && hero["lv"].integer() >= 30) keys.push_back(key);
    }
    // The three lookups that follow need three heroes; without this stop they would read past the
    // end of the list.
    ASSERT_GE(keys.size(), 3u);
    const std::vector<std::string> army{keys[0], keys[1], keys[2]};
    const auto aids = [](std::vector<std::string> ids) { return Value::object({{"aids", Value::arrayOf(ids)}}); };

    // Two different refusals: too few heroes, and then three ids that name only two heroes.
    EXPECT_EQ(code("user.exploration_make_army", aids({army[0], army[1]})), 74203);
    EXPECT_EQ(code("user.exploration_make_army", aids({army[0], army[0], army[1]})), 72006);
    EXPECT_EQ(code("user.exploration_opponent", Value::object({{"stage", 1}})), 74201) << "no army yet";
    EXPECT_EQ(code("user.exploration_make_army", aids(army)), 0);
    EXPECT_EQ(code("user.exploration_make_army", aids(army)), 74202) << "one army a run";
    const Value team = Value::array();
    // Each entry names the hero first; its place in the list is the slot, which the later checks
    // by slot rely on.
    for (int slot = 0; slot < 3; ++slot) team.push(Value::array({army[slot], 0, 0.3}));
    const Value fightParams = Value::object({{"team", team}, {"team_num", 0}});
    EXPECT_EQ(code("user.exploration_combat", fightParams), 74206) << "the opponent is looked at first";
    // Nobody has fought yet, so there is no fallen hero to revive.
    EXPECT_EQ(code("user.exploration_relive", Value::object({{"aid", army[0]}})), 74209);

    // The first stage's warden: eight places, hit points at 6 and 7.
    const Value warden = server.call("user.exploration_opponent", Value::object({{"stage", 1}}))["data"];
    EXPECT_TRUE(warden["is_npc"].truthy());
    EXPECT_EQ(warden["army"][0].size(), 8);
    // Place 6 holds the points left and place 7 the maximum; equal figures mean an unhurt guard.
    EXPECT_EQ(warden["army"][0][6], warden["army"][0][7]);
    // The run still stands at stage 1, and a guard further on cannot be looked at ahead of time.
    EXPECT_EQ(code("user.exploration_opponent", Value::object({{"stage", 2}})), 74205);

    const Value fight = server.call("user.exploration_combat", fightParams)["data"];
    ASSERT_EQ(fight["sign"], 1) << "heroes of level 30 beat the first warden";
    // Everybody's attack is 20% higher on the first stage.
    const Value entry = server.player()["exploration"]["army"][army[0]];
    // Built from the army's own entry and without the stage's modifier, to give the attack that
    // the fight should have started from. The product is cut to a whole number, as in 101 * 1.2 =
    // 121.2, which gives 121.
    Hero plain(heroTables(), army[0], entry);
    plain.initFightAttr();
    EXPECT_EQ(fight["orgin_team_a"][0]["ap"].integer(), static_cast<int>(plain.ap * 1.2));
    for (int slot = 0; slot < 3; ++slot) {
        const Value kept = server.player()["exploration"]["army"][army[slot]];
        // A last blow may take a hero below zero in the fight's figures; the record keeps 0 then.
        EXPECT_EQ(kept["current_hp"], std::max(0, fight["server_team_a"][slot]["hp"].integer())) << slot;
        EXPECT_EQ(fight["army"][army[slot]]["current_hp"], kept["current_hp"]);
    }
    EXPECT_EQ(fight["combat_army"], Value::arrayOf(army));
    EXPECT_EQ(code("user.exploration_combat", fightParams), 74205) << "the stage is won";

    // The second stage is guarded by a person of the zone: fifteen places, hit points at 13 and 14.
    EXPECT_EQ(code("user.exploration_get_reward"), 0);
    const Value person = server.call("user.exploration_opponent", Value::object({{"stage", 2}}))["data"];
    EXPECT_FALSE(person["is_npc"].truthy());
    EXPECT_EQ(person["army"][0].size(), 15);
    EXPECT_GT(person["army"][0][14].integer(), 0);
    EXPECT_EQ(person["army"][0][13], person["army"][0][14]);
    double armyPower = 0;
    for (const std::string& key : army) {
        // The power is summed over the army's entries in the run, not over the player's hero list.
        Hero hero(heroTables(), key, server.player()["exploration"]["army"][key]);
        hero.initFightAttr();
        armyPower += hero.getPower(true);
    }
    EXPECT_LT(person["power"].number(), armyPower) << "the second stage's guard is a match for the army";

    // Restarts run out for the day and keep the army, wounds and all; the next day's army is picked anew.
    const std::string wounded = Json::stringify(server.player()["exploration"]["army"]);
    // The count is read once, before the first restart: it is the number left and goes down with
    // each call. When it is used up, one more call must be refused.
    for (int left = server.player()["records"]["exploration_times"]["refresh_count"].integer(); left > 0; --left)
        EXPECT_EQ(code("user.exploration_refresh"), 0);
    EXPECT_EQ(code("user.exploration_refresh"), 74207);
    EXPECT_EQ(Json::stringify(server.player()["exploration"]["army"]), wounded);
    EXPECT_EQ(server.player()["exploration"]["stage"], 1);
    server.advanceClock(Clock::kDayMs);
    EXPECT_EQ(code("user.exploration_refresh"), 0) << "the day's restarts are back";
    // The same call kept the army a few lines above; what differs is the new day. With the army
    // gone, make_army is accepted again instead of answering 74202.
    EXPECT_TRUE(server.player()["exploration"]["army"].empty());
    EXPECT_EQ(code("user.exploration_make_army", aids(army)), 0);
}
