// The tournament's cycle, played as the clock passes it: the auditions, the choice of the 32, the knockout's rounds,
// the bets that they settle, and the gifts of the grant period. Nothing runs on a timer: whichever call comes first
// after an instant of the schedule catches the tournament up to it, by the schedule that the client computes too.

#include "server/features/tournament_cycle.h"

#include <algorithm>

#include "battle/sim/battle.h"
#include "core/clock.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "rules/schedules.h"
#include "rules/teams.h"
#include "server/features/economy.h"
#include "server/features/fights.h"
#include "server/features/population.h"
#include "server/refusal.h"

namespace standin::tournament {

using Rules::TournamentConfig;
using Rules::TournamentPhase;

namespace {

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

}  // namespace

std::string playerKey(const Value& uid, const Value& zone) {
    return concat(uid.text(), "|", zone.text());
}

double nowMs(Request& request) {
    return request.nowMs();
}

std::optional<TournamentPhase> phaseOf(Request& request, std::string_view name, int round) {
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

namespace {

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
        fighter->setHp(fighter->hpMax);
        field.add(team, fighter);
    }
}

/// Whether a side's team holds both lanes, without which it could not fight.
bool holdsTheLanes(const Fighters& team) {
    bool lanes[Rules::kTournamentLanes] = {};
    for (const Fighter* fighter : team) {
        if (fighter->line() >= 0 && fighter->line() < Rules::kTournamentLanes) lanes[fighter->line()] = true;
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

    const Value reply = fightByPower(request, battle, a.clone(), b.clone());
    return {reply["sign"] == 1, Value(keepForReplays(request, reply))};
}

}  // namespace

// Gifts

Value giftsOf(Request& request, std::string_view uid) {
    return state(request).ensureObject("gifts").ensureObject(uid);
}

namespace {

void giveGift(Request& request, std::string_view uid, std::string_view kind, const Value::Key& key) {
    const Character* character = request.character(uid);
    if (!character || isSimulated(*character)) return;
    const Value member = giftsOf(request, uid).ensureObject(kind);
    if (!member.has(key)) member.set(key, 0);
}

/// A bet is kept as [round, stake level, [uid, zone], stake multiple, settled]; the client sees the first three.
constexpr int kMultiple = 3;
constexpr int kSettled = 4;

}  // namespace

Value betOf(Request& request, std::string_view uid) {
    return state(request)["bets"][uid];
}

namespace {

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

}  // namespace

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

std::optional<TournamentPhase> runningRound(Request& request) {
    const auto phase = currentPhase(request);
    if (!phase || phase->time != "battle") return std::nullopt;
    return phase;
}

void requireBetWindow(Request& request) {
    const auto round = runningRound(request);
    require(round && round->start <= nowMs(request) && nowMs(request) < round->fans, kWindowClosed);
}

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

}  // namespace standin::tournament
