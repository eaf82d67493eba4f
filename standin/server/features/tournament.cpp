// The elite tournament across the zones: sign-ups, audition turns, a knockout of 32 in five rounds, one bet a cycle,
// flowers and fans, and the gifts of the grant period. Nothing runs on a timer: whichever call comes first after an
// instant of the schedule catches the tournament up to it, by the schedule that the client computes too.

#include <algorithm>

#include "core/strings.h"
#include "rules/player_record.h"
#include "rules/schedules.h"
#include "rules/teams.h"
#include "rules/tournament.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/fights.h"
#include "server/features/population.h"
#include "server/features/tournament_cycle.h"

namespace standin {
namespace {

using namespace tournament;
using Rules::TournamentConfig;

/// The level that opens the tournament is this element of "start_lv".
constexpr int kLevelEntry = 16;

// Operations

void requireLevel(Request& request) {
    // The threshold is read from the table on each call. `myTournament` makes the same comparison
    // for its "status", so a change here must be made there too, or the page will offer a sign-up
    // that is refused.
    const int level = tablesOf(request).simple("start_lv")[kLevelEntry].integer();
    require(request.player()[PlayerRecord::lv].integer() >= level, Code::kLevelTooLow);
}

std::vector<std::string> zonesOf(Request& request) {
    return request.table("_population")["zones"].keys();
}

// Catching up comes first, so that the phase, bracket and gifts read below already include
// whatever the clock has passed. Outside the schedule there is no phase, and the reply then
// carries an empty phase name and no phase data.
Value myTournament(Request& request) {
    advance(request);
    const Value s = state(request);
    const std::string& uid = request.caller().uid;
    const auto phase = currentPhase(request);
    // The stored bet has five elements: round, level, [uid, zone], multiple and the settled flag.
    // Only the first three go into the reply.
    const Value bet = betOf(request, uid);
    const Value zones = Value::array();
    for (const std::string& zone : zonesOf(request)) zones.push(zone);
    const int level = tablesOf(request).simple("start_lv")[kLevelEntry].integer();
    return Value::object(
        {{"phase", phase ? Value(phase->time) : Value("")},
         {"phase_data", phase && phase->time == "battle" ? Value::array({phase->timeNum}) : Value()},
         {"status", request.player()[PlayerRecord::lv].integer() >= level ? 1 : 0},
         {"is_signup", s["signups"].has(uid)},
         {"grant_data", s["grant_data"].isArray() ? s["grant_data"].clone() : Value()},
         {"gifts_count", Rules::checkExtremeAward(giftsOf(request, uid))},
         {"gamble", bet ? Value::array({bet[0], bet[1], bet[2].clone()}) : Value()},
         {"battle_info", Value::object({{"users", s["users"].clone()}, {"battles", s["battles"].clone()}})},
         {"my_zone_list", zones}});
}

Value battleUsers(Request& request) {
    advance(request);
    const Value details = Value::array();
    // Each element asked for is a pair [uid, zone]. Both must match the character found, and a
    // single mismatch refuses the whole request rather than leaving a gap in the list.
    for (const Value& asked : request.listParam("users")) {
        Character* character = request.character(asked[0].text());
        require(character && sameId(asked[1], character->zone), Code::kNoSuchPlayer);
        details.push(Value::object({{"uid", character->uid},
                                    {"zone", character->zone},
                                    {"name", character->record["name"]},
                                    {"lv", character->record[PlayerRecord::lv]},
                                    {"data", shownTeam(request, *character)},
                                    {"score", flowersOf(request, asked[0], asked[1])}}));
    }
    return details;
}

/// A team as the line-up sends it: five slots of [key, lane, depth] or nothing, holding both lanes.
Value sentTeam(Request& request) {
    const std::vector<Value> team = request.listParam("team");
    // The limit counts the empty slots as well, though they are dropped below. A line-up of [h1,
    // 0, 0.3], nothing, [h2, 1, 0.1] uses three slots and is kept as two entries.
    require(team.size() <= Rules::kTeamSlots);
    const Value kept = Value::array();
    bool lanes[Rules::kTournamentLanes] = {};
    for (const Value& entry : team) {
        if (!entry) continue;
        require(entry.isArray() && entry.size() == 3);
        require(request.player()[PlayerRecord::avatars].has(entry[0]), Code::kNotOwned);
        const int lane = entry[1].integer();
        // Comparing the raw value with its integer form refuses a fractional lane such as 0.5. The
        // range test has to come before `lanes[lane]` is written, since the lane is used there as
        // an array index.
        require(entry[1] == lane && lane >= 0 && lane < Rules::kTournamentLanes && entry[2].isNumber());
        lanes[lane] = true;
        kept.push(entry.clone());
    }
    // A team without a hero in every lane would lose its fights unfought, so it is turned away
    // here while the player can still correct it.
    require(std::ranges::all_of(lanes, [](bool held) { return held; }), Code::kBadRequest);
    return kept;
}

Value signUp(Request& request) {
    advance(request);
    requireLevel(request);
    const auto phase = currentPhase(request);
    require(phase && phase->time == "signup", kWindowClosed);
    // The sign-up is keyed by uid, so signing up again during the phase replaces the earlier team
    // and costs nothing. Audition wins are counted apart from it, under "wins".
    state(request).ensureObject("signups").set(
        request.caller().uid, Value::object({{"zone", request.caller().zone}, {"team", sentTeam(request)}}));
    return Value::object();
}

// The rows of "users" start with the uid and are written when the 32 are chosen, after the
// auditions. A sign-up that was not chosen is therefore no entrant.
bool isEntrant(Request& request, const std::string& uid) {
    for (const Value& row : state(request)["users"].elements()) {
        if (row[0].text() == uid) return true;
    }
    return false;
}

Value changeTeam(Request& request) {
    advance(request);
    const auto round = runningRound(request);
    // Teams may change from the start of the round until its `team` instant. The round itself is
    // fought only once its window has ended, so the new team is the one that `placementsOf`
    // fields.
    require(round && round->start <= nowMs(request) && nowMs(request) < round->team, kWindowClosed);
    const std::string& uid = request.caller().uid;
    require(isEntrant(request, uid), kNotAnEntrant);
    // The line-up is checked before the coin is taken, so a refused team costs nothing, and a
    // player short of coin keeps the old team.
    const Value team = sentTeam(request);
    payCoin(request, request.caller(), configOf(request).changeTeamCost());
    // An entrant who filled a free place never signed up, so the entry may have to be created
    // here. Its zone is set along with the team to give it the same shape as an ordinary sign-up.
    state(request).ensureObject("signups").ensureObject(uid).set("team", team);
    state(request)["signups"][uid].set("zone", request.caller().zone);
    return request.fields({PlayerRecord::coin, PlayerRecord::vip_lv, PlayerRecord::vip_exp});
}

Value gamble(Request& request) {
    advance(request);
    requireBetWindow(request);
    const std::string& uid = request.caller().uid;
    // A settled bet still counts as a bet. The next one becomes possible when `advance` starts a
    // new cycle and erases "bets".
    require(!betOf(request, uid), kAlreadyBet);
    // The optional can be dereferenced because `requireBetWindow` has just refused every call
    // outside a running round.
    const int round = runningRound(request)->timeNum;
    // This refuses anyone who is not in a match of this round still to be fought, and it does so
    // before gold is spent. The bet then records the uid and zone of the bracket's own row, not
    // those that the client sent.
    const Value entry = undecidedEntrant(request, round);
    const int level = request.intParam("level", 1, 2);
    const TournamentConfig config = configOf(request);
    spend(request.player(), PlayerRecord::gold, config.stakeOf(round, level), Code::kNotEnoughGold);
    // Level 1 counts once and level 2 takes its multiple from the table. The multiple is stored
    // with the bet because settling writes it into the gift's key, from which `claimGift` works
    // out the payout.
    const double multiple = level == 2 ? config.raw()["gambling"][1].number() : 1;
    const Value on = Value::array({entry[0], entry[1]});
    state(request).ensureObject("bets").set(uid, Value::array({round, level, on, multiple, false}));
    return Value::object({{"attr_extreme_gamble", Value::array({round, level, on.clone()})},
                          {std::string(PlayerRecord::gold), request.player()[PlayerRecord::gold]}});
}

Value giveFlowers(Request& request) {
    advance(request);
    requireBetWindow(request);
    const std::string& uid = request.caller().uid;
    // Flowers need a bet in this cycle, but not one on the same player: the receiver is looked up
    // separately from the request.
    require(betOf(request, uid).exists(), kNoBetYet);
    const int round = runningRound(request)->timeNum;
    const Value entry = undecidedEntrant(request, round);
    const TournamentConfig config = configOf(request);
    const std::vector<Value> packs = config.flowerPacks();
    // The same index picks the price, the number of flowers and the row of
    // "_extreme_flower_rewards" below, so the packs and the rewards must stay in the same order.
    // `checkTournament` compares only their lengths.
    const int pack = request.intParam("level", 0, static_cast<int>(packs.size()) - 1);
    const int price = cutToInt(packs[pack][1].number());
    if (packs[pack][0].text() == "coin") {
        payCoin(request, request.caller(), price);
    } else {
        spend(request.player(), PlayerRecord::gold, price, Code::kNotEnoughGold);
    }
    const int flowers = config.flowersOf(pack, round);
    const Value s = state(request);
    const std::string target = playerKey(entry[0], entry[1]);
    // Two tallies grow together under one key, so uid 7 of zone 3 is "7|3". "flowers" holds the
    // receiver's total, which becomes extra hit points in fights, while "fans" holds each giver's
    // share, which ranks the fans.
    s.ensureObject("flowers").add(target, flowers);
    const Value fan = s.ensureObject("fans").ensureObject(target).ensureObject(uid);
    fan.add("flowers", flowers);
    fan.set("zone", request.caller().zone);

    const Value rewards = request.table("_extreme_flower_rewards")[pack].clone();
    grantAward(request, request.caller(), rewards);
    // The balances are read after both the payment and the award, so the reply shows the effect of
    // both.
    const Value& player = request.player();
    return Value::object({{std::string(PlayerRecord::dust), player[PlayerRecord::attrs][PlayerRecord::dust]},
                          {std::string(PlayerRecord::gold), player[PlayerRecord::gold]},
                          {std::string(PlayerRecord::coin), player[PlayerRecord::coin]},
                          {std::string(PlayerRecord::vip_exp), player[PlayerRecord::vip_exp]},
                          {std::string(PlayerRecord::vip_lv), player[PlayerRecord::vip_lv]},
                          {"rewards", rewards}});
}

/// A fan's row: uid, zone, name, level, the hero shown, and the moods that their flowers make.
Value fansOf(Request& request) {
    advance(request);
    const Value fans = state(request)["fans"][playerKey(request.params()["uid"], request.params()["zone"])];
    std::vector<std::pair<std::string, int>> ranked;
    for (const auto& [uid, fan] : fans.members()) ranked.emplace_back(uid, fan["flowers"].integer());
    // Most flowers come first, and equal givers keep the order in which they are stored.
    // `rewardFans` ranks in the same way, so a change to one ordering must be made to the other.
    std::ranges::stable_sort(ranked, std::greater<>(), &std::pair<std::string, int>::second);
    const TournamentConfig config = configOf(request);
    const Value rows = Value::array();
    for (const auto& [uid, flowers] : ranked) {
        const Character* fan = request.character(uid);
        // Givers whose character is not found get no row. The count in the reply is taken from the
        // rows, so it leaves them out too.
        if (!fan) continue;
        const Value leader = fan->record[PlayerRecord::team][0][0];
        Value hero = fan->record[PlayerRecord::avatars][leader].clone();
        // If the leading hero is not among the fan's heroes there is nothing to copy, and an empty
        // object takes its place so that "aid" can still be set.
        if (!hero.isObject()) hero = Value::object();
        hero.set("aid", leader);
        rows.push(Value::array(
            {uid, fan->zone, fan->record["name"], fan->record[PlayerRecord::lv], hero, config.moodsOf(flowers)}));
    }
    return Value::array({rows, rows.size()});
}

Value reports(Request& request) {
    advance(request);
    const Value kept = state(request)["reports"][request.caller().uid];
    return kept.isArray() ? kept.clone() : Value::array();
}

// `giftsOf` creates the player's entry when there is none, so a player without gifts gets an empty
// object.
Value gifts(Request& request) {
    advance(request);
    return giftsOf(request, request.caller().uid).clone();
}

/// A fan reward's pairs [id, count] as an award map.
Value awardOfPairs(const Value& pairs) {
    // The prefix decides where a pair goes: ["A_x", 1] and ["gold", 50] become {avatar: {A_x: 1},
    // gold: 50}. Repeated heroes or equipment add up, while for other ids the last pair stands.
    const Value award = Value::object();
    for (const Value& pair : pairs.elements()) {
        const std::string id = pair[0].text();
        if (id.starts_with("A_")) {
            award.ensureObject("avatar").add(id, pair[1].number());
        } else if (id.starts_with("E_")) {
            award.ensureObject("equip").add(id, pair[1].number());
        } else {
            award.set(id, pair[1].clone());
        }
    }
    return award;
}

Value claimGift(Request& request) {
    advance(request);
    const std::string type = request.textParam("type");
    const std::string key = request.params()["key"].text();
    // Gifts are kept by type and key, with 0 for waiting and 1 for claimed. A claimed gift keeps
    // its key, so a second claim is told apart from a gift that was never given.
    const Value member = giftsOf(request, request.caller().uid)[type];
    require(member.has(key), kNoSuchGift);
    require(member[key].looseEquals(0), Code::kAlreadyDone);
    member.set(key, 1);
    const TournamentConfig config = configOf(request);
    Value award;
    if (type == "battle") {
        // The key is the N of "best N". Each round won leaves its own key, so a player who got far
        // claims several placings one by one.
        award = config.placingGift(cutToInt(textToNumber(key)));
    } else if (type == "audition") {
        // The key is the number of the audition turn won and only tells the claims apart. Wins in
        // turns 2 and 5 give the same gift twice.
        award = config.raw()["aud_gift"];
    } else if (type == "fans") {
        // The key is one of the rank limits in "flower_gift". With limits 1, 3 and 10, the fan
        // ranked fourth was given key 10.
        award = awardOfPairs(config.raw()["flower_gift"][key]);
    } else if (type == "gamble") {
        // A new cycle erases the bets but not the gifts, so the key itself has to carry the round,
        // the multiple and the result that the payout needs.
        const Rules::BetKey bet = Rules::parseBetKey(key);
        award = Value::object({{"gold", config.payoutOf(bet.round, bet.multiple, bet.won)}});
    }
    // A type that matches no branch leaves the award unset and is refused here, as is a key for
    // which the tables hold no award.
    require(award.isObject(), kNoSuchGift);
    grantAward(request, request.caller(), award.clone());
    return request.fields({PlayerRecord::attrs, PlayerRecord::avatars, PlayerRecord::my_equips, PlayerRecord::medal,
                           PlayerRecord::mark, PlayerRecord::coin, PlayerRecord::energy, PlayerRecord::gold,
                           PlayerRecord::score});
}

// What other people do

/// A blessing of the last champion in one of the day's two windows, once a window: energy, more when the champion is of
/// the player's zone. The record keeps the windows used today, the last one last.
Value bless(Request& request) {
    advance(request);
    // "grant_data" is not erased when a cycle ends, so the last champion can be blessed until the
    // next grant replaces it.
    const Value top = state(request)["grant_data"];
    require(top.isArray() && !top.empty(), kNoChampion);
    const Rules::BlessSchedule schedule(configOf(request).raw()["grant_gift"]);
    const int window = schedule.openWindow(nowMs(request));
    require(window >= 0, kWindowClosed);
    const Value records = request.player()[PlayerRecord::records];
    if (!records[PlayerRecord::extreme_grant].isArray()) records.set(PlayerRecord::extreme_grant, Value::array());
    const Value used = records[PlayerRecord::extreme_grant];
    require(Rules::mayBless(used, window), kAlreadyBlessed);
    used.push(window);
    addEnergy(request, request.caller(), Energy::campaign,
              schedule.energy(sameId(top[0]["zone"], request.caller().zone)));
    const Value data = request.fields({PlayerRecord::energy});
    data.set("record_extreme_grant", used.clone());
    data.set("attr_energy_extra", request.player()[PlayerRecord::attrs][PlayerRecord::energy_extra]);
    return data;
}

// Emptying the list each new day opens both windows again.
void forgetBlessings(Context&, Character& character) {
    character.record[PlayerRecord::records].set(PlayerRecord::extreme_grant, Value::array());
}

// `placementsOf` returns the team already signed up, or else the first team dealt over the lanes
// in turn. Going through `perform` applies the checks of a player's own sign-up, so someone with a
// single hero is refused for the empty lane.
Value signUpAsOther(Request& request) {
    const Value team = Value::array();
    for (const Value& entry : placementsOf(request, request.caller())) team.push(entry);
    return perform(request, "user.extreme_signup", Value::object({{"team", team}}));
}

/// Someone picks a player of an open match of the running round.
Value someEntrant(Request& request) {
    const auto round = runningRound(request);
    require(round.has_value(), kWindowClosed);
    const Value s = state(request);
    std::vector<Value> open;
    for (int slot = Rules::firstSlotOf(round->timeNum); slot < Rules::firstSlotOf(round->timeNum + 1); ++slot) {
        const auto entrants =
            slot < s["battles"].size() ? std::nullopt : Rules::entrantsOf(s["users"], s["battles"], slot);
        if (entrants) open.insert(open.end(), {entrants->first, entrants->second});
    }
    // The dice need at least one candidate to choose from, so an empty list is refused first.
    require(!open.empty(), kNotInMatch);
    return open[request.dice().below(static_cast<int>(open.size()))];
}

/// Simulated people keep no purse of their own, so they come with the gold that they are about to spend.
void bringGold(Request& request, double amount) {
    const Value& player = request.player();
    // Only the shortfall is added: with 30 gold and 100 to spend, 70 is brought. Characters that
    // are not simulated pay from what they have.
    const double missing = amount - player[PlayerRecord::gold].number();
    if (isSimulated(request.caller()) && missing > 0) player.add(PlayerRecord::gold, missing);
}

Value betAsOther(Request& request) {
    advance(request);
    const Value entry = someEntrant(request);
    // The stake is worked out for level 1, the same level that the parameters below name.
    // `someEntrant` has already refused when no round is running, so the round can be
    // dereferenced.
    bringGold(request, configOf(request).stakeOf(runningRound(request)->timeNum, 1));
    const Value params = Value::object({{"uid", entry[0]}, {"zone", entry[1]}, {"level", 1}});
    perform(request, "user.extreme_gamble", params);
    return params;
}

Value flowersAsOther(Request& request) {
    advance(request);
    const Value entry = someEntrant(request);
    const TournamentConfig config = configOf(request);
    // `giveFlowers` refuses anyone without a bet, so one is placed first, on the same player who
    // will receive the flowers.
    if (!betOf(request, request.caller().uid)) {
        bringGold(request, config.stakeOf(runningRound(request)->timeNum, 1));
        perform(request, "user.extreme_gamble", Value::object({{"uid", entry[0]}, {"zone", entry[1]}, {"level", 1}}));
    }
    // This has to follow the bet, which spends the gold brought for the stake. Brought earlier,
    // the two amounts would overlap, since only a shortfall is made up.
    bringGold(request, config.flowerPacks()[0][1].number());
    const Value params = Value::object({{"uid", entry[0]}, {"zone", entry[1]}, {"name", entry[2]}, {"level", 0}});
    perform(request, "user.extreme_flower", params);
    return params;
}

// The lengths checked here are those that the operations index by round, level or pack without
// testing them again.
void checkTournament(WorldCheck& check) {
    const Value config = check.tables()["system_simple"]["extreme"];
    check.expectList("system_simple/extreme/flower", 3);
    check.expectList("system_simple/extreme/gambling", 4);
    check.expectList("system_simple/extreme/flower_times", Rules::kTournamentRounds);
    check.expectList("_extreme_flower_rewards", static_cast<int>(TournamentConfig(config).flowerPacks().size()));
    for (const auto& [key, pairs] : config["flower_gift"].members()) {
        for (const Value& pair : pairs.elements()) {
            const std::string id = pair[0].text();
            // The prefixes are the ones that `awardOfPairs` sorts by, so a new kind of id has to
            // be added in both places.
            if (id.starts_with("A_")) check.expectRow("system_simple/extreme/flower_gift/" + key, "avatar", id);
            if (id.starts_with("E_")) check.expectRow("system_simple/extreme/flower_gift/" + key, "equip", id);
        }
    }
}

constexpr double kSignUpsADay = 40;
constexpr double kBetsADay = 40;
// A flower act may place a bet as well, so bets by others can come from both acts.
constexpr double kFlowersADay = 80;

// The acts call sign-up, bet and flowers through `perform` by these same names, so renaming one of
// those operations means changing its act too.
const Feature kTournament = Feature("tournament")
                                .operation("user.my_extreme", myTournament)
                                .operation("user.get_battle_users", battleUsers)
                                .operation("user.extreme_signup", signUp)
                                .operation("user.extreme_change_team", changeTeam)
                                .operation("user.extreme_gamble", gamble)
                                .operation("user.extreme_flower", giveFlowers)
                                .operation("user.extreme_get_fans", fansOf)
                                .operation("user.extreme_reports", reports)
                                .operation("user.extreme_gifts", gifts)
                                .operation("user.extreme_get_gift", claimGift)
                                .operation("user.extreme_grant", bless)
                                .newDay(forgetBlessings)
                                .act("extreme_signup", kSignUpsADay, signUpAsOther)
                                .act("extreme_gamble", kBetsADay, betAsOther)
                                .act("extreme_flower", kFlowersADay, flowersAsOther)
                                .checkWorld(checkTournament);

}  // namespace
}  // namespace standin
