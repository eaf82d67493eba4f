/*
 * Plays sittings against the server through call, where ask keeps only the return code. Nearly
 * every step reads the record afresh, works out one request from it and the tables, and sends it,
 * so the server's record is what carries results from step to step. The object itself remembers
 * just what the record is not asked for: the stages won, the one to replay, the losses, the last
 * refusal and the guild's level. comeBackAt has to come before sit, because fight works out the
 * energy for that instant.
 */
#include "play/newcomers_road.h"

#include <algorithm>
#include <ranges>
#include <span>

#include "core/clock.h"
#include "core/strings.h"
#include "net/operations.h"
#include "rules/campaign.h"
#include "rules/energy.h"
#include "rules/equip_piece.h"
#include "rules/equipment.h"
#include "rules/heroes/hero.h"
#include "rules/levels.h"
#include "rules/player_record.h"
#include "rules/tasks.h"
#include "rules/teams.h"

using namespace SendServiceAMFFun;

namespace {

// joinAGuild passes over guilds with another join_type.
constexpr int kOpenGuild = 2;
/// About half an hour of fights at a sitting.
constexpr int kMostFightsASitting = 25;
// After this answer to a fight, the weakest heroes are sold and the same stage is tried once more.
constexpr int kHeroBagFull = 72201;
// After this answer to a replay, fight steps back to the stage won before it.
constexpr int kNoTriesLeft = 72306;
/// Heroes of so many stars are kept; the strongest few of the others too, and the rest is food for the team.
constexpr int kKeptFromStars = 5;
// Heroes outside the first team and under kKeptFromStars stars; with no more than this many,
// nobody is fed.
constexpr int kSpareKept = 10;
constexpr int kMostMealsASitting = 10;
/// The share of the lane's depth at which each hero stands.
constexpr double kDepth = 0.3;
constexpr std::size_t kMostEatenAtOnce = 5;
constexpr std::size_t kMostSoldAtOnce = 10;
/// The free places in the bag that a sitting leaves for the next one's drops and draws.
constexpr int kRoomKept = 15;
constexpr int kMostRisesASitting = 30;

// The record's avatars can hold keys without this prefix; they are never fed, sold or lined up
// here.
std::vector<std::string> heroKeys(const Value& record) {
    std::vector<std::string> keys = record[PlayerRecord::avatars].keys();
    std::erase_if(keys, [](const std::string& key) { return !key.starts_with("A_"); });
    return keys;
}

}  // namespace

// The tables are built once and held by a shared pointer, which is the form that Hero::ofPlayer
// takes them in.
Newcomer::Newcomer(ServerProcess& server)
    : mServer(server), mTables(std::make_shared<const HeroTables>(server.tables())) {}

Value Newcomer::call(std::string_view method, const Value& params) {
    return mServer.call(method, params);
}

// The first argument of getPower is true until the sum leaves zero, so the first hero present is
// counted differently from those after him. Empty places are skipped, which means that this hero
// need not stand in place 0.
double Newcomer::teamPower() const {
    const Value player = record();
    double power = 0;
    for (const Value& key : player[PlayerRecord::team][0].elements()) {
        if (key.truthy()) power += Hero::ofPlayer(mTables, player, key.text()).getPower(power == 0, Hero::kOwn, true);
    }
    return power;
}

int Newcomer::ask(std::string_view method, const Value& params) {
    return call(method, params)["return_code"].integer();
}

// The order matters. Draws come before feeding, so that new heroes can be food, and lineUp follows
// feeding, so that it ranks the heroes by their raised power. dress fills only places that hold a
// hero, and raisePieces sees only pieces already worn. `looked` runs once before the fights, so a
// sitting without energy is still looked at. Tasks are claimed again at the end for what the
// sitting completed. Clearing the lost stage lets him try it anew.
void Newcomer::sit(const std::function<void()>& looked) {
    mLostThisSitting.clear();
    takeGifts();
    claimTasks();
    drawHeroes();
    raiseHeroes();
    lineUp();
    dress();
    raisePieces();
    joinAGuild();
    looked();
    fight(looked);
    claimTasks();
}

// The codes are dropped throughout: a gift that the server refuses does not keep him from asking
// for the next.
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

// Claims each type's tiers in order, starting at the one in the record, until the server refuses
// or tier 19 is done. With 3 in the record he asks for 3, then 4, and a refusal of 4 moves him on
// to the next type.
void Newcomer::claimTasks() {
    const Value tasks = record()[PlayerRecord::task];
    for (const std::string& type : tasks.keys()) {
        for (int tier = tasks[type].integer(); tier < 20; ++tier) {
            if (ask(send_user_task_done.method, Value::object({{"task_key", type}, {"task_code", tier}})) != 0) break;
        }
    }
}

void Newcomer::drawHeroes() {
    // The request states how many heroes he has, and each draw may change that, so the record is
    // read again every time.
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
    // Both conditions are needed: the price stops him when the gems run out, and a refusal, which
    // leaves the gems as they were, would otherwise repeat for ever.
    while (record()[PlayerRecord::coin].number() >= price && draw("coin", false) == 0) {
    }
    // Friendship points buy nothing else.
    for (int draws = 0; draws < 20 && draw("score", false) == 0; ++draws) {
    }
}

/// Feeds what the team can spare to its lowest member, a meal at a time, keeping the strongest spare heroes for the
/// other teams and the squads.
void Newcomer::raiseHeroes() {
    for (int meals = 0; meals < kMostMealsASitting && feedOnce(); ++meals) {
    }
    // Selling waits until the meals are over, so that spare heroes are eaten before they are sold.
    makeRoom();
}

// Serves one meal and tells whether the server accepted it. False also means that there is nothing
// to spare, nobody to feed or too little gold, and it ends the loop in raiseHeroes.
bool Newcomer::feedOnce() {
    {
        const Value player = record();
        const Value team = player[PlayerRecord::team][0];
        std::vector<std::pair<double, std::string>> spare;
        for (const std::string& key : heroKeys(player)) {
            const Hero hero = Hero::ofPlayer(mTables, player, key);
            if (team.indexOf(key) < 0 && hero.getStar() < kKeptFromStars) spare.emplace_back(hero.getPower(), key);
        }
        if (std::ssize(spare) <= kSpareKept) return false;
        // Weakest first, so cutting the tail keeps the ten strongest from being eaten: of 14 spare
        // heroes, the 4 weakest stay on the menu.
        std::ranges::sort(spare);
        spare.resize(spare.size() - kSpareKept);

        std::string hungriest;
        int lowest = 0;
        for (const Value& member : team.elements()) {
            if (!member.truthy()) continue;
            const Hero hero = Hero::ofPlayer(mTables, player, member.text());
            // Members at their highest level cannot be fed. Among equals the earlier place wins,
            // since a later one must be strictly lower.
            if (hero.lv >= hero.getLvMax() || (!hungriest.empty() && hero.lv >= lowest)) continue;
            hungriest = member.text();
            lowest = hero.lv;
        }
        if (hungriest.empty()) return false;
        std::vector<std::string> meal;
        double gold = 0;
        for (const auto& [power, key] : spare) {
            const int offer = Hero::ofPlayer(mTables, player, key).getOfferExp();
            // Each hero eaten costs as much gold as the experience he offers. The first one that
            // is too dear ends the meal, even if a stronger one would cost less.
            if (meal.size() == kMostEatenAtOnce || gold + offer > player[PlayerRecord::gold].number()) break;
            gold += offer;
            meal.push_back(key);
        }
        if (meal.empty()) return false;
        return ask(send_user_swallow_avatar.method,
                   Value::object({{"aid", hungriest}, {"aids", Value::arrayOf(meal)}, {"gold", gold}})) == 0;
    }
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
    // Counts down as if each sale had gone through. With 100 places and 92 heroes it picks 7,
    // which leaves 85; if only 4 are outside the teams, it picks those 4 and stops.
    for (int left = player[PlayerRecord::avatars].size(); left > room - kRoomKept && sold.size() < spare.size();
         --left) {
        sold.push_back(spare[sold.size()].second);
    }
    // Sends the sales in batches: 23 heroes go as 10, 10 and 3.
    for (std::size_t from = 0; from < sold.size(); from += kMostSoldAtOnce) {
        const auto batch = std::span(sold).subspan(from, std::min(kMostSoldAtOnce, sold.size() - from));
        ask(send_user_sell_avatar.method, Value::object({{"aids", Value::arrayOf(batch)}}));
    }
}

/// Fills the team's empty equipment slots that his level opens with pieces from the bag, the most stars first.
void Newcomer::dress() {
    const Value player = record();
    // A copy is edited, since the request carries the whole table of worn pieces and not just the
    // new ones.
    const Value worn = player[PlayerRecord::as_equips].clone();
    const Value pieces = player[PlayerRecord::my_equips];
    std::vector<std::pair<int, std::string>> spare;
    for (const auto& [key, piece] : pieces.members()) {
        bool isWorn = false;
        // Pieces worn at any place are left out, including those at places beyond the first
        // team's.
        for (const Value& place : worn.elements()) isWorn = isWorn || place.indexOf(key) >= 0;
        if (!isWorn) spare.emplace_back(Rules::EquipPiece(*mTables, piece).getStar(), key);
    }
    std::ranges::sort(spare, std::greater{});
    const Value shownFrom = mTables->simple("equip_show");
    bool changed = false;
    for (int place = 0; place < Rules::kTeamSlots; ++place) {
        if (!player[PlayerRecord::team][0][place].truthy()) continue;
        // Shares its contents with `worn`: what is set in `slots` below is what the request sends.
        const Value slots = worn.ensureArray(place);
        for (int slot = 0; slot < Rules::kEquipSlots; ++slot) {
            if (slots[slot].truthy() || player[PlayerRecord::lv].integer() < shownFrom[slot].integer()) continue;
            // The pieces are sorted by stars, so the first one of the slot's kind is also the
            // best.
            const auto fits = std::ranges::find_if(spare, [&](const auto& entry) {
                return contains(pieces[entry.second]["eid"].text(), Rules::equipKindOfSlot(slot));
            });
            if (fits == spare.end()) continue;
            while (slots.size() <= slot) slots.push(nullptr);
            slots.set(slot, fits->second);
            // Taken off the list, or the same piece would be put into a second slot as well.
            spare.erase(fits);
            changed = true;
        }
    }
    if (changed) ask(send_user_equip_dress.method, Value::object({{"data", worn}}));
}

/// Gold that nothing else asks for goes on raising the pieces that the team wears, the cheapest rise first.
void Newcomer::raisePieces() {
    // Every rise changes the gold, the piece's level and its next price, so each round reads the
    // record and picks anew.
    for (int rises = 0; rises < kMostRisesASitting; ++rises) {
        const Value player = record();
        const int cap = Rules::equipLevelCap(*mTables, player);
        std::string cheapest;
        int price = 0;
        int level = 0;
        for (const Value& place : player[PlayerRecord::as_equips].elements()) {
            for (const Value& key : place.elements()) {
                if (!key.truthy()) continue;
                const Rules::EquipPiece piece(*mTables, player[PlayerRecord::my_equips][key.text()]);
                if (piece.lv >= cap || (!cheapest.empty() && piece.getRiseGold() >= price)) continue;
                cheapest = key.text();
                price = piece.getRiseGold();
                level = piece.lv;
            }
        }
        // If the cheapest rise is too dear, so are all the others. An empty key means that no worn
        // piece is below the cap.
        if (cheapest.empty() || price > player[PlayerRecord::gold].number()) return;
        // The level sent is the one the piece has now, before the rise.
        if (ask(send_user_equip_rise.method, Value::object({{"eqid", cheapest}, {"lv", level}})) != 0) return;
    }
}

// Fills the first team greedily by power, within the leadership that his level and VIP level
// allow. It may replace the whole team, so dress has to run after it.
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
        // Skips rather than stops, so a weaker but cheaper hero can still use what is left: with
        // room for 20 and costs of 12, 10 and 6, the first and third are taken, 18 in all.
        if (slot >= Rules::kTeamSlots || used + cost > room) continue;
        // The slot stays the same for every later hero, so once it is locked nobody else can be
        // placed.
        if (player[PlayerRecord::lv].integer() < Rules::teamSlotUnlockLevel(*mTables, slot)) break;
        team.push(key);
        used += cost;
    }
    while (team.size() < Rules::kTeamSlots) team.push("");
    // The request carries all the teams; the others go back as they were.
    const Value teams = player[PlayerRecord::team].clone();
    teams.set(0, team);
    ask(send_user_fix_team.method,
        Value::object({{"team", teams}, {"team_num", 0}, {"dn", player[PlayerRecord::attrs][PlayerRecord::dn]}}));
}

// Learns the guild's level, and does nothing while the record names no guild, so mGuildLevel stays
// 0 until he is in one.
void Newcomer::lookAtTheGuild() {
    if (!record()[PlayerRecord::attrs][PlayerRecord::association_id].truthy()) return;
    const Value guild = call(send_user_associatione_is.method)["data"];
    mGuildLevel = guild["association_info"]["level"].integerOr(0);
    // Once the guild's research tab opens, he learns the first skill that its leaders have researched.
    const Value research = mTables->table("association_simple")["guild_contribute_info"];
    const Value researched = guild["association_info"]["guild_graduate_skill_list"];
    if (mGuildLevel < research["need_guild_lv"].integer() || researched.size() == 0) return;
    // One skill is enough here; having any keeps later sittings from asking again.
    if (record()[PlayerRecord::attrs][PlayerRecord::guild_graduate_skill].size() > 0) return;
    ask(send_user_guild_graduate_skill_up.method, Value::object({{"skill_id", researched[0]}}));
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
        // Strictly higher, so of guilds with equal levels the first listed is kept.
        if (!chosen || guild["level"].integer() > chosen["level"].integer()) chosen = guild;
    }
    if (chosen) ask(send_user_apply_member.method, Value::object({{"id", chosen["id"]}}));
    // Reads the record again, which shows whether the application made him a member at once.
    lookAtTheGuild();
}

// Fights one stage with the first team. A refusal is noted in mRefusal and mRefusedWith, and a
// fight that goes through does not clear them, so mRefusedWith means something only right after
// Outcome::refused.
Newcomer::Outcome Newcomer::fightStage(const std::string& id) {
    const Value player = record();
    const Value stage = mTables->table("combat_main")[id];
    const int lanes = stage["line"][0].integer();
    const Value team = Value::array();
    for (const Value& key : player[PlayerRecord::team][0].elements()) {
        // The team's size before the push is the hero's place, so places are dealt over the lanes
        // in turn: with 3 lanes, places 0 to 5 stand in 0, 1, 2, 0, 1, 2. An empty place is pushed
        // too, or those behind it would shift. The stage must have at least one lane.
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

// Spends the energy on the campaign's next stage while that is open to him, and otherwise on
// replaying mWon[mSafe]. mSafe is -1 when there is nothing to replay, and it carries over to the
// next sitting.
void Newcomer::fight(const std::function<void()>& looked) {
    const Value stages = mTables->table("combat_main");
    const Value chapters = mTables->table("battle_main");
    for (int fights = 0; fights < kMostFightsASitting; ++fights) {
        const Value player = record();
        const std::string next = player["cid"].text();
        const int level = player[PlayerRecord::lv].integer();
        // Past the campaign's end the record's stage is not in the table, so this turns false and
        // he goes on with replays.
        const bool nextIsOpen = stages.has(next) && next != mLostThisSitting &&
                                chapters[Rules::battleOfCombat(next)]["ulv"].integer() <= level;
        if (!nextIsOpen && mSafe < 0) return;
        const std::string stage = nextIsOpen ? next : mWon[mSafe];
        // The rule counts in seconds, while the instant is kept in milliseconds.
        const int energy = Rules::campaignEnergy(*mTables, player, mNowMs / Clock::kSecondMs).energy;
        if (energy < stages[stage]["energy"].integer()) return;
        Outcome outcome = fightStage(stage);
        if (outcome == Outcome::refused && mRefusedWith == kHeroBagFull) {
            makeRoom();
            outcome = fightStage(stage);
        }
        if (outcome == Outcome::refused && mRefusedWith == kNoTriesLeft && stage != next) {
            // May reach -1, and then the next round ends the fights unless the next stage is open.
            // The step uses up one of the sitting's rounds, though nothing was fought.
            --mSafe;
            continue;
        }
        // Any other refusal, or a second one after making room, ends the fights for this sitting.
        if (outcome == Outcome::refused) return;
        looked();
        if (outcome == Outcome::won && stage == next) {
            mWon.push_back(stage);
            // A first win makes the newest stage the one to replay, undoing earlier steps back.
            // After four wins mSafe is 3; a defeat at the fifth stage leaves it there, and losing
            // the replay of the fourth moves it to 2.
            mSafe = static_cast<int>(mWon.size()) - 1;
        } else if (outcome == Outcome::lost) {
            ++mDefeats;
            // Holds the latest stage lost, replays included.
            mHardest = stage;
            // A stage that he lost once more is left for stronger days; he goes back to an easier one.
            if (stage == next)
                mLostThisSitting = stage;
            else
                --mSafe;
        }
    }
}
