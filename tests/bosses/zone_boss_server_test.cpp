/*
 * Tests the zone boss's rules against a server process, with no game screen. Each test makes a
 * BossServer, which sets the clock inside the evening window and adds one veteran account, then
 * attacks as that account, lets the crowd hit through the control address, and moves the clock to
 * reach waits, offers and the window's end. Replies are judged by their return code and by the
 * boss, attack log, ranks and gifts in their data.
 */
#include <set>
#include <vector>

#include "bosses/boss_journey.h"
#include "core/json.h"
#include "core/numbers.h"
#include "harness/server_process.h"

using namespace BossJourney;

namespace {

constexpr int kBossIsOver = 73301, kNotReady = 73302, kNoReviveYet = 73303, kWrongAttackCount = 73304;
// This is the kind of a gift in the message box, not a return code like those above.
constexpr int kRewardOfPlace = 73310;

struct BossServer {
    BossServer() {
        // The window starts at 20:00 UTC, so the clock stands at 20:00:30 and the boss can be
        // attacked at once.
        server.setClock(eveningWindowMs() + 30000);
        account = server.makeAccount(ServerProcess::Start::veteran);
    }

    Value call(std::string_view method, const Value& params = Value::object()) {
        return server.callAs(account, method, params);
    }
    // The count is the number of attacks that the account has already made: 0 for the first, whose
    // reply then reports 1.
    Value attack(int count) { return call("user.attack_zoneboss", Value::object({{"attack_num", count}})); }
    // Hits in the account's own zone, so that the crowd wears down the same boss. The quote opened
    // at the end of the raw string is closed after the zone.
    Value crowdHit() {
        return Json::parse(
            server.post("/control/act", R"({"act": "attack_zone_boss", "zone": ")" + account.zone + "\"}").body);
    }

    ServerProcess server;
    ServerProcess::Account account;
};

// A reply without a return code reads as 0, the same as success.
int codeOf(const Value& reply) {
    return reply["return_code"].integerOr(0);
}

/// Beside the gifts that a veteran starts with, the rewards of a boss fight's place, by their keys in the box.
std::vector<std::pair<std::string, Value>> rewardsOfPlace(ServerProcess& server,
                                                          const ServerProcess::Account& account) {
    std::vector<std::pair<std::string, Value>> rewards;
    for (const auto& [key, gift] : server.callAs(account, "user.get_msg")["data"]["gift_msg"].members()) {
        if (gift["info_type"] == kRewardOfPlace) rewards.emplace_back(key, gift);
    }
    return rewards;
}

}  // namespace

TEST(ZoneBossServer, AttacksCountWaitAndAreRankedWithReportsOfTheirOwn) {
    BossServer boss;
    const Value first = boss.attack(0)["data"];
    EXPECT_GT(first["attack_hp"].number(), 0);
    EXPECT_EQ(first["attack_log"]["attack_num"], 1);
    EXPECT_TRUE(first["boss"]["end_time"].isNull()) << "no end while the boss lives";
    EXPECT_EQ(first["boss"]["current_hp"].number(), first["boss"]["max_hp"].number() - first["attack_hp"].number());

    // Both this attack and the next fall within the wait, yet they get different codes: the count
    // is judged before the wait, so a repeated request is told apart from an early one.
    EXPECT_EQ(codeOf(boss.attack(0)), kWrongAttackCount) << "an attack sent twice";
    EXPECT_EQ(codeOf(boss.attack(1)), kNotReady) << "within the wait";
    EXPECT_EQ(codeOf(boss.call("user.reborn")), kNoReviveYet) << "the offer opens later";

    for (int i = 0; i < 8; ++i) boss.crowdHit();
    const Value record = boss.call("user.get_zoneboss")["data"];
    std::set<std::string> ids;
    // Starts above any id expected, so that the first report passes. Ids are compared as numbers,
    // since as text "9" would come after "10".
    double newest = 1e18;
    for (const Value& report : record["report_list"].elements()) {
        EXPECT_TRUE(ids.insert(report["data"]["id"].text()).second) << "ids are unique";
        EXPECT_LT(textToNumber(report["data"]["id"].text()), newest) << "newest first";
        newest = textToNumber(report["data"]["id"].text());
    }
    EXPECT_GE(ids.size(), 2);
    const Value ranks = record["rank_list"];
    for (int i = 1; i < ranks.size(); ++i)
        EXPECT_GE(ranks[i - 1]["attack_hp"].number(), ranks[i]["attack_hp"].number());
    EXPECT_TRUE(ranks[0]["team"].size() > 0);
    EXPECT_GT(record["my_rank"].integer(), 0);
}

TEST(ZoneBossServer, RevivesAreSoldOnlyInTheOfferAndTheSuperOneRaisesTheBonus) {
    BossServer boss;
    boss.attack(0);
    boss.server.advanceClock(31000);
    // Read after the attack and just before the revive, so that the difference of 30 is the
    // revive's price alone.
    const double coin = boss.server.player(boss.account.uid)["coin"].number();
    const Value revived = boss.call("user.super_reborn")["data"];
    EXPECT_EQ(revived["coin"].number(), coin - 30);
    EXPECT_EQ(revived["attack_log"]["enhance"], 29);
    // The revive moves the next attack to the present moment, which is why the attack below goes
    // through without another change of the clock.
    EXPECT_EQ(revived["attack_log"]["next_attack_time"].number(), boss.server.clockMs());
    EXPECT_EQ(codeOf(boss.attack(1)), 0);

    // A revive confirmed just after the wait ran out lets the attack go at no cost.
    boss.server.advanceClock(41000);
    const Value late = boss.call("user.reborn");
    EXPECT_EQ(codeOf(late), 0);
    // The same balance as after the first revive: with 1000 coins at the start, both replies say
    // 970.
    EXPECT_EQ(late["data"]["coin"].number(), coin - 30);
    EXPECT_EQ(codeOf(boss.attack(2)), 0);
}

TEST(ZoneBossServer, ABossThatEscapesEndsAtItsWindowAndRewardsNobody) {
    BossServer boss;
    boss.attack(0);
    // Ten minutes after the window's end. The boss's end must still read 20:30, when the window
    // closed, and not 20:40, when somebody first asked.
    boss.server.setClock(eveningWindowMs() + 40 * Clock::kMinuteMs);
    const Value record = boss.call("user.get_zoneboss")["data"];
    EXPECT_TRUE(record["boss"]["is_end"].truthy());
    EXPECT_TRUE(record["is_end"].truthy());
    EXPECT_EQ(record["boss"]["end_time"].number(), eveningWindowMs() + 30 * Clock::kMinuteMs);
    EXPECT_FALSE(record["boss"]["kill_log"].isObject()) << "nobody made the last hit";
    // The count of 1 is the right one here, so the refusal can come only from the boss being over.
    EXPECT_EQ(codeOf(boss.attack(1)), kBossIsOver);
    EXPECT_TRUE(rewardsOfPlace(boss.server, boss.account).empty()) << "first place, but the boss got away";
}

TEST(ZoneBossServer, ABossThatFallsMailsTheFirstTenTheRewardsOfTheirPlacesToClaimOnce) {
    BossServer boss;
    std::vector<ServerProcess::Account> attackers{boss.account};
    while (attackers.size() < 11) attackers.push_back(boss.server.makeAccount(ServerProcess::Start::veteran));
    // Each account keeps its own count, so every first attack is sent with 0. With eleven accounts
    // on the list, at least one stands below the tenth place.
    for (const auto& attacker : attackers) {
        const Value hit = boss.server.callAs(attacker, "user.attack_zoneboss", Value::object({{"attack_num", 0}}));
        ASSERT_EQ(codeOf(hit), 0) << hit;
    }
    // The state is asked before each hit, so the crowd stops once the boss is over. Should 400
    // hits not be enough, the assertion on the last hit's log fails below.
    for (int tries = 0; tries < 400 && !boss.call("user.get_zoneboss")["data"]["is_end"].truthy(); ++tries)
        boss.crowdHit();
    const Value record = boss.call("user.get_zoneboss")["data"];
    ASSERT_TRUE(record["boss"]["kill_log"].isObject()) << "the crowd brought it down";

    const ServerProcess::Account* claimer = nullptr;
    for (const auto& attacker : attackers) {
        // Places count from 1, and 0 means not found yet, which also ends the search at the first
        // match.
        int place = 0;
        for (int i = 0; i < record["rank_list"].size() && !place; ++i)
            if (record["rank_list"][i]["uid"].text() == attacker.uid) place = i + 1;
        ASSERT_GT(place, 0);
        const auto rewards = rewardsOfPlace(boss.server, attacker);
        if (place > 10) {
            EXPECT_TRUE(rewards.empty()) << "place " << place;
            continue;
        }
        ASSERT_EQ(rewards.size(), 1u) << "place " << place;
        EXPECT_EQ(rewards[0].second["info_data"], Value::array({place}));
        // The first place gets 50, the second and third 30, the fourth to tenth 20.
        const int coin = place == 1 ? 50 : place <= 3 ? 30 : 20;
        EXPECT_EQ(rewards[0].second["gift_dict"], Value::object({{"coin", coin}}));
        // Points into the list of attackers, which must not grow from here on.
        if (!claimer) claimer = &attacker;
    }
    ASSERT_TRUE(claimer);

    // A reward is claimed once.
    const auto as = [&](std::string_view method, const Value& params = Value::object()) {
        return boss.server.callAs(*claimer, method, params);
    };
    // Copied, because the list of rewards is gone at the end of the line. The gift therefore shows
    // the state before the claim, and its key is what the claim sends.
    const auto [key, gift] = rewardsOfPlace(boss.server, *claimer).at(0);
    EXPECT_EQ(gift["status"], 0);
    const double coin = boss.server.player(claimer->uid)["coin"].number();
    const double prize = gift["gift_dict"]["coin"].number();
    const Value claimed = as("user.get_gift_msg", Value::object({{"gk", key}}));
    ASSERT_EQ(codeOf(claimed), 0) << claimed;
    EXPECT_EQ(claimed["data"]["coin"].number(), coin + prize);
    // The balance is checked in the reply and again in the server's own record of the player, so a
    // sum that was only reported would not pass.
    EXPECT_EQ(boss.server.player(claimer->uid)["coin"].number(), coin + prize);
    EXPECT_EQ(as("user.get_msg")["data"]["gift_msg"][key]["status"], 1);
    EXPECT_NE(codeOf(as("user.get_gift_msg", Value::object({{"gk", key}}))), 0) << "once only";
}
