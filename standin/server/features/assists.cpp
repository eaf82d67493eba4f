/*
 * Lends the caller a helper's hero for a fight, from another player of the zone or from a table
 * robot. onlinePlayers lists the offers, and fieldAssist puts the chosen hero on the battlefield.
 * Both get a player's hero through lentHero and a robot's through robotOffer, so what is shown and
 * what fights are built alike. Borrowing from a player starts a cool-down in the borrower's
 * records; robots have none.
 */
#include "server/features/assists.h"

#include <algorithm>

#include "core/clock.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "rules/teams.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/fights.h"

namespace standin {

namespace {

constexpr int kHelperResting = 72304;
constexpr int kMostPlayersOffered = 8;
// Rank shown for a helper without one, which includes the robots, whose offers are built without
// `records`.
constexpr int kUnranked = 99999;

Value onlinePlayers(Request& request) {
    std::vector<Character*> others = request.characters(request.caller().zone);
    std::erase_if(others,
                  [&](const Character* other) { return other->uid == request.caller().uid || !lentHero(*other); });
    // Latest login first, with a missing time counted as 0. The cut to eight follows the sort, so
    // it drops those who logged in longest ago; robots are added later and do not count towards
    // the eight.
    std::ranges::stable_sort(others, std::greater(),
                             [](const Character* other) { return other->record["login_time"].numberOr(0); });
    if (others.size() > kMostPlayersOffered) others.resize(kMostPlayersOffered);

    Value offers = Value::array();
    for (const Character* other : others) offers.push(helperOffer(other->uid, other->record, lentHero(*other)));
    for (const std::string& uid : request.table("_assist_robots").keys()) offers.push(robotOffer(request, uid));
    return offers;
}

void befriendRobot(Context& context, Character& character) {
    character.hidden.ensureObject("friends").set(context.table("_assist_robots").keys().at(0), true);
}

/// Starts a player's cool-down, and gives the hero with the instant at which that ends.
Value borrowFromPlayer(Request& request, const Assist& assist) {
    const Character* lender = request.character(assist.uid);
    require(lender && assist.uid != request.caller().uid && lender->zone == request.caller().zone, Code::kNoSuchPlayer);
    const Value coolDowns =
        request.player()[PlayerRecord::records].ensureObject(assist.isFriend ? "help_fuids" : "help_suids");
    // A lender not borrowed from before counts as 0 and passes. At the exact instant the cool-down
    // ends, the comparison still refuses.
    require(coolDowns[assist.uid].numberOr(0) < request.nowMs(), kHelperResting);

    const double minutes = tablesOf(request).simple("friend_cd")[assist.isFriend ? 0 : 1].number();
    Value hero = lentHero(*lender);
    require(hero.exists(), Code::kNoSuchPlayer);
    hero.set("cd_time", Value::date(request.nowMs() + minutes * Clock::kMinuteMs));
    coolDowns.set(assist.uid, hero["cd_time"]);
    return hero;
}

// robotOffer reads the level cap from the avatar row of the hero it picks, so each id in a robot's
// chain needs a row.
void checkRobots(WorldCheck& check) {
    for (const auto& [uid, robot] : check.tables()["_assist_robots"].members()) {
        for (const Value& id : robot["heroes"].elements()) check.expectRow("_assist_robots/" + uid, "avatar", id);
    }
}

const Feature kAssists = Feature("assists")
                             .operation("user.online_user", onlinePlayers)
                             .veteran(Step::other, befriendRobot)
                             .checkWorld(checkRobots);

}  // namespace

Value helperOffer(const std::string& uid, const Value& player, const Value& hero) {
    return Value::object(
        {{"uid", uid},
         {"name", player["name"]},
         {"lv", player[PlayerRecord::lv]},
         {"vip_lv", player[PlayerRecord::vip_lv].integer()},
         {"current_rank", player[PlayerRecord::records][PlayerRecord::current_rank].integerOr(kUnranked)},
         {"avatar", hero}});
}

Value robotOffer(Request& request, const std::string& uid) {
    const Value robot = request.table("_assist_robots")[uid];
    if (!robot) return {};
    constexpr int kLevelsAStar = 15;
    const int level = request.player()[PlayerRecord::lv].integer();
    const Value chain = robot["heroes"];
    // One step along the chain for each 15 levels, held at the last hero: with five heroes, level
    // 40 gives index 2, and level 100 gives 4 instead of 6.
    const std::string id = chain[std::min(level / kLevelsAStar, chain.size() - 1)].text();
    const Value hero = Hero(heroTablesOf(request), id).mData;
    hero.erase("id");
    hero.set("aid", id + "|0");
    hero.set("lv", std::min(level, heroTablesOf(request)->avatars().getData(id)->lvMax));
    return helperOffer(uid, Value::object({{"name", robot["name"]}, {"lv", level}}), hero);
}

Value lentHero(const Character& character) {
    const Value& player = character.record;
    Value hero = findHeroRecord(player[PlayerRecord::avatars], player[PlayerRecord::team][0][0].text());
    if (!hero) return {};
    const Value pieces = hero.ensureArray("equips");
    // Worn keys whose piece is not in `my_equips` are skipped. The pieces are cloned, so a change
    // to them does not reach the lender's own.
    for (const Value& key : player[PlayerRecord::as_equips][0].elements()) {
        if (player[PlayerRecord::my_equips].has(key)) pieces.push(player[PlayerRecord::my_equips][key].clone());
    }
    return hero;
}

Assist fieldAssist(Request& request, Battlefield& field) {
    constexpr int kUid = 3, kIsFriend = 4;
    // The helper's entry follows the team's own slots, 0 to kTeamSlots - 1. Without a placement
    // there, an empty Assist comes back and nothing is added to the field.
    const auto placement = placementOf(request, field, Rules::kTeamSlots);
    if (!placement) return {};
    const Value entry = request.params()["team"][Rules::kTeamSlots];
    Assist assist{entry[kUid].text(), entry[kIsFriend].looseEquals(1)};
    // The friend flag comes from the client and selects the cool-down's list and length, so it is
    // checked against the stored friends.
    require(!assist.isFriend || request.caller().hidden["friends"].has(assist.uid), Code::kNoSuchPlayer);

    const Value robot = robotOffer(request, assist.uid);
    assist.hero = robot ? robot["avatar"] : borrowFromPlayer(request, assist);
    assist.hero.set("is_friend", assist.isFriend ? 1 : 0);
    const int pos = Fighter::posAtDepth(placement->depth, 1, field.constants().LINE_POS);
    field.add(1, makeHelper(field.tables(), assist.hero, placement->lane, pos));
    return assist;
}

}  // namespace standin
