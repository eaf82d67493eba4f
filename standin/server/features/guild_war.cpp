// The guild war's operations: what the war screens show of the season, signing up the guild and its members,
// inspiring the side while it gets ready, the results, the ranks of a war zone and the prizes; and the acts of the
// server's people that give the players of a guild a say and a growing bonus table. The season itself, played as the
// clock passes it, is in guild_war_season.cpp.

#include "rules/guild_war.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/guild_common.h"
#include "server/features/guild_war_season.h"
#include "server/features/population.h"
#include "server/features/top_ups.h"

namespace standin {
namespace {

using namespace guild_war;
namespace Record = PlayerRecord;
using Rules::GuildWarPhase;

using guild_common::answer;
using guild_common::kDone;
using guild_common::kMember;
using guild_common::kNoRight;
using guild_common::kNotInGuild;
using guild_common::kViceLeader;

// The `type` that signs up the whole guild. The other accepted types, 2 and 3, take the other path
// in `enter`, where a member signs up with a team.
constexpr int kGuildSignUp = 1;

// The order ties each key to its amount in `kLargestAmount`, as `inspire` uses one drawn index for
// both. `strengthen` in guild_war_season.cpp reads these same keys by name, so a key added here
// alone would be sold and stored but never reach a fighter.
constexpr const char* kBonusKeys[] = {"hp", "ap", "de_ph", "de_ma", "hit", "flee", "crit", "tough"};
/// What one inspire may add as a flat amount, by the order of `kBonusKeys`.
constexpr int kLargestAmount[] = {300, 60, 30, 30, 15, 15, 15, 15};

// Operations

Value warResults(const Value& entry) {
    const Value results = Value::array();
    for (const Value& result : entry["results"].elements()) {
        // One object per round, with the round as its only key. Anything but a win is told as a
        // loss, so `kBothLost`, which a round gets when neither guild fields anybody, shows as
        // `kLost` too.
        results.push(Value::object({{result["cycle_num"].text(), result["win"] == kWon ? kWon : kLost}}));
    }
    return results;
}

// `catchUp` has to run before `entryOf`: it may replace the season, and an entry taken earlier
// would belong to the old one. A guild outside the season has no entry, and the reads through it
// then fall back to 0 or an empty list.
Value showWarData(Request& request) {
    const Value guild = ownGuild(request);
    if (!guild) return answer(kNotInGuild);
    const Value current = catchUp(request);
    const Value entry = entryOf(request, guild);
    const GuildWarPhase phase = phaseNow(request);
    const Value reply = Value::object({{"time", Value::object({{"lun", phase.round}, {"jie", phase.step}})}});
    if (guild["level"].integerOr(1) < pvpSettings(request)["need_guild_lv"].integerOr(1)) reply.set("no_play", 1);
    if (sitsOut(request, guild, current)) reply.set("war_info", Value::object({{"since", current["start"]}}));
    // Only the match gives an entry its war zone, so this field appears from then on and tells
    // that the guild was placed.
    if (entry["war_zone"]) reply.set("auto_match", entry["war_zone"]);
    const std::string round = std::to_string(phase.round);
    // Counts who would fight now: the players signed up for this round, filled up to five with the
    // strongest members whom the server plays. Two players and ten such members make 5; seven
    // players make 7. The comparison relies on the steps being numbered in the order they pass.
    if (phase.round > 0 && phase.step >= Rules::kMemberSignUp && entry["joined"]) {
        reply.set("member_number", std::ssize(duelistsOf(request, entry, phase.round)));
    }
    // Teams are kept by round, so `member_join` is 0 again in each new round until the caller
    // signs up for it.
    reply.set("report", Value::object({{"association_join", entry["joined"] ? 1 : 0},
                                       {"member_join", entry["members"][round].has(request.caller().uid) ? 1 : 0},
                                       {"war_result", warResults(entry)}}));
    reply.set("score", entry["score"].integerOr(0));
    return reply;
}

/// A team of five slots, each "" or [hero, lane, depth] of an owned hero, at least one of them placed.
Value checkedTeam(Request& request) {
    const Value team = Value::array();
    int placed = 0;
    for (int slot = 0; slot < 5; ++slot) {
        // Exactly five slots are read, so the stored team has five entries whatever length the
        // client sent.
        const Value entry = request.params()["team"][slot];
        if (!entry.isArray()) {
            team.push("");
            continue;
        }
        // The hero must be owned and the lane must be 0, the only one that `duel` sets up.
        // `placementsOf` looks for the hero again when the fight comes, as the record may have
        // changed by then.
        require(request.player()[Record::avatars].has(entry[0]) && entry[1].integer() == 0);
        require(entry[2].number() >= 0 && entry[2].number() <= 1);
        // Built anew from the checked parts, so nothing else that the client put into the slot
        // gets stored.
        team.push(Value::array({entry[0].text(), 0, entry[2].number()}));
        ++placed;
    }
    // A team without a hero would not count as a choice: `placementsOf` would fight with the
    // member's first saved team instead.
    require(placed > 0);
    return team;
}

// Two sign-ups share this operation. The guild's is open in round 1 only, to its leader or vice
// leader, and sets a flag that the match looks for; a member's is open in each round and stores
// the team that the duels use. Both write into the season that `catchUp` returns, which is the
// shared state itself.
Value enter(Request& request) {
    const Value guild = ownGuild(request);
    if (!guild) return answer(kNotInGuild);
    const Value current = catchUp(request);
    const GuildWarPhase phase = phaseNow(request);
    const Value pvp = pvpSettings(request);
    // Guild ids repeat between zones, so the zone is part of the key: guild 12 of zone 3 is
    // "3|12". `match` splits it at the first bar.
    const std::string key = guildKey(request.caller().zone, guild["id"]);
    if (request.intParam("type", 1, 3) == kGuildSignUp) {
        const int rank = request.player()[Record::attrs][Record::association_lv].integerOr(kMember);
        const bool may = phase.round == 1 && phase.step == Rules::kGuildSignUp &&
                         (rank == kLeader || rank == kViceLeader) &&
                         guild["members"].size() >= pvp["need_guild_number"].integerOr(1) &&
                         guild["level"].integerOr(1) >= pvp["need_guild_lv"].integerOr(1);
        if (!may) return answer(kNoRight);
        // The entry holds just this flag until `match` adds zone, id, name, power and score.
        // Signing up twice sets the same flag again and changes nothing.
        current.ensureObject("guilds").ensureObject(key).set("joined", true);
        return answer(kDone);
    }
    const Value entry = current["guilds"][key];
    // `joined` alone is not enough: without a war zone the guild is never paired, so a team would
    // have no fight to go to.
    if (phase.step != Rules::kMemberSignUp || !entry["joined"] || !entry["war_zone"] ||
        sitsOut(request, guild, current)) {
        return answer(kNoRight);
    }
    const Value team = checkedTeam(request);
    // Kept by round and then by uid, the path that `duelistsOf` and `placementsOf` read. Signing
    // up again in the same phase replaces the earlier team.
    entry.ensureObject("members").ensureObject(std::to_string(phase.round)).set(request.caller().uid, team);
    return Value::object({{"res_code", kDone}, {std::string(Record::coin), request.player()[Record::coin]}});
}

// Counts inspires for each member and round, as in "2|1005" for member 1005 in round 2. The count
// sets the price, so a member's price starts over with every round.
std::string inspireKey(Request& request, int round) {
    return concat(round, "|", request.caller().uid);
}

Value inspireData(Request& request) {
    const Value guild = ownGuild(request);
    if (!guild) return answer(kNotInGuild);
    catchUp(request);
    const Value entry = entryOf(request, guild);
    const int made = entry["inspired"][inspireKey(request, phaseNow(request).round)].integerOr(0);
    const Value reply = Value::object({{"inspire_num", made}});
    if (entry["inspire"].size() > 0) reply.set("inspire", entry["inspire"].clone());
    return reply;
}

// The order is: refuse by phase, pay, count, draw the bonus, then write the table, the history and
// the guild currency. The price depends on how many inspires the caller has already made this
// round.
Value inspire(Request& request) {
    const Value guild = ownGuild(request);
    if (!guild) return answer(kNotInGuild);
    catchUp(request);
    const Value entry = entryOf(request, guild);
    const GuildWarPhase phase = phaseNow(request);
    // Any phase but getting ready refuses; between phases too, and a guild that is not in the war at all. The client
    // reads any phase but 0 and getting ready as a refusal.
    if (phase.step != Rules::kGetReady || !entry["joined"]) {
        // A guild outside the war that asks while the others get ready must be told -1, since its
        // true step would read as success. Between phases the step is 0, and that becomes -1 as
        // well.
        const bool told = phase.step != 0 && phase.step != Rules::kGetReady;
        return Value::object({{"jie", told ? static_cast<int>(phase.step) : -1}});
    }
    const Value settings = pvpSettings(request)["inspire"];
    const std::string key = inspireKey(request, phase.round);
    const int made = entry["inspired"][key].integerOr(0);
    Character& player = request.caller();
    // Paid before anything is written to the entry, so a refusal here leaves the count, the table
    // and the history as they were.
    payCoin(request, player, static_cast<int>(Rules::guildWarInspireCost(settings["use_coin"], made)));
    entry.ensureObject("inspired").set(key, made + 1);

    Dice& dice = request.dice();
    const int stat = dice.below(std::ssize(kBonusKeys));
    // An inspire adds either a rate or a flat amount. The other one stays 0, so both can be added
    // to the table without asking which was drawn.
    const bool asRate = dice.chance(0.5);
    const double rate = asRate ? dice.between(1, 3) / 100.0 : 0;
    // From a third of the largest amount up to all of it: 100 to 300 for `hp`, 5 to 15 for `hit`.
    const int amount = asRate ? 0 : dice.between(kLargestAmount[stat] / 3, kLargestAmount[stat]);
    // Unlike the count, the table is not kept by round: it belongs to the whole guild and carries
    // its bonuses into the season's later rounds.
    const Value table = entry.ensureObject("inspire");
    const Value pair = table[kBonusKeys[stat]].orElse(Value::array({0, 0}));
    // Rates and amounts add up separately, and `inspired` applies them together at the fight. With
    // a pair of [0.02, 150], 1000 hp become 1000 * 1.02 + 150 = 1170.
    table.set(kBonusKeys[stat], Value::array({pair[0].number() + rate, pair[1].number() + amount}));
    entry.ensureArray("history").push(Value::object({{"time", request.now()},
                                                     {"inspire_num", made + 1},
                                                     {"name", player.record["name"]},
                                                     {"type", kBonusKeys[stat]},
                                                     {"num_type", asRate ? 1 : 0},
                                                     {"num", asRate ? rate : amount}}));

    const Value attrs = player.record[Record::attrs];
    attrs.set(Record::association_gold,
              attrs[Record::association_gold].numberOr(0) + settings["gift"]["guild_currency"].numberOr(0));
    return Value::object({{"jie", phase.step},
                          {"inspire_data", table.clone()},
                          {"inspire", Value::object({{"type", kBonusKeys[stat]}, {"num1", rate}, {"num2", amount}})},
                          {std::string(Record::coin), player.record[Record::coin]},
                          {std::string(Record::vip_lv), player.record[Record::vip_lv]},
                          {std::string(Record::vip_exp), player.record[Record::vip_exp]},
                          {std::string(Record::association_gold), attrs[Record::association_gold]}});
}

Value inspireHistory(Request& request) {
    const Value guild = ownGuild(request);
    if (!guild) return answer(kNotInGuild);
    catchUp(request);
    const Value history = entryOf(request, guild)["history"];
    // Covers both a guild without an entry and one that nobody has inspired yet; the reply then
    // leaves the key out.
    if (history.size() == 0) return Value::object();
    return Value::object({{"inspire_history", history.clone()}});
}

Value inspireTeam(Request& request) {
    const Value guild = ownGuild(request);
    if (!guild) return answer(kNotInGuild);
    catchUp(request);
    const int round = phaseNow(request).round;
    const Value team = entryOf(request, guild)["members"][std::to_string(round)][request.caller().uid];
    if (!team.isArray()) return Value::object();
    const Value rows = Value::array();
    for (int slot = 0; slot < team.size(); ++slot) {
        // Empty slots give no row, but each hero keeps its own slot number: heroes in slots 0 and
        // 3 make two rows, numbered 0 and 3.
        if (team[slot].isArray()) rows.push(compactHero(request.player(), team[slot][0].text(), slot));
    }
    const Value& player = request.player();
    return Value::object(
        {{"team",
          Value::object(
              {{"uid", request.caller().uid}, {"lv", player[Record::lv]}, {"name", player["name"]}, {"data", rows}})}});
}

/// -1: the guild is not in this season; -2: the season has not begun.
Value fightResults(Request& request) {
    const Value guild = ownGuild(request);
    if (!guild) return answer(kNotInGuild);
    const Value current = catchUp(request);
    if (request.nowMs() < current["start"].number()) return Value::object({{"status", -2}});
    const Value entry = entryOf(request, guild);
    if (!entry["joined"]) return Value::object({{"status", -1}});
    const Value unfought = Value::array();
    const std::string own = guildKey(request.caller().zone, guild["id"]);
    for (const auto& [round, pairs] : current["pairs"].members()) {
        // A round is paired when its sides start to get ready and marked as played when its fight
        // begins, so only the pairings in between are listed here. Played rounds are in `results`.
        if (current["played"].has(round)) continue;
        for (const Value& pairing : pairs.elements()) {
            const bool first = pairing[0].text() == own;
            // Passes over the pairings of other guilds, and a bye, whose second key is empty and
            // names no opponent.
            if ((!first && pairing[1].text() != own) || pairing[1].text().empty()) continue;
            const Value other = current["guilds"][pairing[first ? 1 : 0].text()];
            // `vs` names the guilds in the order of the pairing, not the caller's first, just as
            // `resultFor` does for the rounds already fought.
            const Value a = current["guilds"][pairing[0].text()], b = current["guilds"][pairing[1].text()];
            unfought.push(Value::object({{"icon", other["icon"]},
                                         {"zone", other["zone"]},
                                         {"cycle_num", textToNumber(round)},
                                         {"vs", concat(a["name"].text(), "|", b["name"].text())}}));
        }
    }
    return Value::object({{"status", 1},
                          {"war_zone", entry["war_zone"].integerOr(0)},
                          {"myicon", guild["icon"]},
                          {"result", Value::object({{"fight", entry["results"].orElse(Value::array()).clone()},
                                                    {"score", entry["score"].integerOr(0)}})},
                          {"no_pk_association", unfought}});
}

/// 0: nothing is ranked before the match; 2: the guild did not sign up; 3: its level keeps it out of the war.
Value warRanks(Request& request) {
    const Value guild = ownGuild(request);
    if (!guild) return answer(kNotInGuild);
    const Value current = catchUp(request);
    if (guild["level"].integerOr(1) < pvpSettings(request)["need_guild_lv"].integerOr(1)) {
        return Value::object({{"status", 3}});
    }
    if (!current["matched"]) return Value::object({{"status", 0}});
    const Value entry = entryOf(request, guild);
    // After the match every guild that signed up has a war zone, so one without has not signed up.
    if (!entry["war_zone"]) return Value::object({{"status", 2}});
    // In the order the guilds were kept, as the ranking sorts them itself.
    const Value list = Value::array();
    for (const auto& [key, other] : current["guilds"].members()) {
        if (other["war_zone"] != entry["war_zone"]) continue;
        list.push(Value::object({{"id", other["id"]},
                                 {"zone", other["zone"]},
                                 {"war_zone", other["war_zone"]},
                                 {"name", other["name"]},
                                 {"icon", other["icon"]},
                                 {"score", other["score"]},
                                 {"power", other["power"]}}));
    }
    return Value::object(
        {{"status", 1}, {"war_zone", entry["war_zone"]}, {"rank", Value::object({{entry["war_zone"].text(), list}})}});
}

/// -1 for a guild without a place; 0 while the season runs; 1 once its last fight is over.
Value rewardData(Request& request) {
    const Value guild = ownGuild(request);
    if (!guild) return answer(kNotInGuild);
    const Value current = catchUp(request);
    const Value entry = entryOf(request, guild);
    if (!entry["war_zone"]) return Value::object({{"status", -1}});
    // Counts the rounds that `advance` has played. The prizes also wait for the timetable's
    // `fightOver`.
    const int status = current["played"].size() == Rules::kGuildWarBouts ? 1 : 0;
    // The place is worked out from the scores at this moment, so it can still change while rounds
    // are left.
    return Value::object({{"status", status}, {"war_zone", entry["war_zone"]}, {"rank", placeOf(current, entry)}});
}

// Acts

/// A leader whom the server plays hands the guild to its first player before the war's sign-up ends, so that the
/// guild has a say in whether it fights.
Value handOverTheLead(Request& request) {
    const Value guild = ownGuild(request);
    require(guild && guild["members"][request.caller().uid]["rank"].integerOr(kMember) == kLeader, Code::kNotOpen);
    std::string chosen;
    for (const auto& [uid, member] : guild["members"].members()) {
        const auto person = request.person(uid);
        // Takes the first player in the order of the member list; the later ones are passed over
        // once `chosen` is filled. A guild without players leaves it empty, and the act is
        // refused.
        if (chosen.empty() && person && !person->simulated) chosen = uid;
    }
    require(!chosen.empty(), Code::kNotOpen);
    const Value reply = perform(request, "user.modify_association",
                                Value::object({{"uid", chosen}, {"zone", request.caller().zone}, {"num", kLeader}}));
    require(reply["res_code"].integer() == kDone, Code::kNotOpen);
    return Value::object({{"uid", chosen}});
}

/// A member whom the server plays inspires the guild's side while it gets ready, topping up first when short, so that
/// the players of the guild see its bonus table and the history grow.
Value inspireTheSide(Request& request) {
    // Asked first because it needs only the clock, and most calls of this act end here.
    require(phaseNow(request).step == Rules::kGetReady, Code::kNotOpen);
    const Value guild = ownGuild(request);
    require(guild.exists(), Code::kNotOpen);
    // Besides the count, this call brings the season up to date through `catchUp`, which `entryOf`
    // on the next line depends on.
    const Value shown = perform(request, "user.get_inspire_data");
    require(entryOf(request, guild)["joined"].truthy(), Code::kNotOpen);
    // The same cost function and count that `inspire` will use, so the top-up is measured by the
    // very price about to be asked.
    topUpToCover(request, Rules::guildWarInspireCost(pvpSettings(request)["inspire"]["use_coin"],
                                                     shown["inspire_num"].integerOr(0)));
    const Value reply = perform(request, "user.inspire_association_race");
    require(reply["jie"].integerOr(0) == Rules::kGetReady, Code::kNotOpen);
    // `shown` was read before the inspire, hence the 1 added for the one just made.
    return Value::object({{"type", reply["inspire"]["type"]}, {"inspire_num", shown["inspire_num"].integerOr(0) + 1}});
}

// Looks for the tables that the war reads with defaults or skips in silence: `grantPrizes`, for
// one, passes over a guild whose prize is not an object, so a gap there would otherwise go
// unnoticed.
void checkWar(WorldCheck& check) {
    const Value pvp = check.tables()["association_simple"]["the_guild_pvp"];
    check.expectList("association_simple/the_guild_pvp/inspire/use_coin", 5);
    for (int division = 1; division <= 8; ++division) {
        check.expectList(concat("association_simple/the_guild_pvp/war_zone/", division), 2);
    }
    check.expectText("guild_war", kPrizeMail);
    if (!pvp["gift"]["season_gift"].isObject()) check.report("association_simple/the_guild_pvp", "has no prizes");
}

// Most fall outside the short time to get ready, and are refused at once; the rest come to about one a guild a round.
constexpr double kInspiresADay = 600;

// The acts above call operations by these names through `perform`, so a rename has to be made
// there too. `handOutDuePrizes` lets the prizes go out without anybody opening a war screen; until
// they are due it only compares one stored time with the clock.
const Feature kGuildWar = Feature("guild_war")
                              .operation("user.show_war_data", showWarData)
                              .operation("user.operator_association_war", enter)
                              .operation("user.get_inspire_data", inspireData)
                              .operation("user.inspire_association_race", inspire)
                              .operation("user.get_inspire_history", inspireHistory)
                              .operation("user.get_inspire_team", inspireTeam)
                              .operation("user.get_fight_result", fightResults)
                              .operation("user.get_war_rank", warRanks)
                              .operation("user.get_reward_data", rewardData)
                              .act("hand_over_the_lead", 1, handOverTheLead)
                              .act("inspire_the_side", kInspiresADay, inspireTheSide)
                              .settle(handOutDuePrizes)
                              .checkWorld(checkWar);

}  // namespace
}  // namespace standin
