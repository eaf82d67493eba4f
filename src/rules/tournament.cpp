/*
 * Works out the knockout bracket, bets, flowers, gift counts and blessing times from values passed
 * in. In the bracket a slot number leads to its round, the round to the two sources of the match,
 * and those to player rows or to winners of earlier battles. Amounts are cut to whole numbers at
 * fixed steps, so the order of multiplying and cutting is part of the result. For the blessings,
 * the windows give the stage of the day, and the stage gives the open window.
 */
#include "rules/tournament.h"

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "core/numbers.h"
#include "core/strings.h"

namespace Rules {

namespace {

// The first slot of each round, then one past the final, so that a round's slots lie between two
// neighbouring entries.
constexpr int kRoundStarts[kTournamentRounds + 1] = {0, 16, 24, 28, 30, 31};
/// The flower list ends with the moods divisor and root factor.
constexpr int kMoodsFigures = 2;

}  // namespace

int roundOfSlot(int slot) {
    for (int round = 0; round < kTournamentRounds; ++round) {
        if (slot >= kRoundStarts[round] && slot < kRoundStarts[round + 1]) return round;
    }
    return -1;
}

int firstSlotOf(int round) {
    // Round 5 gives 31, the end of the bracket, so the result also serves as an upper bound.
    return kRoundStarts[std::clamp(round, 0, kTournamentRounds)];
}

int winnersOfRound(int round) {
    // The range test comes first because a shift by a negative count is undefined.
    return round >= 0 && round < kTournamentRounds ? kTournamentPlayers >> (round + 1) : 0;
}

MatchFeed feedOf(int slot) {
    const int round = roundOfSlot(slot);
    // Slot 25 is index 1 of round 2, so it is fed by slots 18 and 19. The lower bound of 0 keeps
    // the table index valid for a slot outside the bracket.
    const int index = slot - kRoundStarts[std::max(round, 0)];
    if (round <= 0) return {true, 2 * index, 2 * index + 1};
    const int earlier = kRoundStarts[round - 1];
    return {false, earlier + 2 * index, earlier + 2 * index + 1};
}

// Only the number 1: a text "1" or true is side B's, as any other value.
bool sideAWon(const Value& battle) {
    return battle[2] == Value(1);
}

Value winnerOf(const Value& battle) {
    return battle[sideAWon(battle) ? 0 : 1];
}

Value loserOf(const Value& battle) {
    return battle[sideAWon(battle) ? 1 : 0];
}

std::optional<std::pair<Value, Value>> entrantsOf(const Value& users, const Value& battles, int slot) {
    const MatchFeed feed = feedOf(slot);
    const auto entrant = [&](int from) -> Value {
        // Battles are stored by slot, so a slot past the end of the list is not decided yet.
        if (!feed.fromPlayers) return from < battles.size() ? winnerOf(battles[from]) : Value();
        const Value row = users[from];
        return row.isArray() ? Value::array({row[0], row[1], row[2]}) : Value();
    };
    Value a = entrant(feed.a), b = entrant(feed.b);
    if (!a.isArray() || !b.isArray()) return std::nullopt;
    return std::pair{a, b};
}

bool samePlayer(const Value& uidA, const Value& zoneA, const Value& uidB, const Value& zoneB) {
    // Compared as text, so that the number 7 matches the text "7". The existence tests keep two
    // absent identities from passing as one player.
    return uidA.exists() && zoneA.exists() && uidA.text() == uidB.text() && zoneA.text() == zoneB.text();
}

int TournamentConfig::moodsOf(double flowers) const {
    const Value list = mConfig["flower"];
    const int size = list.size();
    const double divisor = cutToInt(list[size - kMoodsFigures].number());
    const double factor = cutToInt(list[size - 1].number());
    const double count = cutToInt(flowers);
    // Tested before the division below. With a divisor of 100 and a factor of 2, 900 flowers give
    // 60 by the root, while 90000 give 900 by the quotient.
    if (divisor == 0) return 0;
    return cutToInt(std::ceil(std::max(count / divisor, std::sqrt(count) * factor)));
}

int TournamentConfig::stakeOf(int round, int level) const {
    const Value gambling = mConfig["gambling"];
    const int base = cutToInt(gambling[0][round].number());
    // Only level 2 applies the factor; any other level gets the base.
    return level == 2 ? cutToInt(base * gambling[1].number()) : base;
}

int TournamentConfig::payoutOf(int round, double multiple, bool won) const {
    const Value gambling = mConfig["gambling"];
    // The first cut matters: a base of 15 at 1.5 is 22, and a factor of 1.9 then pays 41, where
    // the uncut 22.5 would pay 42.
    const int staked = cutToInt(gambling[0][round].number() * multiple);
    return cutToInt(staked * gambling[won ? 2 : 3].number());
}

std::vector<Value> TournamentConfig::flowerPacks() const {
    std::vector<Value> packs = mConfig["flower"].elements();
    // The size becomes signed before the subtraction, so a list of fewer than two entries gives no
    // packs instead of wrapping round.
    packs.resize(std::max<int>(0, static_cast<int>(packs.size()) - kMoodsFigures));
    return packs;
}

int TournamentConfig::flowersOf(int pack, int round) const {
    // The round's multiplier is cut first: a pack of 10 at 2.5 brings 20.
    return cutToInt(mConfig["flower"][pack][2].number() * cutToInt(mConfig["flower_times"][round].number()));
}

int TournamentConfig::placingOfKey(std::string_view key) {
    return cutToInt(textToNumber(field(key, "_", 0)));
}

Value TournamentConfig::placingGift(int best) const {
    Value found;
    for (const auto& [key, gift] : mConfig["battle_gift"].members()) {
        // The search runs on after a match, so of several keys with the same number the last one
        // wins.
        if (placingOfKey(key) == best) found = gift;
    }
    return found;
}

int memberPower(Hero hero, int moods, int slot) {
    hero.initFightAttr();
    // Added to the local copy before the power is read, so that the power reflects the moods.
    hero.hpMax += moods;
    return cutToInt(hero.getPower(slot == 0));
}

int minutesToNextAudition(double nowMs, double auditionEndMs, double intervalMinutes) {
    const double step = intervalMinutes * Clock::kMinuteMs;
    // With 100 minutes left and an interval of 30, the rest is 10. After the end the remainder is
    // not positive, and the minimum of 1 below applies, as it does for an interval of 0.
    const double rest = step > 0 ? std::fmod(auditionEndMs - nowMs, step) : 0;
    return std::max(1, cutToInt(rest / Clock::kMinuteMs));
}

std::string betKey(int round, double multiple, bool won, std::string_view uid, std::string_view zone) {
    // The order of the parts is the one that parseBetKey reads by index; change both together.
    return concat(round, "|", multiple, "|", won ? 1 : 0, "|", uid, "|", zone);
}

BetKey parseBetKey(std::string_view key) {
    const std::vector<std::string> parts = split(key, "|");
    // A key with too few parts yields empty texts instead of an access past the end.
    const auto part = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string(); };
    const double result = textToNumber(part(2));
    return {cutToInt(textToNumber(part(0))), textToNumber(part(1)), result == 1, result == 0, part(3), part(4)};
}

int checkExtremeAward(const Value& gifts, std::string_view kind) {
    const auto count = [&](std::string_view member) {
        int unclaimed = 0;
        for (const auto& [key, state] : gifts[member].members()) unclaimed += state.looseEquals(0) ? 1 : 0;
        return unclaimed;
    };
    if (kind.empty()) return count("battle") + count("fans") + count("gamble") + count("audition");
    // Bets are counted with "fans" here; any other kind is itself the name of the member to count.
    if (kind == "fans") return count("fans") + count("gamble");
    return count(kind);
}

namespace {
using Clock::kDayMs;
using Clock::kMinuteMs;
}  // namespace

BlessWindow BlessSchedule::window(int index, double nowMs) const {
    const Value at = mGift[0][index];
    const double length = mGift[2].number();
    BlessWindow w;
    w.startHour = at[0].integer();
    w.startMinute = at[1].integer();
    w.start = std::floor(nowMs / kDayMs) * kDayMs + (w.startHour * 60 + w.startMinute) * kMinuteMs;
    w.end = w.start + length * kMinuteMs;
    // Wraps past midnight for display: 23:50 plus 30 minutes shows 0:20, while `end` stays an
    // instant on the following day.
    const int endMinutes = (w.startHour * 60 + w.startMinute + static_cast<int>(length)) % (24 * 60);
    w.endHour = endMinutes / 60;
    w.endMinute = endMinutes % 60;
    return w;
}

BlessStage BlessSchedule::stageAt(double nowMs) const {
    const BlessWindow first = window(0, nowMs), second = window(1, nowMs);
    // The tests run in time order and each relies on the ones before it, so window 0 must be the
    // earlier of the two.
    if (nowMs < first.start) return BlessStage::before;
    if (nowMs < first.end) return BlessStage::first;
    if (nowMs < second.start) return BlessStage::between;
    if (nowMs < second.end) return BlessStage::second;
    return BlessStage::after;
}

int BlessSchedule::openWindow(double nowMs) const {
    switch (stageAt(nowMs)) {
        case BlessStage::first: return 0;
        case BlessStage::second: return 1;
        default: return -1;
    }
}

bool mayBless(const Value& used, int window) {
    if (!used.isArray() || used.empty()) return true;
    // Only the last entry counts: after [0, 1], window 0 is allowed and window 1 is not.
    return used[used.size() - 1].integer() != window;
}

std::string windowMinute(int minute) {
    return minute == 0 ? "00" : std::to_string(minute);
}

}  // namespace Rules
