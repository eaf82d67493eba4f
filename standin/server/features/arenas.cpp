// The arena's ladder as the hub shows it, and the holders of fragments that a player may snatch from.

#include <algorithm>
#include <set>

#include "core/clock.h"
#include "core/strings.h"
#include "rules/arena.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/mail.h"
#include "server/features/place_rewards.h"
#include "server/features/population.h"
#include "server/features/rival_fights.h"

namespace standin {
namespace {

constexpr int kRivals = 8;
constexpr int kNearestRivals = 3;
constexpr int kAttackers = 5;
constexpr int kWinners = 3;
constexpr int kLosers = 3;
/// Rivals stand this far apart for each 50 ranks of the player's.
constexpr int kRanksAStride = 50;

constexpr int kCandidates = 6;
constexpr int kPlayerCandidates = 2;
/// Robots of the snatch list may be this much stronger than the player.
constexpr int kRobotLevelsAbove = 3;

constexpr int kDailyRewardOfRank = 73101;
using Clock::kDayMs;

/// [rank, uid, name, heroes, level]; a robot's heroes are the table's, which the client reads itself.
Value rowOfRank(Request& request, int rank, const std::string& uid) {
    if (uid.starts_with("r_")) {
        const Value tier = request.table("pvp_robot")[field(uid, "_", 1)];
        return Value::array({rank, uid, request.text(tier["name"].integer()), Value(), robotLevel(request, uid)});
    }
    const std::optional<Person> person = request.person(uid);
    if (!person) return {};
    return Value::array({rank, uid, person->name, person->heroes.clone(), person->lv});
}

Value rowsOfRanks(Request& request, const std::vector<int>& ranks) {
    const Value rows = Value::array();
    for (const int rank : ranks) {
        const std::string uid = holderOfRank(request, rank);
        if (uid.empty() || uid == request.caller().uid) continue;
        if (const Value row = rowOfRank(request, rank, uid)) rows.push(row);
    }
    return rows;
}

/// The nearest few above the player, then farther ones; for one without a rank, those at the ladder's end.
std::vector<int> rivalRanks(int ownRank, int ladderEnd) {
    const int from = std::min(ownRank, ladderEnd + 1);
    const int stride = std::max(1, from / kRanksAStride);
    std::vector<int> ranks;
    for (int rank = from - 1; rank >= 1 && std::ssize(ranks) < kRivals; --rank) {
        if (std::ssize(ranks) < kNearestRivals || (from - kNearestRivals - rank) % stride == 0) ranks.push_back(rank);
    }
    return ranks;
}

/// The players whose attacks the box tells of, latest first, each once, at the ranks they hold now.
Value attackerRows(Request& request) {
    const Value told = mailboxOf(request, request.caller().uid)["pvp"];
    const Value rows = Value::array();
    std::set<std::string> seen;
    for (int i = told.size() - 1; i >= 0 && rows.size() < kAttackers; --i) {
        const std::string uid = told[i]["data"]["uid"].text();
        if (uid.empty() || !seen.insert(uid).second) continue;
        const std::optional<Person> attacker = request.person(uid);
        if (attacker && attacker->arenaRank > 0) rows.push(rowOfRank(request, attacker->arenaRank, uid));
    }
    return rows;
}

Value listLadder(Request& request) {
    requireUnlocked(request, "center_pvp");
    const Value& player = request.player();
    const int ownRank = player[PlayerRecord::records][PlayerRecord::current_rank].integer();
    const int ladderEnd = Rules::rankTiers(request.table("pvp_robot")).back().max;

    std::vector<int> winners, losers;
    for (int rank = 1; rank <= kWinners; ++rank) winners.push_back(rank);
    for (int rank = ownRank + 1; rank <= std::min(ladderEnd, ownRank + kLosers); ++rank) losers.push_back(rank);

    return Value::array({ownRank, rowsOfRanks(request, rivalRanks(ownRank, ladderEnd)), attackerRows(request),
                         rowsOfRanks(request, winners), rowsOfRanks(request, losers), player[PlayerRecord::mark]});
}

bool holdsFragments(const Character& character) {
    for (const auto& [set, counts] : character.record[PlayerRecord::fragment]["equips"].members()) {
        for (const Value& count : counts.elements()) {
            if (count.number() > 0) return true;
        }
    }
    return false;
}

/// [uid, name, level, VIP level, heroes]. Robots are "b_" and a robot of the arena: "b_8_1".
Value listFragmentHolders(Request& request) {
    requireUnlocked(request, "center_pvp_fragment");
    const int level = request.player()[PlayerRecord::lv].integer();
    const Value candidates = Value::array();

    for (Character* other : request.characters(request.caller().zone)) {
        if (candidates.size() >= kPlayerCandidates) break;
        if (other->uid == request.caller().uid || isSimulated(*other) || !holdsFragments(*other)) continue;
        const std::optional<Person> person = request.person(other->uid);
        if (!person || person->heroes.empty()) continue;
        candidates.push(Value::array({person->uid, person->name, person->lv, person->vipLv, person->heroes.clone()}));
    }

    // The weakest robots first, then stronger ones up to a little above the player.
    const std::vector<Rules::RankTier> tiers = Rules::rankTiers(request.table("pvp_robot"));
    for (auto tier = tiers.rbegin(); tier != tiers.rend() && candidates.size() < kCandidates; ++tier) {
        const Value robots = tier->entry["robot"];
        for (int i = 0; i < robots.size() && candidates.size() < kCandidates; ++i) {
            const int robotLv = robots[i][0].integer();
            if (tier != tiers.rbegin() && robotLv > level + kRobotLevelsAbove) continue;
            const Value heroes = Value::array();
            for (int member = 1; member < robots[i].size(); ++member) heroes.push(robots[i][member].clone());
            candidates.push(Value::array(
                {concat("b_", tier->title, "_", i), request.text(tier->entry["name"].integer()), robotLv, 0, heroes}));
        }
    }
    return candidates;
}

/// At the hour of "time" every player of every zone holds the reward of the rank held then.
void handOutDailyRewards(Context& context) {
    const Value rewards = context.table("ploy_system_simple")["pvp_rank"];
    for ([[maybe_unused]] const double day :
         instantsDue(context, "arena_daily", hourOfDayMs(rewards["time"][0]), kDayMs)) {
        for (const Character* player : context.characters("")) {
            const int rank = player->record[PlayerRecord::records][PlayerRecord::current_rank].integer();
            mailRewardOfPlace(context, player->uid, rewards["lv_range_gift"], rank, kDailyRewardOfRank);
        }
    }
}

const Feature kArenas = Feature("arenas")
                            .operation("user.get_rank_list", listLadder)
                            .operation("user.get_fragment_users", listFragmentHolders)
                            .settle(handOutDailyRewards);

}  // namespace
}  // namespace standin
