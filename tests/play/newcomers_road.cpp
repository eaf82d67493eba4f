#include "play/newcomers_road.h"

#include <algorithm>
#include <ranges>
#include <span>

#include "core/clock.h"
#include "core/strings.h"
#include "net/operations.h"
#include "rules/campaign.h"
#include "rules/energy.h"
#include "rules/heroes/hero.h"
#include "rules/levels.h"
#include "rules/player_record.h"
#include "rules/tasks.h"
#include "rules/teams.h"

using namespace SendServiceAMFFun;

namespace {

constexpr int kOpenGuild = 2;
/// About half an hour of fights at a sitting.
constexpr int kMostFightsASitting = 25;
constexpr int kHeroBagFull = 72201;
constexpr int kNoTriesLeft = 72306;
/// A hero of fewer stars is food for the team.
constexpr int kFoodBelowStars = 3;
/// The share of the lane's depth at which each hero stands.
constexpr double kDepth = 0.3;
constexpr std::size_t kMostEatenAtOnce = 5;
constexpr std::size_t kMostSoldAtOnce = 10;
/// The free places in the bag that a sitting leaves for the next one's drops and draws.
constexpr int kRoomKept = 15;

std::vector<std::string> heroKeys(const Value& record) {
    std::vector<std::string> keys = record[PlayerRecord::avatars].keys();
    std::erase_if(keys, [](const std::string& key) { return !key.starts_with("A_"); });
    return keys;
}

}  // namespace

Newcomer::Newcomer(ServerProcess& server)
    : mServer(server), mTables(std::make_shared<const HeroTables>(server.tables())) {}

Value Newcomer::call(std::string_view method, const Value& params) {
    return mServer.call(method, params);
}

double Newcomer::teamPower() const {
    const Value player = record();
    double power = 0;
    for (const Value& key : player[PlayerRecord::team][0].elements()) {
        if (key.truthy()) power += Hero::ofPlayer(mTables, player, key.text()).getPower(power == 0);
    }
    return power;
}

int Newcomer::ask(std::string_view method, const Value& params) {
    return call(method, params)["return_code"].integer();
}

void Newcomer::sit(const std::function<void()>& looked) {
    mLostThisSitting.clear();
    takeGifts();
    claimTasks();
    drawHeroes();
    raiseHeroes();
    lineUp();
    joinAGuild();
    looked();
    fight(looked);
    claimTasks();
}

void Newcomer::takeGifts() {
    ask(send_user_check_in.method);
    ask(send_user_sign_in.method);
    ask(send_user_sign_reward.method);
    const int gifts = mTables->table("everyday_gift").size();
    for (int row = 0; row < gifts; ++row) {
        ask(send_user_everyday_gift.method, Value::object({{"type", concat(Rules::kEverydayRow, row)}, {"gnum", row}}));
    }
    // The chests of the chapters' stars.
    for (const std::string& chapter : mTables->table("battle_main").keys()) {
        ask(send_user_get_pass_battle_gift.method, Value::object({{"bid", chapter}, {"diff", 0}}));
    }
    // The gifts that wait in the mail.
    for (const std::string& key : call(send_user_get_msg.method)["data"]["gifts"].keys()) {
        ask(send_user_get_gift_msg.method, Value::object({{"gk", key}}));
    }
}

void Newcomer::claimTasks() {
    const Value tasks = record()[PlayerRecord::task];
    for (const std::string& type : tasks.keys()) {
        for (int tier = tasks[type].integer(); tier < 20; ++tier) {
            if (ask(send_user_task_done.method, Value::object({{"task_key", type}, {"task_code", tier}})) != 0) break;
        }
    }
}

void Newcomer::drawHeroes() {
    const auto draw = [&](const char* type, bool free) {
        const Value player = record();
        return ask(send_user_wager_avatar.method, Value::object({{"wager_type", type},
                                                                 {"times", 1},
                                                                 {"avatar_len", player[PlayerRecord::avatars].size()},
                                                                 {"free", free ? 1 : 0}}));
    };
    draw("coin", true);
    draw("score", true);
    // Gems that nothing else asks for go on the draw that brings the best heroes.
    const double price = mTables->draws().coinPrice();
    while (record()[PlayerRecord::coin].number() >= price && draw("coin", false) == 0) {
    }
    // Friendship points buy nothing else.
    for (int draws = 0; draws < 20 && draw("score", false) == 0; ++draws) {
    }
}

void Newcomer::raiseHeroes() {
    const Value team = record()[PlayerRecord::team][0];
    std::vector<std::string> food;
    {
        const Value player = record();
        for (const std::string& key : heroKeys(player)) {
            if (Hero::ofPlayer(mTables, player, key).getStar() < kFoodBelowStars && team.indexOf(key) < 0) {
                food.push_back(key);
            }
        }
    }
    for (const Value& member : team.elements()) {
        if (food.empty() || !member) continue;
        const Value player = record();
        std::vector<std::string> meal;
        double gold = 0;
        while (!food.empty() && meal.size() < kMostEatenAtOnce) {
            const int offer = Hero::ofPlayer(mTables, player, food.back()).getOfferExp();
            if (gold + offer > player[PlayerRecord::gold].number()) break;
            gold += offer;
            meal.push_back(food.back());
            food.pop_back();
        }
        if (meal.empty()) break;
        ask(send_user_swallow_avatar.method,
            Value::object({{"aid", member}, {"aids", Value::arrayOf(meal)}, {"gold", gold}}));
    }
    makeRoom();
}

/// Sells the weakest heroes outside the teams while the bag is nearly full, as the game asks before every draw.
void Newcomer::makeRoom() {
    const Value player = record();
    const int room = player[PlayerRecord::attrs][PlayerRecord::avatar_len].integer();
    std::vector<std::pair<double, std::string>> spare;
    for (const std::string& key : heroKeys(player)) {
        bool inATeam = false;
        for (const Value& team : player[PlayerRecord::team].elements()) inATeam = inATeam || team.indexOf(key) >= 0;
        if (!inATeam) spare.emplace_back(Hero::ofPlayer(mTables, player, key).getPower(), key);
    }
    std::ranges::sort(spare);
    std::vector<std::string> sold;
    for (int left = player[PlayerRecord::avatars].size(); left > room - kRoomKept && sold.size() < spare.size();
         --left) {
        sold.push_back(spare[sold.size()].second);
    }
    for (std::size_t from = 0; from < sold.size(); from += kMostSoldAtOnce) {
        const auto batch = std::span(sold).subspan(from, std::min(kMostSoldAtOnce, sold.size() - from));
        ask(send_user_sell_avatar.method, Value::object({{"aids", Value::arrayOf(batch)}}));
    }
}

void Newcomer::lineUp() {
    const Value player = record();
    const int room =
        Rules::leadership(*mTables, player[PlayerRecord::lv].integer(), player[PlayerRecord::vip_lv].integer());
    std::vector<std::pair<double, std::string>> byPower;
    for (const std::string& key : heroKeys(player)) {
        byPower.emplace_back(Hero::ofPlayer(mTables, player, key).getPower(), key);
    }
    std::ranges::sort(byPower, std::greater{});
    const Value team = Value::array();
    int used = 0;
    for (const auto& [power, key] : byPower) {
        const int cost = Hero::ofPlayer(mTables, player, key).getLeadership();
        const int slot = team.size();
        if (slot >= Rules::kTeamSlots || used + cost > room) continue;
        if (player[PlayerRecord::lv].integer() < Rules::teamSlotUnlockLevel(*mTables, slot)) break;
        team.push(key);
        used += cost;
    }
    while (team.size() < Rules::kTeamSlots) team.push("");
    const Value teams = player[PlayerRecord::team].clone();
    teams.set(0, team);
    ask(send_user_fix_team.method,
        Value::object({{"team", teams}, {"team_num", 0}, {"dn", player[PlayerRecord::attrs][PlayerRecord::dn]}}));
}

void Newcomer::lookAtTheGuild() {
    if (!record()[PlayerRecord::attrs][PlayerRecord::association_id].truthy()) return;
    const Value guild = call(send_user_associatione_is.method)["data"];
    mGuildLevel = guild["association_info"]["level"].integerOr(0);
}

void Newcomer::joinAGuild() {
    const Value player = record();
    const Value settings = mTables->table("association_simple");
    if (player[PlayerRecord::attrs][PlayerRecord::association_id].truthy()) return lookAtTheGuild();
    if (player[PlayerRecord::lv].integer() < settings["the_guild_info"]["user_level_limit"].integer()) return;
    // The strongest guild that takes him at once.
    Value chosen;
    for (const Value& guild : call(send_user_get_association_list.method)["data"]["info"].elements()) {
        if (guild["join_type"].integer() != kOpenGuild) continue;
        if (guild["join_level_limit"].integer() > player[PlayerRecord::lv].integer()) continue;
        if (!chosen || guild["level"].integer() > chosen["level"].integer()) chosen = guild;
    }
    if (chosen) ask(send_user_apply_member.method, Value::object({{"id", chosen["id"]}}));
    lookAtTheGuild();
}

Newcomer::Outcome Newcomer::fightStage(const std::string& id) {
    const Value player = record();
    const Value stage = mTables->table("combat_main")[id];
    const int lanes = stage["line"][0].integer();
    const Value team = Value::array();
    for (const Value& key : player[PlayerRecord::team][0].elements()) {
        team.push(key.truthy() ? Value::array({key, team.size() % lanes, kDepth}) : Value(""));
    }
    const Value reply = call(send_user_pk_combat_main.method,
                             Value::object({{"cid", id}, {"diff", 0}, {"team", team}, {"team_num", 0}}));
    if (const int code = reply["return_code"].integer(); code != 0) {
        mRefusal = concat(id, " refused with ", code);
        mRefusedWith = code;
        return Outcome::refused;
    }
    return reply["data"]["combat_star"].integer() > 0 ? Outcome::won : Outcome::lost;
}

void Newcomer::fight(const std::function<void()>& looked) {
    const Value stages = mTables->table("combat_main");
    const Value chapters = mTables->table("battle_main");
    for (int fights = 0; fights < kMostFightsASitting; ++fights) {
        const Value player = record();
        const std::string next = player["cid"].text();
        const int level = player[PlayerRecord::lv].integer();
        const bool nextIsOpen = stages.has(next) && next != mLostThisSitting &&
                                chapters[Rules::battleOfCombat(next)]["ulv"].integer() <= level;
        if (!nextIsOpen && mSafe < 0) return;
        const std::string stage = nextIsOpen ? next : mWon[mSafe];
        const int energy = Rules::campaignEnergy(*mTables, player, mNowMs / Clock::kSecondMs).energy;
        if (energy < stages[stage]["energy"].integer()) return;
        Outcome outcome = fightStage(stage);
        if (outcome == Outcome::refused && mRefusedWith == kHeroBagFull) {
            makeRoom();
            outcome = fightStage(stage);
        }
        if (outcome == Outcome::refused && mRefusedWith == kNoTriesLeft && stage != next) {
            --mSafe;
            continue;
        }
        if (outcome == Outcome::refused) return;
        looked();
        if (outcome == Outcome::won && stage == next) {
            mWon.push_back(stage);
            mSafe = static_cast<int>(mWon.size()) - 1;
        } else if (outcome == Outcome::lost) {
            ++mDefeats;
            mHardest = stage;
            // A stage that he lost once more is left for stronger days; he goes back to an easier one.
            if (stage == next)
                mLostThisSitting = stage;
            else
                --mSafe;
        }
    }
}
