// Fights against another player's or a robot's team: for a rank in the arena, and for a fragment.

#include "server/features/rival_fights.h"

#include <algorithm>
#include <optional>

#include "core/strings.h"
#include "rules/arena.h"
#include "rules/fight_rewards.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/fights.h"
#include "server/features/mail.h"
#include "server/features/tasks.h"

namespace standin {
namespace {

constexpr int kRankChanged = 72308;
constexpr int kFragmentGone = 72309;

constexpr int kArenaLanes = 3;
constexpr int kPrizeCards = 3;
constexpr double kRobotFragmentChance = 0.5;

struct Rival {
    std::string uid;
    std::string name;
    std::vector<Hero> heroes;
    /// Null for a robot.
    Character* character = nullptr;
};

/// A robot's uid is a letter and anything, its tier's key in "pvp_robot" and its index there: "r_3_0", or
/// "r999999999_6_0" as the client makes the first rival.
Rival robotRival(Request& request, const std::string& uid) {
    const Value tier = request.table("pvp_robot")[field(uid, "_", 1)];
    const Value robot = tier["robot"][field(uid, "_", 2)];
    require(robot.exists(), Code::kNoSuchPlayer);
    Rival rival{uid, request.text(tier["name"].integer())};
    // The first element is the robot's level.
    for (int i = 1; i < robot.size(); ++i)
        rival.heroes.emplace_back(heroTablesOf(request), robot[i][0].text(), robot[i]);
    return rival;
}

Rival rivalOf(Request& request, std::string_view robotPrefix) {
    const std::string uid = request.params()["uid"].text();
    if (uid.starts_with(robotPrefix.substr(0, 1)) && contains(uid, "_")) return robotRival(request, uid);

    Character* other = request.character(uid);
    require(other && uid != request.caller().uid && other->zone == request.caller().zone, Code::kNoSuchPlayer);
    Rival rival{uid, other->record["name"].text(), {}, other};
    for (const Value& key : other->record[PlayerRecord::team][0].elements()) {
        if (key) rival.heroes.push_back(Hero::ofPlayer(heroTablesOf(request), other->record, key.text()));
    }
    require(!rival.heroes.empty(), Code::kNoSuchPlayer);
    return rival;
}

/// Defenders take the lanes in turn, those with a short reach in front.
void fieldRival(Battlefield& field, const Rival& rival) {
    constexpr int kLongReach = 500;
    constexpr double kFront = 0.3, kBack = 0.1;
    int place = 0;
    for (const Hero& hero : rival.heroes) {
        auto fighter = std::make_shared<Fighter>(hero);
        fighter->goFight(2, place % field.lanes(), hero.getRange() < kLongReach ? kFront : kBack, place == 0);
        field.add(2, fighter);
        ++place;
    }
}

/// Deals three different gifts, and grants one of them.
void dealPrizeCards(Request& request, const Value& reply) {
    const Value deck = request.table("_prize_cards").clone();
    const Value gifts = Value::array();
    while (gifts.size() < kPrizeCards) gifts.push(deck.removeAt(request.dice().below(deck.size())));
    const int won = request.dice().below(kPrizeCards);
    grantInto(reply, request, gifts[won]);
    reply.set("poke_data", Value::object({{"gift_list", gifts}, {"poke_gift_index", won}, {"user_gift", gifts[won]}}));
}

/// The stronger team moves first. The fight's id begins with the letter by which an error log tells the mode.
Value fightRival(Request& request, const Rival& rival, int lanes, WinRule rule, std::string_view idPrefix) {
    requireHeroRoom(request.caller());
    Battle battle(heroTablesOf(request), lanes, std::move(rule));
    const double ownPower = teamPower(fieldOwnTeam(request, battle.field()));
    fieldRival(battle.field(), rival);
    const double rivalPower = teamPower(battle.field().getTeamList(2));
    const bool movesFirst = ownPower >= rivalPower;

    Value reply = fightOut(request, battle, movesFirst ? 1 : 2);
    reply.set("cid", concat(idPrefix, reply["seed"]));
    reply.set("def_th", movesFirst ? 1 : 0);
    reply.set("my_pr_power", ownPower);
    reply.set("pr_power", rivalPower);
    reply.set("users",
              Value::object(
                  {{"user_a", Value::array({request.caller().uid, request.caller().zone, request.player()["name"]})},
                   {"user_b", Value::array({rival.uid, request.caller().zone, rival.name})}}));
    reply.set("subtime", request.now());
    reply.set("cpb_id", keepForReplays(request, reply));
    dealPrizeCards(request, reply);
    return reply;
}

void payEntry(Request& request, std::string_view function, bool isFree = false) {
    const Rules::Tables tables = tablesOf(request);
    requireUnlocked(request, function);
    if (!isFree) spendEnergy(request, request.caller(), Energy::fragment, tables.fragmentEnergy().perFight());
}

/// A zone's ranks. A rank that no player holds belongs to a robot of its tier.
class Ladder {
public:
    explicit Ladder(Request& request)
        : mHolders(request.shared("ladder/" + request.caller().zone)),
          mTiers(Rules::rankTiers(request.table("pvp_robot"))) {}

    const Rules::RankTier& tierOf(int rank) const { return mTiers.at(Rules::titleOfRank(mTiers, rank) - 1); }

    bool isHeldBy(int rank, const Rival& rival) const {
        if (mHolders.has(rank)) return mHolders[rank].text() == rival.uid;
        return rank >= 1 && rank <= mTiers.back().max && rival.uid.starts_with("r") &&
               field(rival.uid, "_", 1) == concat(tierOf(rank).title);
    }

    /// A player's uid, or a robot's of the rank's tier, whose index turns with the rank; empty beyond the tiers.
    std::string holder(int rank) const {
        if (mHolders.has(rank)) return mHolders[rank].text();
        if (rank < 1 || rank > mTiers.back().max) return {};
        const Rules::RankTier& tier = tierOf(rank);
        const int robots = std::max(1, tier.entry["robot"].size());
        return concat("r_", tier.title, "_", rank % robots);
    }

    /// The lowest rank that a robot holds.
    int entryRank() const {
        int rank = mTiers.back().max;
        while (rank > 1 && mHolders.has(rank)) --rank;
        return rank;
    }

    /// The loser takes the winner's old rank, which may be none.
    void swap(Character& winner, int rank, Character* loser) {
        const int oldRank = winner.record[PlayerRecord::records][PlayerRecord::current_rank].integer();
        mHolders.erase(oldRank);
        place(winner, rank);
        if (loser) place(*loser, oldRank);
    }

private:
    void place(Character& character, int rank) {
        if (rank <= mTiers.back().max) mHolders.set(rank, character.uid);
        character.record[PlayerRecord::records].set(PlayerRecord::current_rank, rank);
        const Value attrs = character.record[PlayerRecord::attrs];
        attrs.set(PlayerRecord::pvp_rank, std::min(rank, attrs[PlayerRecord::pvp_rank].integerOr(rank)));
    }

    Value mHolders;
    std::vector<Rules::RankTier> mTiers;
};

void climb(Request& request, Ladder& ladder, int rank, const Rival& rival, const Value& reply) {
    const Value& player = request.player();
    if (rank >= player[PlayerRecord::records][PlayerRecord::current_rank].integer()) return;
    // A tier's gift is for reaching it the first time, and "pvp_rank" is the best rank so far.
    if (ladder.tierOf(rank).title <
        ladder.tierOf(player[PlayerRecord::attrs][PlayerRecord::pvp_rank].integer()).title) {
        if (const Value gift = ladder.tierOf(rank).entry["gift"]) {
            grantInto(reply, request, gift);
            reply.set("win_gift", gift.clone());
        }
    }
    ladder.swap(request.caller(), rank, rival.character);
}

Value fightForRank(Request& request) {
    const Value& player = request.player();
    const bool isFirstFight = player[PlayerRecord::attrs][PlayerRecord::pvp_count].integer() == 0;
    payEntry(request, "center_pvp", isFirstFight);

    Ladder ladder(request);
    Rival rival = rivalOf(request, "r_");
    const int rank = isFirstFight ? ladder.entryRank() : request.intParam("rank", 1);
    // The stored fight and the messages name the first rival as the player saw it.
    if (isFirstFight && !rival.character) rival.name = request.table("return_msg_config")["pvp_robot_name"].text();
    // The client makes its first rival up ("r999999999_6_0"), so any robot stands for the one at the entry rank.
    require((isFirstFight && !rival.character) || ladder.isHeldBy(rank, rival), kRankChanged);

    Value reply = fightRival(request, rival, kArenaLanes, WinRule::suddenDeath, "U_");
    const bool won = reply["sign"].integer() == 1;
    const Rules::ArenaRewards rewards(tablesOf(request));
    const Value award = Value::object({{"mark", rewards.marks(won)}});
    Tasks::foughtInArena(request.caller(), won);
    if (won) {
        award.set("gold", rewards.goldForWinning());
        award.set("exp", rewards.expForBeating(rank));
        climb(request, ladder, rank, rival, reply);
    }
    grantInto(reply, request, award);
    if (rival.character) tellOfAttack(request, *rival.character, reply, won);
    noteOwnAttack(request, rival.name, reply, won);

    reportTotals(reply, player);
    for (const char* key : {"attrs", "records"}) reply.set(key, player[key]);
    return reply;
}

Value fightForFragment(Request& request) {
    const Value& player = request.player();
    payEntry(request, "center_pvp_fragment");
    requirePieceRoom(request, request.caller());

    // Only a missing piece of a set that the player has begun, or that everyone may begin.
    const std::string eid = request.textParam("eid");
    const int index = request.intParam("fragment_index", 0, Rules::starOf(eid) - 1);
    const Value owned = player[PlayerRecord::fragment]["equips"][eid];
    require(owned.exists() || tablesOf(request).simple("fragment_keep").indexOf(eid) >= 0, Code::kNotOwned);
    require(owned[index].integer() <= 0, Code::kAlreadyDone);

    const Rival rival = rivalOf(request, "b_");
    const Value rivalsSet = rival.character ? rival.character->record[PlayerRecord::fragment]["equips"][eid] : Value();
    require(!rival.character || rivalsSet[index].integer() > 0, kFragmentGone);

    Value reply = fightRival(request, rival, 1, WinRule(Value::array({0})), "F_");
    const bool won = reply["sign"].integer() == 1;
    const bool snatched = won && (rival.character || request.dice().chance(kRobotFragmentChance));
    reply.set("get_fragment", snatched);
    if (snatched) reply.set("the_fragment", addFragment(request, eid, index));
    if (snatched && rival.character) {
        rivalsSet.add(index, -1);
        rival.character->hidden.ensureObject("lost_fragments").ensureArray(eid).push(index);
    }

    const Rules::SnatchRewards rewards(tablesOf(request));
    grantInto(reply, request, Value::object({{"exp", rewards.exp(player[PlayerRecord::lv].integer(), won)}}));
    reportTotals(reply, player);
    return reply;
}

void checkRobots(WorldCheck& check) {
    check.expectList("_prize_cards", kPrizeCards);
    for (const auto& [key, tier] : check.tables()["pvp_robot"].members()) {
        check.expectText("pvp_robot/" + key, tier["name"]);
        for (const Value& robot : tier["robot"].elements()) {
            for (int i = 1; i < robot.size(); ++i) check.expectRow("pvp_robot/" + key, "avatar", robot[i][0]);
        }
    }
}

/// Someone with a place in the arena attacks a real player's: the nearest above their own, or else the nearest below.
Value attackArenaPlace(Request& request) {
    const Value& record = request.player();
    const int ownRank = record[PlayerRecord::records][PlayerRecord::current_rank].integerOr(0);
    require(record[PlayerRecord::attrs][PlayerRecord::pvp_count].integer() > 0 && ownRank > 0, Code::kNoSuchPlayer);

    constexpr int kLatestLogins = 50;
    std::optional<Person> target;
    const auto isNearer = [&](const Person& other) {
        if (!target) return true;
        const bool above = other.arenaRank < ownRank, targetAbove = target->arenaRank < ownRank;
        if (above != targetAbove) return above;
        return above ? other.arenaRank > target->arenaRank : other.arenaRank < target->arenaRank;
    };
    for (const Person& other : request.people(request.caller().zone, Ranking::lastLogin, kLatestLogins)) {
        if (!other.simulated && other.arenaRank > 0 && other.uid != request.caller().uid && isNearer(other))
            target = other;
    }
    require(target.has_value(), Code::kNoSuchPlayer);

    // The team stands as the arena's line-up screen first places it: in turn across the lanes.
    constexpr double kDepth = 0.3;
    const Value team = Value::array();
    for (const Value& key : record[PlayerRecord::team][0].elements())
        team.push(key ? Value::array({key, team.size() % kArenaLanes, kDepth}) : Value(""));
    const Value fight =
        perform(request, "user.pk_combat_pvp",
                Value::object({{"uid", target->uid}, {"rank", target->arenaRank}, {"team", team}, {"team_num", 0}}));
    return Value::object(
        {{"uid", target->uid}, {"rank", target->arenaRank}, {"sign", fight["sign"]}, {"cpb_id", fight["cpb_id"]}});
}

constexpr double kArenaAttacksADay = 30;

const Feature kRivalFights = Feature("rival_fights")
                                 .operation("user.pk_combat_pvp", fightForRank)
                                 .operation("user.pk_combat_fragment", fightForFragment)
                                 .act("attack_arena_place", kArenaAttacksADay, attackArenaPlace)
                                 .checkWorld(checkRobots);

}  // namespace

std::string fieldRobot(Request& request, Battlefield& field, const std::string& uid) {
    const Rival robot = robotRival(request, uid);
    fieldRival(field, robot);
    return robot.name;
}

std::string holderOfRank(Request& request, int rank) {
    return Ladder(request).holder(rank);
}

int robotLevel(Request& request, const std::string& uid) {
    const Value robot = request.table("pvp_robot")[field(uid, "_", 1)]["robot"][field(uid, "_", 2)];
    require(robot.exists(), Code::kNoSuchPlayer);
    return robot[0].integer();
}

}  // namespace standin
