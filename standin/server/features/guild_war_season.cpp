// The guild war: a season of seven rounds by the schedule that the client computes too. Guilds sign up in the first
// phase, those that the server's people lead by themselves at its end; the match then spreads the signed-up guilds
// of every zone over war zones of eight. Each round pairs the guilds of a war zone by score, and its fight sets their
// members against each other in duels, kept for replays. Members inspire their guild's side while it gets ready;
// the season's end hands out its prizes by division and place.
//
// Nothing runs on a timer: every call of the war first plays what the clock has passed. Only the pairings that hold a
// guild with a player in it are fought out duel by duel; the others go by power, as nobody watches them.

#include "server/features/guild_war_season.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "battle/sim/battle.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "server/features/economy.h"
#include "server/features/fights.h"
#include "server/features/guilds.h"
#include "server/features/mail.h"
#include "server/features/population.h"
#include "server/refusal.h"

namespace standin::guild_war {

namespace Record = PlayerRecord;
using Rules::GuildWarPhase;
using Rules::GuildWarTiming;

namespace {

constexpr int kDuelists = 5;
constexpr int kWarZoneSize = 8;
constexpr int kLanes = 1;
constexpr double kFront = 0.3, kBack = 0.1;
constexpr int kLongReach = 500;

constexpr char kState[] = "guild_war";
/// When the season's prizes fall due, apart from the season, so that every call can look at it cheaply.
constexpr char kPrizesDue[] = "guild_war_prizes";

Value season(Context& context) {
    return context.shared(kState)["season"];
}

double spanStart(const Context& context, const Value& season, int round, int step) {
    return Rules::guildWarStepSpan(timingOf(context), season["start"].number(), round, step).start;
}

}  // namespace

Value pvpSettings(const Context& context) {
    return context.table("association_simple")["the_guild_pvp"];
}

GuildWarTiming timingOf(const Context& context) {
    return GuildWarTiming::fromTable(pvpSettings(context)["time"]);
}

std::string guildKey(std::string_view zone, const Value& id) {
    return concat(zone, "|", id.text());
}

Value ownGuild(Request& request) {
    const Value id = request.player()[Record::attrs][Record::association_id];
    if (!id) return {};
    return guildsOf(request, request.caller().zone)[id.text()];
}

/// The caller's guild in this season; absent when it has no part in it.
Value entryOf(Request& request, const Value& guild) {
    return season(request)["guilds"][guildKey(request.caller().zone, guild["id"])];
}

// Sides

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

namespace {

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
    fighter.setHp(fighter.hpMax);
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

/// A duellist as a fight's replay names its sides: [uid, zone, name].
Value sideOf(const Character& character) {
    return Value::array({character.uid, character.zone, character.record["name"]});
}

/// One duel, kept for its replays: {user_a, user_b, sign, fight_id}; `sign` 1 when the first side won.
Value duel(Request& request, const Value& first, const Character& a, const Value& second, const Character& b,
           int round) {
    Battle battle(heroTablesOf(request), kLanes, WinRule::suddenDeath);
    fieldMember(request, battle.field(), 1, a, first, round);
    fieldMember(request, battle.field(), 2, b, second, round);
    const Value reply = fightByPower(request, battle, sideOf(a), sideOf(b));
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

}  // namespace

int placeOf(const Value& current, const Value& entry) {
    const std::vector<Value> guilds = standings(current, entry["war_zone"].integer());
    for (int i = 0; i < std::ssize(guilds); ++i) {
        if (guilds[i]["zone"] == entry["zone"] && guilds[i]["id"] == entry["id"]) return i + 1;
    }
    return 0;
}

namespace {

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
    request.shared(kPrizesDue).erase("at");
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

}  // namespace

Value catchUp(Request& request) {
    const Value state = request.shared(kState);
    const double now = request.nowMs();
    const double start = Rules::guildWarTimetable(timingOf(request), now).fightStart;
    if (state["season"] && state["season"]["start"].number() != start) {
        advance(request, state["season"], std::numeric_limits<double>::infinity());
        state.set("last", state["season"]);
        state.erase("season");
    }
    if (!state["season"]) {
        state.set("season", Value::object({{"start", start}, {"guilds", Value::object()}}));
        request.shared(kPrizesDue).set("at", Rules::guildWarTimetable(timingOf(request), start).fightOver);
    }
    advance(request, state["season"], now);
    return state["season"];
}

void handOutDuePrizes(Request& request) {
    const Value due = request.shared(kPrizesDue)["at"];
    if (due && request.nowMs() >= due.number()) catchUp(request);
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

}  // namespace standin::guild_war
