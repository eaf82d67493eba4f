// The elite tournament across the zones: sign-ups, audition turns, a knockout of 32 in five rounds, one bet a cycle,
// flowers and fans, and the gifts of the grant period. Nothing runs on a timer: whichever call comes first after an
// instant of the schedule catches the tournament up to it, by the schedule that the client computes too.

#include <algorithm>
#include <map>

#include "battle/sim/battle.h"
#include "core/clock.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "rules/schedules.h"
#include "rules/teams.h"
#include "rules/tournament.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/fights.h"
#include "server/features/population.h"

namespace standin {
namespace {

using Rules::TournamentConfig;
using Rules::TournamentPhase;

constexpr int kNotSignedUp = 73701;
constexpr int kWindowClosed = 73702;
constexpr int kAlreadyBet = 73703;
constexpr int kNotInMatch = 73704;
constexpr int kNoBetYet = 73705;
constexpr int kNoSuchGift = 73706;
constexpr int kNotAnEntrant = 73707;
constexpr int kNoChampion = 73708;
constexpr int kAlreadyBlessed = 73709;

constexpr char kState[] = "tournament";
/// The level that opens the tournament is this element of "start_lv".
constexpr int kLevelEntry = 16;
/// Strong people of every zone fill the places that sign-ups leave.
constexpr int kCandidates = 64;
constexpr int kTopFour = 4;
constexpr int kFinal = 30;
constexpr int kSemiFinals[] = {28, 29};
constexpr int kLostInLastTurn = 2;
constexpr int kPlayedTurn = 1;
constexpr double kFrontDepth = 0.3, kBackDepth = 0.1;
constexpr int kLongReach = 500;

std::string playerKey(const Value& uid, const Value& zone) {
    return concat(uid.text(), "|", zone.text());
}

double nowMs(Request& request) {
    return request.nowMs();
}

std::optional<TournamentPhase> phaseOf(Request& request, std::string_view name, int round = -1) {
    return Rules::tournamentPhase(tablesOf(request), nowSeconds(request), name, round);
}

std::optional<TournamentPhase> currentPhase(Request& request) {
    return Rules::currentTournamentPhase(tablesOf(request), nowSeconds(request));
}

TournamentConfig configOf(Request& request) {
    return TournamentConfig(tablesOf(request));
}

Value state(Request& request) {
    return request.shared(kState);
}

// Teams

/// The tournament team as [key, lane, depth] entries: the one signed up with, or else the first team in turns over
/// the lanes. Heroes given up since are left out.
std::vector<Value> placementsOf(Request& request, const Character& character) {
    const Value& record = character.record;
    std::vector<Value> placed;
    const Value signedUp = state(request)["signups"][character.uid]["team"];
    if (signedUp.isArray()) {
        for (const Value& entry : signedUp.elements()) {
            if (entry && record[PlayerRecord::avatars].has(entry[0])) placed.push_back(entry);
        }
        if (!placed.empty()) return placed;
    }
    int place = 0;
    for (const Value& key : record[PlayerRecord::team][0].elements()) {
        if (!key || !record[PlayerRecord::avatars].has(key)) continue;
        const Hero hero = Hero::ofPlayer(heroTablesOf(request), record, key.text());
        const double depth = hero.getRange() < kLongReach ? kFrontDepth : kBackDepth;
        placed.push_back(Value::array({key, place % Rules::kTournamentLanes, depth}));
        ++place;
    }
    return placed;
}

/// The team as the match sheet reads it: a compact row for each member, in the team's order.
Value shownTeam(Request& request, const Character& character) {
    const Value heroes = Value::array();
    const Value firstTeam = character.record[PlayerRecord::team][0];
    for (const Value& entry : placementsOf(request, character)) {
        const int slot = std::max(0, firstTeam.indexOf(entry[0]));
        heroes.push(compactHero(character.record, entry[0].text(), slot));
    }
    return heroes;
}

int flowersOf(Request& request, const Value& uid, const Value& zone) {
    return state(request)["flowers"][playerKey(uid, zone)].integerOr(0);
}

/// Fields a side with its moods on every hero's hit points, as the match sheet adds them to the power.
void fieldSide(Request& request, Battlefield& field, int team, const Value& entry) {
    Character* character = request.character(entry[0].text());
    if (!character) return;
    const int moods = configOf(request).moodsOf(flowersOf(request, entry[0], entry[1]));
    for (const Value& placed : placementsOf(request, *character)) {
        auto fighter =
            std::make_shared<Fighter>(Hero::ofPlayer(heroTablesOf(request), character->record, placed[0].text()));
        fighter->goFight(team, placed[1].integer(), placed[2].number(), field.getTeamList(team).empty());
        fighter->hpMax += moods;
        fighter->hp = fighter->hpMax;
        field.add(team, fighter);
    }
}

/// Whether a side's team holds both lanes, without which it could not fight.
bool holdsTheLanes(const Fighters& team) {
    bool lanes[Rules::kTournamentLanes] = {};
    for (const Fighter* fighter : team) {
        if (fighter->line >= 0 && fighter->line < Rules::kTournamentLanes) lanes[fighter->line] = true;
    }
    return std::ranges::all_of(lanes, [](bool held) { return held; });
}

struct Outcome {
    bool sideAWon;
    /// Null when no fight took place.
    Value cpbId;
};

/// Fights the two sides out and keeps the fight for its replays. A side that cannot man both lanes loses unfought.
Outcome fight(Request& request, const Value& a, const Value& b) {
    Battle battle(heroTablesOf(request), Rules::kTournamentLanes, WinRule::suddenDeath);
    fieldSide(request, battle.field(), 1, a);
    fieldSide(request, battle.field(), 2, b);
    const bool aReady = holdsTheLanes(battle.field().getTeamList(1));
    const bool bReady = holdsTheLanes(battle.field().getTeamList(2));
    if (!aReady || !bReady) return {aReady, Value()};

    const double powerA = teamPower(battle.field().getTeamList(1));
    const double powerB = teamPower(battle.field().getTeamList(2));
    Value reply = fightOut(request, battle, powerA >= powerB ? 1 : 2);
    reply.set("def_th", powerA >= powerB ? 1 : 0);
    reply.set("my_pr_power", powerA);
    reply.set("pr_power", powerB);
    reply.set("users", Value::object({{"user_a", a.clone()}, {"user_b", b.clone()}}));
    reply.set("subtime", request.now());
    return {reply["sign"] == 1, Value(keepForReplays(request, reply))};
}

// Gifts

Value giftsOf(Request& request, std::string_view uid) {
    return state(request).ensureObject("gifts").ensureObject(uid);
}

void giveGift(Request& request, std::string_view uid, std::string_view kind, const Value::Key& key) {
    const Character* character = request.character(uid);
    if (!character || isSimulated(*character)) return;
    const Value member = giftsOf(request, uid).ensureObject(kind);
    if (!member.has(key)) member.set(key, 0);
}

/// A bet is kept as [round, stake level, [uid, zone], stake multiple, settled]; the client sees the first three.
constexpr int kMultiple = 3;
constexpr int kSettled = 4;

Value betOf(Request& request, std::string_view uid) {
    return state(request)["bets"][uid];
}

/// Settles every bet on the players of a decided match.
void settleBets(Request& request, int slot, const Value& battle) {
    const int round = Rules::roundOfSlot(slot);
    for (const auto& [uid, bet] : state(request)["bets"].members()) {
        if (bet[0].integer() != round || bet[kSettled]) continue;
        const Value on = bet[2];
        for (const bool sideA : {true, false}) {
            const Value entry = battle[sideA ? 0 : 1];
            if (!Rules::samePlayer(entry[0], entry[1], on[0], on[1])) continue;
            bet.set(kSettled, true);
            const bool won = sideA == Rules::sideAWon(battle);
            giveGift(request, uid, "gamble",
                     Rules::betKey(round, bet[kMultiple].number(), won, on[0].text(), on[1].text()));
        }
    }
}

// The schedule's steps

/// Each audition turn fights every signed-up player of the players' own against another sign-up or a strong person.
void playAuditionTurn(Request& request, int turn, bool isLast) {
    const Value s = state(request);
    std::vector<std::string> entrants = s["signups"].keys();
    for (const std::string& uid : entrants) {
        Character* character = request.character(uid);
        if (!character) continue;
        const Value reports = s.ensureObject("reports").ensureArray(uid);
        if (isSimulated(*character)) {
            s.ensureObject("wins").add(uid, request.dice().below(2));
            continue;
        }
        std::vector<std::string> rivals = entrants;
        std::erase(rivals, uid);
        const Value self = Value::array({uid, character->zone, character->record["name"]});
        if (rivals.empty()) {
            reports.push(Value::array({Value(), 1, Value(), request.now(), kPlayedTurn}));
            s.ensureObject("wins").add(uid, 1);
            continue;
        }
        const std::string rivalUid = rivals[request.dice().below(static_cast<int>(rivals.size()))];
        const Character* rival = request.character(rivalUid);
        const Value other = Value::array({rivalUid, rival->zone, rival->record["name"]});
        const Outcome outcome = fight(request, self, other);
        if (outcome.sideAWon) {
            s.ensureObject("wins").add(uid, 1);
            giveGift(request, uid, "audition", turn);
        }
        const int status = !outcome.sideAWon && isLast ? kLostInLastTurn : kPlayedTurn;
        reports.push(Value::array({other[2], outcome.sideAWon ? 1 : 0, outcome.cpbId, request.now(), status}));
    }
}

void playAuditions(Request& request, const TournamentPhase& auditions) {
    const Value s = state(request);
    const double step = configOf(request).auditionInterval() * Clock::kMinuteMs;
    // Turns fall on a grid counted back from the end of the auditions.
    const int turns =
        step > 0 ? cutToInt(std::floor((auditions.end - auditions.start) / step)) : (auditions.end > auditions.start);
    const double firstTurn = step > 0 ? auditions.end - (turns - 1) * step : auditions.end;
    const double reached = std::min(nowMs(request), auditions.end);
    int done = s["turns"].integerOr(0);
    while (done < turns && firstTurn + done * step <= reached) {
        ++done;
        s.set("turns", done);
        playAuditionTurn(request, done, done == turns);
    }
}

Value playerRow(Request& request, const Character& character) {
    const Value team = shownTeam(request, character);
    return Value::array({character.uid, character.zone, character.record["name"], team[0]});
}

/// The most audition wins first; the places left go to the strongest people of the zones.
void chooseEntrants(Request& request) {
    const Value s = state(request);
    std::vector<std::string> signedUp = s["signups"].keys();
    std::ranges::stable_sort(signedUp, std::greater<>(),
                             [&](const std::string& uid) { return s["wins"][uid].integerOr(0); });
    std::vector<std::string> chosen;
    for (const std::string& uid : signedUp) {
        const Character* character = request.character(uid);
        if (character && shownTeam(request, *character).size() > 0 && chosen.size() < Rules::kTournamentPlayers)
            chosen.push_back(uid);
    }
    for (const Person& person : request.people("", Ranking::power, kCandidates)) {
        if (chosen.size() >= Rules::kTournamentPlayers) break;
        if (person.heroes.size() == 0 || std::ranges::find(chosen, person.uid) != chosen.end()) continue;
        chosen.push_back(person.uid);
    }
    // The dice seed the bracket, so that the strongest do not all meet early.
    for (int i = static_cast<int>(chosen.size()) - 1; i > 0; --i)
        std::swap(chosen[i], chosen[request.dice().below(i + 1)]);
    const Value users = Value::array();
    for (const std::string& uid : chosen) users.push(playerRow(request, *request.character(uid)));
    s.set("users", users);
    s.set("battles", Value::array());
    // Whoever signed up learns of their placing, even of none.
    for (const std::string& uid : signedUp) {
        const Character* character = request.character(uid);
        if (character && !isSimulated(*character)) giftsOf(request, uid).ensureObject("battle");
    }
}

void playRound(Request& request, int round) {
    const Value s = state(request);
    const Value users = s["users"];
    const Value battles = s["battles"];
    if (users.size() < Rules::kTournamentPlayers) return;
    for (int slot = Rules::firstSlotOf(round); slot < Rules::firstSlotOf(round + 1); ++slot) {
        if (slot < battles.size()) continue;
        const auto entrants = Rules::entrantsOf(users, battles, slot);
        if (!entrants) return;
        const Outcome outcome = fight(request, entrants->first, entrants->second);
        const Value battle = Value::array({entrants->first, entrants->second, outcome.sideAWon ? 1 : 2, outcome.cpbId});
        battles.push(battle);
        settleBets(request, slot, battle);
    }
}

Value topEntry(Request& request, const Value& entry) {
    const Character* character = request.character(entry[0].text());
    if (!character) return Value();
    return Value::object({{"uid", character->uid},
                          {"name", character->record["name"]},
                          {"zone", character->zone},
                          {"lv", character->record[PlayerRecord::lv]},
                          {"data", shownTeam(request, *character)}});
}

/// Fans of the champion rank by the flowers they gave; a fan takes the gift of the smallest key that reaches down to
/// their rank.
void rewardFans(Request& request, const Value& champion) {
    const Value fans = state(request)["fans"][playerKey(champion[0], champion[1])];
    std::vector<std::pair<std::string, int>> ranked;
    for (const auto& [uid, fan] : fans.members()) ranked.emplace_back(uid, fan["flowers"].integer());
    std::ranges::stable_sort(ranked, std::greater<>(), &std::pair<std::string, int>::second);
    std::vector<int> keys;
    for (const std::string& key : configOf(request).raw()["flower_gift"].keys())
        keys.push_back(cutToInt(textToNumber(key)));
    std::ranges::sort(keys);
    for (int rank = 1; rank <= static_cast<int>(ranked.size()); ++rank) {
        const auto key = std::ranges::find_if(keys, [rank](int k) { return k >= rank; });
        if (key != keys.end()) giveGift(request, ranked[rank - 1].first, "fans", numberToText(*key));
    }
}

void grant(Request& request) {
    const Value s = state(request);
    const Value battles = s["battles"];
    if (battles.size() < Rules::kTournamentSlots || s["granted"]) return;
    s.set("granted", true);
    // Every entrant of the players' own reaches the best N of each round that they won.
    for (int slot = 0; slot < Rules::kTournamentSlots; ++slot) {
        const Value winner = Rules::winnerOf(battles[slot]);
        giveGift(request, winner[0].text(), "battle", Rules::winnersOfRound(Rules::roundOfSlot(slot)));
    }
    const Value top = Value::array(
        {topEntry(request, Rules::winnerOf(battles[kFinal])), topEntry(request, Rules::loserOf(battles[kFinal]))});
    for (const int slot : kSemiFinals) top.push(topEntry(request, Rules::loserOf(battles[slot])));
    const Value shown = Value::array();
    for (const Value& entry : top.elements()) {
        if (entry && shown.size() < kTopFour) shown.push(entry);
    }
    s.set("grant_data", shown);
    rewardFans(request, Rules::winnerOf(battles[kFinal]));
}

/// Plays what the clock has passed in the cycle: the auditions, the choice of the 32, the rounds and the grant.
void catchUp(Request& request, double until) {
    const Value s = state(request);
    const auto auditions = phaseOf(request, "audition");
    if (!auditions) return;
    playAuditions(request, *auditions);
    if (until < auditions->end) return;
    if (!s["users"].isArray()) chooseEntrants(request);
    for (int round = 0; round < Rules::kTournamentRounds; ++round) {
        const auto window = phaseOf(request, "battle", round);
        if (window && until >= window->end) playRound(request, round);
    }
    const auto grantPeriod = phaseOf(request, "grant");
    if (grantPeriod && until >= grantPeriod->start) grant(request);
}

/// Finishes what the last cycle left undone, then starts the one that holds now. Gifts and the last top four stay.
void advance(Request& request) {
    const auto signup = phaseOf(request, "signup");
    if (!signup || !currentPhase(request)) return;
    const Value s = state(request);
    if (s.has("cycle") && s["cycle"].number() != signup->start) {
        if (s["users"].isArray()) {
            for (int round = 0; round < Rules::kTournamentRounds; ++round) playRound(request, round);
            grant(request);
        }
        for (const std::string key :
             {"signups", "reports", "wins", "users", "battles", "bets", "flowers", "fans", "turns", "granted"})
            s.erase(key);
    }
    s.set("cycle", signup->start);
    catchUp(request, nowMs(request));
}

// Windows

/// The round being played, by the clock, with its bet and team deadlines.
std::optional<TournamentPhase> runningRound(Request& request) {
    const auto phase = currentPhase(request);
    if (!phase || phase->time != "battle") return std::nullopt;
    return phase;
}

void requireBetWindow(Request& request) {
    const auto round = runningRound(request);
    require(round && round->start <= nowMs(request) && nowMs(request) < round->fans, kWindowClosed);
}

/// The entrant of an undecided match of the running round that the parameters name.
Value undecidedEntrant(Request& request, int round) {
    const Value s = state(request);
    const Value uid = request.params()["uid"], zone = request.params()["zone"];
    for (int slot = Rules::firstSlotOf(round); slot < Rules::firstSlotOf(round + 1); ++slot) {
        if (slot < s["battles"].size()) continue;
        const auto entrants = Rules::entrantsOf(s["users"], s["battles"], slot);
        if (!entrants) continue;
        for (const Value& entry : {entrants->first, entrants->second}) {
            if (Rules::samePlayer(uid, zone, entry[0], entry[1])) return entry;
        }
    }
    refuse(kNotInMatch);
}

// Operations

void requireLevel(Request& request) {
    const int level = tablesOf(request).simple("start_lv")[kLevelEntry].integer();
    require(request.player()[PlayerRecord::lv].integer() >= level, Code::kLevelTooLow);
}

std::vector<std::string> zonesOf(Request& request) {
    return request.table("_population")["zones"].keys();
}

Value myTournament(Request& request) {
    advance(request);
    const Value s = state(request);
    const std::string& uid = request.caller().uid;
    const auto phase = currentPhase(request);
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
    require(team.size() <= Rules::kTeamSlots);
    const Value kept = Value::array();
    bool lanes[Rules::kTournamentLanes] = {};
    for (const Value& entry : team) {
        if (!entry) continue;
        require(entry.isArray() && entry.size() == 3);
        require(request.player()[PlayerRecord::avatars].has(entry[0]), Code::kNotOwned);
        const int lane = entry[1].integer();
        require(entry[1] == lane && lane >= 0 && lane < Rules::kTournamentLanes && entry[2].isNumber());
        lanes[lane] = true;
        kept.push(entry.clone());
    }
    require(std::ranges::all_of(lanes, [](bool held) { return held; }), Code::kBadRequest);
    return kept;
}

Value signUp(Request& request) {
    advance(request);
    requireLevel(request);
    const auto phase = currentPhase(request);
    require(phase && phase->time == "signup", kWindowClosed);
    state(request).ensureObject("signups").set(
        request.caller().uid, Value::object({{"zone", request.caller().zone}, {"team", sentTeam(request)}}));
    return Value::object();
}

bool isEntrant(Request& request, const std::string& uid) {
    for (const Value& row : state(request)["users"].elements()) {
        if (row[0].text() == uid) return true;
    }
    return false;
}

Value changeTeam(Request& request) {
    advance(request);
    const auto round = runningRound(request);
    require(round && round->start <= nowMs(request) && nowMs(request) < round->team, kWindowClosed);
    const std::string& uid = request.caller().uid;
    require(isEntrant(request, uid), kNotAnEntrant);
    const Value team = sentTeam(request);
    payCoin(request, request.caller(), configOf(request).changeTeamCost());
    state(request).ensureObject("signups").ensureObject(uid).set("team", team);
    state(request)["signups"][uid].set("zone", request.caller().zone);
    return request.fields({PlayerRecord::coin, PlayerRecord::vip_lv, PlayerRecord::vip_exp});
}

Value gamble(Request& request) {
    advance(request);
    requireBetWindow(request);
    const std::string& uid = request.caller().uid;
    require(!betOf(request, uid), kAlreadyBet);
    const int round = runningRound(request)->timeNum;
    const Value entry = undecidedEntrant(request, round);
    const int level = request.intParam("level", 1, 2);
    const TournamentConfig config = configOf(request);
    spend(request.player(), PlayerRecord::gold, config.stakeOf(round, level), Code::kNotEnoughGold);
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
    require(betOf(request, uid).exists(), kNoBetYet);
    const int round = runningRound(request)->timeNum;
    const Value entry = undecidedEntrant(request, round);
    const TournamentConfig config = configOf(request);
    const std::vector<Value> packs = config.flowerPacks();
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
    s.ensureObject("flowers").add(target, flowers);
    const Value fan = s.ensureObject("fans").ensureObject(target).ensureObject(uid);
    fan.add("flowers", flowers);
    fan.set("zone", request.caller().zone);

    const Value rewards = request.table("_extreme_flower_rewards")[pack].clone();
    grantAward(request, request.caller(), rewards);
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
    std::ranges::stable_sort(ranked, std::greater<>(), &std::pair<std::string, int>::second);
    const TournamentConfig config = configOf(request);
    const Value rows = Value::array();
    for (const auto& [uid, flowers] : ranked) {
        const Character* fan = request.character(uid);
        if (!fan) continue;
        const Value leader = fan->record[PlayerRecord::team][0][0];
        Value hero = fan->record[PlayerRecord::avatars][leader].clone();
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

Value gifts(Request& request) {
    advance(request);
    return giftsOf(request, request.caller().uid).clone();
}

/// A fan reward's pairs [id, count] as an award map.
Value awardOfPairs(const Value& pairs) {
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
    const Value member = giftsOf(request, request.caller().uid)[type];
    require(member.has(key), kNoSuchGift);
    require(member[key].looseEquals(0), Code::kAlreadyDone);
    member.set(key, 1);
    const TournamentConfig config = configOf(request);
    Value award;
    if (type == "battle") {
        award = config.placingGift(cutToInt(textToNumber(key)));
    } else if (type == "audition") {
        award = config.raw()["aud_gift"];
    } else if (type == "fans") {
        award = awardOfPairs(config.raw()["flower_gift"][key]);
    } else if (type == "gamble") {
        const Rules::BetKey bet = Rules::parseBetKey(key);
        award = Value::object({{"gold", config.payoutOf(bet.round, bet.multiple, bet.won)}});
    }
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

void forgetBlessings(Context&, Character& character) {
    character.record[PlayerRecord::records].set(PlayerRecord::extreme_grant, Value::array());
}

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
    require(!open.empty(), kNotInMatch);
    return open[request.dice().below(static_cast<int>(open.size()))];
}

/// Simulated people keep no purse of their own, so they come with the gold that they are about to spend.
void bringGold(Request& request, double amount) {
    const Value& player = request.player();
    const double missing = amount - player[PlayerRecord::gold].number();
    if (isSimulated(request.caller()) && missing > 0) player.add(PlayerRecord::gold, missing);
}

Value betAsOther(Request& request) {
    advance(request);
    const Value entry = someEntrant(request);
    bringGold(request, configOf(request).stakeOf(runningRound(request)->timeNum, 1));
    const Value params = Value::object({{"uid", entry[0]}, {"zone", entry[1]}, {"level", 1}});
    perform(request, "user.extreme_gamble", params);
    return params;
}

Value flowersAsOther(Request& request) {
    advance(request);
    const Value entry = someEntrant(request);
    const TournamentConfig config = configOf(request);
    if (!betOf(request, request.caller().uid)) {
        bringGold(request, config.stakeOf(runningRound(request)->timeNum, 1));
        perform(request, "user.extreme_gamble", Value::object({{"uid", entry[0]}, {"zone", entry[1]}, {"level", 1}}));
    }
    bringGold(request, config.flowerPacks()[0][1].number());
    const Value params = Value::object({{"uid", entry[0]}, {"zone", entry[1]}, {"name", entry[2]}, {"level", 0}});
    perform(request, "user.extreme_flower", params);
    return params;
}

void checkTournament(WorldCheck& check) {
    const Value config = check.tables()["system_simple"]["extreme"];
    check.expectList("system_simple/extreme/flower", 3);
    check.expectList("system_simple/extreme/gambling", 4);
    check.expectList("system_simple/extreme/flower_times", Rules::kTournamentRounds);
    check.expectList("_extreme_flower_rewards", static_cast<int>(TournamentConfig(config).flowerPacks().size()));
    for (const auto& [key, pairs] : config["flower_gift"].members()) {
        for (const Value& pair : pairs.elements()) {
            const std::string id = pair[0].text();
            if (id.starts_with("A_")) check.expectRow("system_simple/extreme/flower_gift/" + key, "avatar", id);
            if (id.starts_with("E_")) check.expectRow("system_simple/extreme/flower_gift/" + key, "equip", id);
        }
    }
}

constexpr double kSignUpsADay = 40;
constexpr double kBetsADay = 40;
constexpr double kFlowersADay = 80;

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
