// The guild war: a season of seven rounds by the schedule that the client computes too. Guilds sign up in the first
// phase, those that the server's people lead by themselves at its end; the match then spreads the signed-up guilds
// of every zone over war zones of eight. Each round pairs the guilds of a war zone by score, and its fight sets their
// members against each other in duels, kept for replays. Members inspire their guild's side while it gets ready;
// the season's end hands out its prizes by division and place.
//
// Nothing runs on a timer: every call of the war first plays what the clock has passed. Only the pairings that hold a
// guild with a player in it are fought out duel by duel; the others go by power, as nobody watches them.

#include <algorithm>
#include <cmath>
#include <map>

#include "battle/sim/battle.h"
#include "core/strings.h"
#include "rules/guild_war.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/fights.h"
#include "server/features/guilds.h"
#include "server/features/mail.h"
#include "server/features/population.h"
#include "server/features/top_ups.h"

namespace standin {
namespace {

namespace Record = PlayerRecord;
using Rules::GuildWarPhase;
using Rules::GuildWarTiming;

constexpr int kPrizeMail = 74001;

constexpr int kDone = 1;
constexpr int kNotInGuild = -1;
constexpr int kRefused = -2;

constexpr int kLeader = 0;
constexpr int kViceLeader = 1;
constexpr int kMember = 3;
constexpr int kGuildSignUp = 1;

constexpr int kWon = 1, kLost = 2, kBothLost = 3;
constexpr int kDuelists = 5;
constexpr int kWarZoneSize = 8;
constexpr int kLanes = 1;
constexpr double kFront = 0.3, kBack = 0.1;
constexpr int kLongReach = 500;

constexpr char kState[] = "guild_war";
constexpr const char* kBonusKeys[] = {"hp", "ap", "de_ph", "de_ma", "hit", "flee", "crit", "tough"};
/// What one inspire may add as a flat amount, by the order of `kBonusKeys`.
constexpr int kLargestAmount[] = {300, 60, 30, 30, 15, 15, 15, 15};

Value pvpSettings(const Context& context) {
    return context.table("association_simple")["the_guild_pvp"];
}

GuildWarTiming timingOf(const Context& context) {
    return GuildWarTiming::fromTable(pvpSettings(context)["time"]);
}

std::string guildKey(std::string_view zone, const Value& id) {
    return concat(zone, "|", id.text());
}

Value season(Context& context) {
    return context.shared(kState)["season"];
}

double spanStart(const Context& context, const Value& season, int round, int step) {
    return Rules::guildWarStepSpan(timingOf(context), season["start"].number(), round, step).start;
}

/// The caller's guild in the zone's store; absent without one.
Value ownGuild(Request& request) {
    const Value id = request.player()[Record::attrs][Record::association_id];
    if (!id) return {};
    return guildsOf(request, request.caller().zone)[id.text()];
}

/// The caller's guild in this season; absent when it has no part in it.
Value entryOf(Request& request, const Value& guild) {
    return season(request)["guilds"][guildKey(request.caller().zone, guild["id"])];
}

Value answer(int code) {
    return Value::object({{"res_code", code}});
}

// Sides

struct Duelist {
    std::string uid;
    double power = 0;
    bool simulated = true;
};

/// The members who fight a round for their guild: those who signed up, then the strongest of the server's people.
std::vector<Duelist> duelistsOf(Context& context, const Value& entry, int round) {
    const Value guild = guildsOf(context, entry["zone"].text())[entry["id"].text()];
    const Value signedUp = entry["members"][std::to_string(round)];
    std::vector<Duelist> players, people;
    for (const auto& [uid, member] : guild["members"].members()) {
        const auto person = context.person(uid);
        if (!person) continue;
        if (!person->simulated) {
            if (signedUp.has(uid)) players.push_back({uid, person->power, false});
        } else {
            people.push_back({uid, person->power, true});
        }
    }
    std::ranges::stable_sort(people, std::greater{}, &Duelist::power);
    for (const Duelist& person : people) {
        if (std::ssize(players) >= kDuelists) break;
        players.push_back(person);
    }
    return players;
}

bool hasPlayers(Context& context, const Value& entry) {
    const Value guild = guildsOf(context, entry["zone"].text())[entry["id"].text()];
    return std::ranges::any_of(guild["members"].members(), [&context](const auto& member) {
        const auto person = context.person(member.first);
        return person && !person->simulated;
    });
}

/// The placements that a member fights with: the team signed up with, else the first team along the lane.
std::vector<Value> placementsOf(Context& context, const Character& character, const Value& entry, int round) {
    std::vector<Value> placed;
    const Value& record = character.record;
    const Value team = entry["members"][std::to_string(round)][character.uid];
    for (const Value& slot : team.elements()) {
        if (slot.isArray() && record[Record::avatars].has(slot[0])) placed.push_back(slot);
    }
    if (!placed.empty()) return placed;
    for (const Value& key : record[Record::team][0].elements()) {
        if (!key || !record[Record::avatars].has(key)) continue;
        const Hero hero = Hero::ofPlayer(heroTablesOf(context), record, key.text());
        placed.push_back(Value::array({key, 0, hero.getRange() < kLongReach ? kFront : kBack}));
    }
    return placed;
}

/// The inspire table's rate and amount on one statistic.
int inspired(int value, const Value& pair) {
    return static_cast<int>(std::floor(value * (1 + pair[0].numberOr(0)) + pair[1].numberOr(0)));
}

void strengthen(Fighter& fighter, const Value& bonus) {
    fighter.hpMax = inspired(fighter.hpMax, bonus["hp"]);
    fighter.hp = fighter.hpMax;
    fighter.ap = inspired(fighter.ap, bonus["ap"]);
    fighter.dePh = inspired(fighter.dePh, bonus["de_ph"]);
    fighter.deMa = inspired(fighter.deMa, bonus["de_ma"]);
    fighter.hit = inspired(fighter.hit, bonus["hit"]);
    fighter.flee = inspired(fighter.flee, bonus["flee"]);
    fighter.crit = inspired(fighter.crit, bonus["crit"]);
    fighter.tough = inspired(fighter.tough, bonus["tough"]);
}

/// Fields a member with the guild's inspire bonus and what its learned skills add.
void fieldMember(Context& context, Battlefield& field, int side, const Character& character, const Value& entry,
                 int round) {
    const Value guild = guildsOf(context, entry["zone"].text())[entry["id"].text()];
    for (const Value& placed : placementsOf(context, character, entry, round)) {
        auto fighter =
            std::make_shared<Fighter>(Hero::ofPlayer(heroTablesOf(context), character.record, placed[0].text()));
        fighter->goFight(side, 0, placed[2].number(), field.getTeamList(side).empty());
        strengthen(*fighter, entry["inspire"]);
        if (guildSkillsInFights) guildSkillsInFights(context, guild, character, *fighter);
        field.add(side, fighter);
    }
}

Value userOf(const Character& character) {
    return Value::object({{"name", character.record["name"]}, {"lv", character.record[Record::lv]}});
}

/// One duel, kept for its replays: {user_a, user_b, sign, fight_id}; `sign` 1 when the first side won.
Value duel(Request& request, const Value& first, const Character& a, const Value& second, const Character& b,
           int round) {
    Battle battle(heroTablesOf(request), kLanes, WinRule::suddenDeath);
    fieldMember(request, battle.field(), 1, a, first, round);
    fieldMember(request, battle.field(), 2, b, second, round);
    const double powerA = teamPower(battle.field().getTeamList(1));
    const double powerB = teamPower(battle.field().getTeamList(2));
    Value reply = fightOut(request, battle, powerA >= powerB ? 1 : 2);
    reply.set("def_th", powerA >= powerB ? 1 : 0);
    reply.set("my_pr_power", powerA);
    reply.set("pr_power", powerB);
    reply.set("users", Value::object({{"user_a", userOf(a)}, {"user_b", userOf(b)}}));
    reply.set("subtime", request.now());
    return Value::object({{"user_a", userOf(a)},
                          {"user_b", userOf(b)},
                          {"sign", reply["sign"] == 1 ? 1 : 2},
                          {"fight_id", keepForReplays(request, reply)}});
}

// The season

/// Every guild of every zone that takes part, with what the war keeps of it.
void signUpThePeople(Request& request, const Value& current) {
    const Value guilds = current.ensureObject("guilds");
    const int least = pvpSettings(request)["need_guild_number"].integerOr(1);
    for (const auto& [zone, people] : request.table("_population")["zones"].members()) {
        for (const auto& [id, guild] : guildsOf(request, zone).members()) {
            if (guild["members"].size() < least) continue;
            std::string leader;
            for (const auto& [uid, member] : guild["members"].members()) {
                if (member["rank"].integerOr(kLeader) == kLeader) leader = uid;
            }
            if (leader.empty()) continue;
            const auto person = request.person(leader);
            if (!person || !person->simulated) continue;
            const Value entry = guilds.ensureObject(guildKey(zone, guild["id"]));
            entry.set("joined", true);
        }
    }
}

/// The match: every signed-up guild gets its name, logo and power, and a war zone in turns, so that guilds of
/// several zones meet in each.
void match(Request& request, const Value& current) {
    signUpThePeople(request, current);
    std::vector<std::pair<std::string, Value>> joined;
    for (const auto& [key, entry] : current["guilds"].members()) {
        if (!entry["joined"]) continue;
        const std::size_t bar = key.find('|');
        const std::string zone = key.substr(0, bar);
        const Value guild = guildsOf(request, zone)[key.substr(bar + 1)];
        if (!guild) continue;
        double power = 0;
        for (const auto& [uid, member] : guild["members"].members()) {
            if (const auto person = request.person(uid)) power += std::round(person->power);
        }
        entry.set("zone", zone);
        entry.set("id", guild["id"]);
        entry.set("name", guild["name"]);
        entry.set("icon", guild["icon"]);
        entry.set("power", power);
        entry.set("score", 0);
        entry.set("results", Value::array());
        joined.emplace_back(key, entry);
    }
    // By guild id first, so that a war zone holds the same ids of several zones.
    std::ranges::stable_sort(joined, [](const auto& a, const auto& b) {
        return std::pair(a.second["id"].integer(), a.first) < std::pair(b.second["id"].integer(), b.first);
    });
    const int zones = std::max<int>(1, (std::ssize(joined) + kWarZoneSize - 1) / kWarZoneSize);
    for (int i = 0; i < std::ssize(joined); ++i) joined[i].second.set("war_zone", i % zones + 1);
    current.set("matched", true);
}

/// The guilds of each war zone, best first, paired off; the last of an odd number has a bye.
void pair(const Value& current, int round) {
    std::map<int, std::vector<std::pair<std::string, Value>>> byZone;
    for (const auto& [key, entry] : current["guilds"].members()) {
        if (entry["war_zone"]) byZone[entry["war_zone"].integer()].emplace_back(key, entry);
    }
    const Value pairs = Value::array();
    for (auto& [zone, guilds] : byZone) {
        std::ranges::stable_sort(guilds, [](const auto& a, const auto& b) {
            return std::pair(a.second["score"].number(), a.second["power"].number()) >
                   std::pair(b.second["score"].number(), b.second["power"].number());
        });
        for (std::size_t i = 0; i < guilds.size(); i += 2) {
            pairs.push(Value::array({guilds[i].first, i + 1 < guilds.size() ? guilds[i + 1].first : ""}));
        }
    }
    current.ensureObject("pairs").set(std::to_string(round), pairs);
}

/// What a guild keeps of a round, from its own side.
Value resultFor(const Value& own, const Value& other, int round, int win, const Value& duels, int ownCount,
                int otherCount, bool ownFirst) {
    const std::string vs = ownFirst ? concat(own["name"].text(), "|", other["name"].text())
                                    : concat(other["name"].text(), "|", own["name"].text());
    return Value::object({{"cycle_num", round},
                          {"vs", vs},
                          {"icon", own["icon"]},
                          {"other_icon", other["icon"]},
                          {"zone", other["zone"]},
                          {"win", win},
                          {"team1_num", ownCount},
                          {"team2_num", otherCount},
                          {"list", duels.clone()}});
}

void noteWin(const Value& entry) {
    entry.set("score", entry["score"].integerOr(0) + 1);
}

/// Duel by duel between the members of both guilds.
void fightOutPairing(Request& request, const Value& a, const Value& b, int round) {
    const std::vector<Duelist> sideA = duelistsOf(request, a, round);
    const std::vector<Duelist> sideB = duelistsOf(request, b, round);
    const Value duels = Value::array();
    int winsA = 0, winsB = 0;
    for (std::size_t i = 0; i < std::min(sideA.size(), sideB.size()); ++i) {
        Character* first = request.character(sideA[i].uid);
        Character* second = request.character(sideB[i].uid);
        if (!first || !second) continue;
        const Value fought = duel(request, a, *first, b, *second, round);
        (fought["sign"] == 1 ? winsA : winsB) += 1;
        duels.push(fought);
    }
    int win = kBothLost;
    if (!sideA.empty() || !sideB.empty()) {
        // A guild that fields nobody loses; even duels go to the guild that the pairing put first.
        win = sideB.empty() || (!sideA.empty() && winsA >= winsB) ? kWon : kLost;
    }
    if (win == kWon) noteWin(a);
    if (win == kLost) noteWin(b);
    const int back = win == kBothLost ? kBothLost : win == kWon ? kLost : kWon;
    a["results"].push(resultFor(a, b, round, win, duels, std::ssize(sideA), std::ssize(sideB), true));
    // The logbook shows each guild's own players on the left and reads `sign` as the left one's win, so the
    // second guild's copy names its own players' wins with 1.
    const Value seenFromB = duels.clone();
    for (const Value& fought : seenFromB.elements()) fought.set("sign", fought["sign"] == 1 ? 2 : 1);
    b["results"].push(resultFor(b, a, round, back, seenFromB, std::ssize(sideB), std::ssize(sideA), false));
}

/// Nobody watches two guilds of the server's people: the stronger wins more often.
void settleUnwatched(Request& request, const Value& a, const Value& b, int round) {
    const double powerA = a["power"].number() + 1, powerB = b["power"].number() + 1;
    const bool aWon = request.dice().unit() * (powerA + powerB) < powerA;
    noteWin(aWon ? a : b);
    const Value none = Value::array();
    a["results"].push(resultFor(a, b, round, aWon ? kWon : kLost, none, 0, 0, true));
    b["results"].push(resultFor(b, a, round, aWon ? kLost : kWon, none, 0, 0, false));
}

void play(Request& request, const Value& current, int round) {
    const Value guilds = current["guilds"];
    for (const Value& pairing : current["pairs"][std::to_string(round)].elements()) {
        const Value a = guilds[pairing[0].text()];
        if (pairing[1].text().empty()) {
            noteWin(a);
            a["results"].push(Value::object({{"cycle_num", round},
                                             {"vs", concat(a["name"].text(), "|")},
                                             {"icon", a["icon"]},
                                             {"other_icon", -1},
                                             {"zone", a["zone"]},
                                             {"win", kWon},
                                             {"list", Value::array()}}));
            continue;
        }
        const Value b = guilds[pairing[1].text()];
        if (hasPlayers(request, a) || hasPlayers(request, b)) {
            fightOutPairing(request, a, b, round);
        } else {
            settleUnwatched(request, a, b, round);
        }
    }
}

/// The guilds of a war zone by score and then power, best first.
std::vector<Value> standings(const Value& current, int warZone) {
    std::vector<Value> guilds;
    for (const auto& [key, entry] : current["guilds"].members()) {
        if (entry["war_zone"].integer() == warZone && warZone != 0) guilds.push_back(entry);
    }
    std::ranges::stable_sort(guilds, [](const Value& a, const Value& b) {
        return std::pair(a["score"].number(), a["power"].number()) >
               std::pair(b["score"].number(), b["power"].number());
    });
    return guilds;
}

int placeOf(const Value& current, const Value& entry) {
    const std::vector<Value> guilds = standings(current, entry["war_zone"].integer());
    for (int i = 0; i < std::ssize(guilds); ++i) {
        if (guilds[i]["zone"] == entry["zone"] && guilds[i]["id"] == entry["id"]) return i + 1;
    }
    return 0;
}

/// Every player of a guild finds the prize of its division and place in the mail box.
void grantPrizes(Request& request, const Value& current) {
    const Value pvp = pvpSettings(request);
    for (const auto& [key, entry] : current["guilds"].members()) {
        if (!entry["war_zone"]) continue;
        const int division = Rules::guildWarDivision(pvp["war_zone"], entry["war_zone"].number());
        const int place = placeOf(current, entry);
        const Value prize = pvp["gift"]["season_gift"][std::to_string(division)][std::to_string(place)];
        if (!prize.isObject()) continue;
        const Value guild = guildsOf(request, entry["zone"].text())[entry["id"].text()];
        for (const auto& [uid, member] : guild["members"].members()) {
            const auto person = request.person(uid);
            if (!person || person->simulated) continue;
            const Value gifts = mailboxOf(request, uid).ensureObject("gifts");
            gifts.set(concat("guild_war_", current["start"].text()),
                      Value::object({{"status", 0},
                                     {"info_type", kPrizeMail},
                                     {"info_data", Value::array({division, place})},
                                     {"gift_dict", prize.clone()},
                                     {"time", request.now()}}));
        }
    }
    current.set("granted", true);
}

/// Plays whatever of a season lies before `upTo`.
void advance(Request& request, const Value& current, double upTo) {
    const GuildWarTiming timing = timingOf(request);
    const double start = current["start"].number();
    if (!current["matched"] && upTo >= start + timing.guildSignUp) match(request, current);
    for (int round = 1; round <= Rules::kGuildWarBouts; ++round) {
        const std::string key = std::to_string(round);
        if (!current["pairs"].has(key) && upTo >= spanStart(request, current, round, Rules::kGetReady)) {
            pair(current, round);
        }
        if (!current["played"].has(key) && current["pairs"].has(key) &&
            upTo >= spanStart(request, current, round, Rules::kFight)) {
            play(request, current, round);
            current.ensureObject("played").set(key, true);
        }
    }
    const double over = Rules::guildWarTimetable(timing, start).fightOver;
    if (!current["granted"] && current["played"].size() == Rules::kGuildWarBouts && upTo >= over) {
        grantPrizes(request, current);
    }
}

/// Catches the war up with the clock; a season that the clock has left is finished first.
Value catchUp(Request& request) {
    const Value state = request.shared(kState);
    const double now = request.nowMs();
    const double start = Rules::guildWarTimetable(timingOf(request), now).fightStart;
    if (state["season"] && state["season"]["start"].number() != start) {
        advance(request, state["season"], std::numeric_limits<double>::infinity());
        state.set("last", state["season"]);
        state.erase("season");
    }
    if (!state["season"]) state.set("season", Value::object({{"start", start}, {"guilds", Value::object()}}));
    advance(request, state["season"], now);
    return state["season"];
}

GuildWarPhase phaseNow(Request& request) {
    return Rules::guildWarPhase(timingOf(request), request.nowMs());
}

/// The player joined after the match, and sits this season out.
bool sitsOut(Request& request, const Value& guild, const Value& current) {
    const double since = guild["members"][request.caller().uid]["since"].numberOr(0);
    const GuildWarTiming timing = timingOf(request);
    const double matched = current["start"].number() + timing.guildSignUp + timing.match;
    return request.nowMs() > matched && since > matched;
}

// Operations

Value warResults(const Value& entry) {
    const Value results = Value::array();
    for (const Value& result : entry["results"].elements()) {
        results.push(Value::object({{result["cycle_num"].text(), result["win"] == kWon ? kWon : kLost}}));
    }
    return results;
}

Value showWarData(Request& request) {
    const Value guild = ownGuild(request);
    if (!guild) return answer(kNotInGuild);
    const Value current = catchUp(request);
    const Value entry = entryOf(request, guild);
    const GuildWarPhase phase = phaseNow(request);
    const Value reply = Value::object({{"time", Value::object({{"lun", phase.round}, {"jie", phase.step}})}});
    if (guild["level"].integerOr(1) < pvpSettings(request)["need_guild_lv"].integerOr(1)) reply.set("no_play", 1);
    if (sitsOut(request, guild, current)) reply.set("war_info", Value::object({{"since", current["start"]}}));
    if (entry["war_zone"]) reply.set("auto_match", entry["war_zone"]);
    const std::string round = std::to_string(phase.round);
    if (phase.round > 0 && phase.step >= Rules::kMemberSignUp && entry["joined"]) {
        reply.set("member_number", std::ssize(duelistsOf(request, entry, phase.round)));
    }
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
        const Value entry = request.params()["team"][slot];
        if (!entry.isArray()) {
            team.push("");
            continue;
        }
        require(request.player()[Record::avatars].has(entry[0]) && entry[1].integer() == 0);
        require(entry[2].number() >= 0 && entry[2].number() <= 1);
        team.push(Value::array({entry[0].text(), 0, entry[2].number()}));
        ++placed;
    }
    require(placed > 0);
    return team;
}

Value enter(Request& request) {
    const Value guild = ownGuild(request);
    if (!guild) return answer(kNotInGuild);
    const Value current = catchUp(request);
    const GuildWarPhase phase = phaseNow(request);
    const Value pvp = pvpSettings(request);
    const std::string key = guildKey(request.caller().zone, guild["id"]);
    if (request.intParam("type", 1, 3) == kGuildSignUp) {
        const int rank = request.player()[Record::attrs][Record::association_lv].integerOr(kMember);
        const bool may = phase.round == 1 && phase.step == Rules::kGuildSignUp &&
                         (rank == kLeader || rank == kViceLeader) &&
                         guild["members"].size() >= pvp["need_guild_number"].integerOr(1) &&
                         guild["level"].integerOr(1) >= pvp["need_guild_lv"].integerOr(1);
        if (!may) return answer(kRefused);
        current.ensureObject("guilds").ensureObject(key).set("joined", true);
        return answer(kDone);
    }
    const Value entry = current["guilds"][key];
    if (phase.step != Rules::kMemberSignUp || !entry["joined"] || !entry["war_zone"] ||
        sitsOut(request, guild, current)) {
        return answer(kRefused);
    }
    const Value team = checkedTeam(request);
    entry.ensureObject("members").ensureObject(std::to_string(phase.round)).set(request.caller().uid, team);
    return Value::object({{"res_code", kDone}, {std::string(Record::coin), request.player()[Record::coin]}});
}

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

Value inspire(Request& request) {
    const Value guild = ownGuild(request);
    if (!guild) return answer(kNotInGuild);
    catchUp(request);
    const Value entry = entryOf(request, guild);
    const GuildWarPhase phase = phaseNow(request);
    // Any phase but getting ready refuses; between phases too, and a guild that is not in the war at all. The client
    // reads any phase but 0 and getting ready as a refusal.
    if (phase.step != Rules::kGetReady || !entry["joined"]) {
        const bool told = phase.step != 0 && phase.step != Rules::kGetReady;
        return Value::object({{"jie", told ? static_cast<int>(phase.step) : -1}});
    }
    const Value settings = pvpSettings(request)["inspire"];
    const std::string key = inspireKey(request, phase.round);
    const int made = entry["inspired"][key].integerOr(0);
    Character& player = request.caller();
    payCoin(request, player, static_cast<int>(Rules::guildWarInspireCost(settings["use_coin"], made)));
    entry.ensureObject("inspired").set(key, made + 1);

    Dice& dice = request.dice();
    const int stat = dice.below(std::ssize(kBonusKeys));
    const bool asRate = dice.chance(0.5);
    const double rate = asRate ? dice.between(1, 3) / 100.0 : 0;
    const int amount = asRate ? 0 : dice.between(kLargestAmount[stat] / 3, kLargestAmount[stat]);
    const Value table = entry.ensureObject("inspire");
    const Value pair = table[kBonusKeys[stat]].orElse(Value::array({0, 0}));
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
        if (current["played"].has(round)) continue;
        for (const Value& pairing : pairs.elements()) {
            const bool first = pairing[0].text() == own;
            if ((!first && pairing[1].text() != own) || pairing[1].text().empty()) continue;
            const Value other = current["guilds"][pairing[first ? 1 : 0].text()];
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
    const int status = current["played"].size() == Rules::kGuildWarBouts ? 1 : 0;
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
    require(phaseNow(request).step == Rules::kGetReady, Code::kNotOpen);
    const Value guild = ownGuild(request);
    require(guild.exists(), Code::kNotOpen);
    const Value shown = perform(request, "user.get_inspire_data");
    require(entryOf(request, guild)["joined"].truthy(), Code::kNotOpen);
    topUpToCover(request, Rules::guildWarInspireCost(pvpSettings(request)["inspire"]["use_coin"],
                                                     shown["inspire_num"].integerOr(0)));
    const Value reply = perform(request, "user.inspire_association_race");
    require(reply["jie"].integerOr(0) == Rules::kGetReady, Code::kNotOpen);
    return Value::object({{"type", reply["inspire"]["type"]}, {"inspire_num", shown["inspire_num"].integerOr(0) + 1}});
}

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
                              .checkWorld(checkWar);

}  // namespace
}  // namespace standin
