#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "battle/sim/targeting.h"
#include "core/numbers.h"
#include "fight_training/arena_fights.h"
#include "timed_play.h"

// The least work that an action's choices take at N a side, beside the play that makes them.
//
// What the rules ask of an action that grows with the teams is its choices among the fighters: which living enemies
// of the lane a search reaches and which of them it takes first by the seeker's order, and where the enemy's front
// stops a move. Here those choices are taken from real fights as they were made (every search that found a target,
// with the candidates as they stood; every walk forward, with the search that found nobody before it and the front
// that held it), kept as compact records of the living candidates of the lane alone, and made again by a plain loop
// over them. Each choice made again is compared with the fight's, so the loop does the choices the fight did, with
// nothing else of the play around it. The strikes that the rules ask for are timed apart: the rules' own arithmetic
// of one attack on one target, again and again, as `battle_strike_floor` times it, counted at the fights' strikes an
// action.

namespace {

/// A living candidate as a search compares it.
struct Candidate {
    std::int16_t pos;
    std::int8_t line;
    std::uint8_t marks;
    std::int32_t hp;
    std::int32_t hpMax;
    /// The attack with its buffs and halos, which the strongest-first order compares.
    std::int32_t threat;
};
constexpr std::uint8_t kTaunts = 1;
constexpr std::uint8_t kStands = 2;
constexpr std::uint8_t kAlly = 4;
constexpr std::uint8_t kSeeker = 8;

/// One search or one look for the enemy's front, over `count` candidates from `from` in the fight's list of them.
struct Choice {
    std::uint32_t from;
    std::uint8_t count;
    /// A `TargetOrder`, or `kFront` for the front that a fighter of team 1 or 2 (`side`) may not pass.
    std::uint8_t order;
    std::uint8_t side;
    bool banStand;
    std::int16_t pos;
    std::int16_t range;
    /// The place among the candidates that the fight took, or -1 for nobody; for a front, the position it gave.
    std::int16_t expected;
    std::int8_t line;
};
constexpr std::uint8_t kFront = 9;

struct Course {
    std::vector<Candidate> candidates;
    std::vector<Choice> choices;
    void clear() {
        candidates.clear();
        choices.clear();
    }
};

/// Records the choices of a fight as it is played.
class ChoiceRecorder : public BattleObserver {
public:
    explicit ChoiceRecorder(Course& course) : mCourse(course) {}
    void watch(const Battlefield& field) { mField = &field; }

    long strikes = 0;
    /// Searches left out: a gank's strikes, whose candidates are its victim alone, and searches of the seeker alone.
    long leftOut = 0;

    void gankCalled(const Fighter&) override { mInGank = true; }
    void skillFinished(const Fighter&) override { mInGank = false; }
    void actionFinished(const Fighter&) override { mInGank = false; }
    void targetReached(const Fighter&, Reach) override { ++strikes; }

    void attackStarted(const Fighter& attacker, const Attack& attack, const Fighters& targets) override {
        if (mInGank || attack.range == 0 || targets.empty()) {
            ++leftOut;
            return;
        }
        search(attacker, reachOf(attack.range, attacker), attack.banStand, targets.front()->team, targets.front());
    }

    void moved(const Fighter& fighter, int fromPos, const Move& move) override {
        if (move.cause != Move::walk) return;
        // A walk forward follows an own attack that reached nobody, from where the walker stood.
        if (move.forward) search(fighter, fighter.range, false, fighter.otherTeam(), nullptr, fromPos);
        const int lane = fighter.line;
        Choice front{.from = static_cast<std::uint32_t>(mCourse.candidates.size()),
                     .count = 0,
                     .order = kFront,
                     .side = static_cast<std::uint8_t>(fighter.team),
                     .banStand = false,
                     .pos = static_cast<std::int16_t>(fighter.pos),
                     .range = 0,
                     .expected = static_cast<std::int16_t>(fighter.pos),
                     .line = static_cast<std::int8_t>(lane)};
        for (const Fighter* enemy : mField->getTeamList(fighter.otherTeam())) {
            if (enemy->isAlive() && enemy->line == lane) add(front, *enemy, fighter);
        }
        mCourse.choices.push_back(front);
    }

private:
    void search(const Fighter& seeker, int range, bool banStand, int team, const Fighter* taken, int pos = -1) {
        const bool everyLane = range > mField->constants().LINE_POS;
        Choice choice{.from = static_cast<std::uint32_t>(mCourse.candidates.size()),
                      .count = 0,
                      .order = static_cast<std::uint8_t>(getSortOnFun(seeker)),
                      .side = static_cast<std::uint8_t>(seeker.team),
                      .banStand = banStand,
                      .pos = static_cast<std::int16_t>(pos < 0 ? seeker.pos : pos),
                      .range = static_cast<std::int16_t>(range),
                      .expected = -1,
                      .line = static_cast<std::int8_t>(seeker.line)};
        for (const Fighter* candidate : mField->getTeamList(team)) {
            if (!candidate->isAlive() || (!everyLane && candidate->line != seeker.line)) continue;
            if (candidate == taken) choice.expected = static_cast<std::int16_t>(choice.count);
            add(choice, *candidate, seeker);
        }
        mCourse.choices.push_back(choice);
    }

    void add(Choice& choice, const Fighter& candidate, const Fighter& seeker) {
        const auto mark = [](bool is, std::uint8_t bit) { return static_cast<std::uint8_t>(is ? bit : 0); };
        mCourse.candidates.push_back(
            {.pos = static_cast<std::int16_t>(candidate.pos),
             .line = static_cast<std::int8_t>(candidate.line),
             .marks = static_cast<std::uint8_t>(
                 mark(candidate.buffs.has(BuffKind::taunt), kTaunts) | mark(candidate.isStand(), kStands) |
                 mark(candidate.team == seeker.team, kAlly) | mark(&candidate == &seeker, kSeeker)),
             .hp = candidate.hp,
             .hpMax = candidate.hpMax,
             .threat = cutToInt(candidate.buffed(Stat::ap) * (1 + candidate.checkTalent(Halo::attack)))});
        ++choice.count;
    }

    Course& mCourse;
    const Battlefield* mField = nullptr;
    bool mInGank = false;
};

/// Two ways of making a choice: by the jumps that the comparisons compile to, or with every comparison worked out and
/// the winner picked by a select, so that the comparisons' outcomes cost no guess.
enum class Way { byJumps, bySelects };

/// Whether `a` goes before `b`, as the fight's ranking has it.
template <TargetOrder order, Way way>
bool goesBefore(const Candidate& a, const Candidate& b, int lanePace, const Choice& seeker) {
    const bool aTaunts = (a.marks & kTaunts) != 0;
    const bool tauntDecides = !(a.marks & kAlly) & (aTaunts != ((b.marks & kTaunts) != 0));
    bool before = false;
    if constexpr (order == TargetOrder::nearest) {
        const auto distance = [&](const Candidate& c) {
            return std::abs(seeker.line - c.line) * lanePace + std::abs(seeker.pos - c.pos);
        };
        const bool seekerDecides = ((a.marks | b.marks) & kSeeker) != 0;
        const bool aIsSeeker = (a.marks & kSeeker) != 0;
        if constexpr (way == Way::byJumps) {
            before = seekerDecides ? aIsSeeker : distance(a) < distance(b);
        } else {
            before = (seekerDecides & aIsSeeker) | (!seekerDecides & (distance(a) < distance(b)));
        }
    } else if constexpr (order == TargetOrder::mostWounded) {
        const int woundsA = a.hpMax - a.hp;
        const int woundsB = b.hpMax - b.hp;
        if constexpr (way == Way::byJumps) {
            before = woundsA != woundsB ? woundsA > woundsB : a.hp < b.hp;
        } else {
            before = (woundsA > woundsB) | ((woundsA == woundsB) & (a.hp < b.hp));
        }
    } else if constexpr (order == TargetOrder::strongest) {
        before = a.threat > b.threat;
    }
    if constexpr (way == Way::byJumps) return tauntDecides ? aTaunts : before;
    return (tauntDecides & aTaunts) | (!tauntDecides & before);
}

/// The first of those reached in the order, or -1.
template <TargetOrder order, Way way>
int firstReached(const Choice& choice, const Candidate* candidates, int lanePace) {
    int first = -1;
    for (int i = 0; i < choice.count; ++i) {
        const Candidate& candidate = candidates[i];
        if constexpr (way == Way::byJumps) {
            const bool reached = std::abs(choice.pos - candidate.pos) <= choice.range &&
                                 !(choice.banStand && (candidate.marks & kStands));
            if (reached && (first < 0 || goesBefore<order, way>(candidate, candidates[first], lanePace, choice)))
                first = i;
        } else {
            const bool reached = (std::abs(choice.pos - candidate.pos) <= choice.range) &
                                 !(choice.banStand & ((candidate.marks & kStands) != 0));
            const Candidate& held = candidates[std::max(first, 0)];
            const bool takes = reached & ((first < 0) | goesBefore<order, way>(candidate, held, lanePace, choice));
            first = takes ? i : first;
        }
    }
    return first;
}

/// The position that the enemy's front lets the mover of `side` keep, as the fight clamps it.
int frontClamp(const Choice& choice, const Candidate* enemies, int laneLength, int space) {
    if (choice.side == 1) {
        int front = 0;
        for (int i = 0; i < choice.count; ++i) front = std::max<int>(front, enemies[i].pos);
        return std::min(laneLength, std::max(front + space, static_cast<int>(choice.pos)));
    }
    int front = laneLength;
    for (int i = 0; i < choice.count; ++i) front = std::min<int>(front, enemies[i].pos);
    return std::max(0, std::min(front - space, static_cast<int>(choice.pos)));
}

/// Makes every choice of the course again; gives how many came out otherwise than in the fight.
template <Way way>
[[gnu::noinline]] long makeChoices(const Course& course, const BattleConstants& constants) {
    const int lanePace = constants.LINE_POS + 1;
    long unlike = 0;
    for (const Choice& choice : course.choices) {
        const Candidate* candidates = course.candidates.data() + choice.from;
        int made = 0;
        switch (static_cast<TargetOrder>(choice.order)) {
            case TargetOrder::none: made = firstReached<TargetOrder::none, way>(choice, candidates, lanePace); break;
            case TargetOrder::nearest:
                made = firstReached<TargetOrder::nearest, way>(choice, candidates, lanePace);
                break;
            case TargetOrder::mostWounded:
                made = firstReached<TargetOrder::mostWounded, way>(choice, candidates, lanePace);
                break;
            case TargetOrder::strongest:
                made = firstReached<TargetOrder::strongest, way>(choice, candidates, lanePace);
                break;
            default: made = frontClamp(choice, candidates, constants.LINE_POS, constants.MIN_SPACE_POS);
        }
        unlike += made != choice.expected;
    }
    return unlike;
}

/// One attack of a fighter on one living enemy, again and again with its hit points given back, so that both stay in
/// the caches and nothing is searched, moved or ended: the rules' arithmetic of a strike alone. The pair is the same
/// at every team size, that of the first fight of one against one, since what a strike works out is the same for
/// any size: only how many strikes an action makes grows with the teams.
class LoneStrike {
public:
    explicit LoneStrike(const ArenaFights& fights)
        : mBattle(fights.make(1, 1)),
          mAttacker(*mBattle->field().getTeamList(1).front()),
          mTarget(*mBattle->field().getTeamList(2).front()),
          mTargets{&mTarget} {
        mBattle->start(1, 1);
    }
    /// Gives the seconds that `count` strikes took.
    double time(int count) {
        const auto begun = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) {
            mTarget.hp = mTarget.hpMax;
            benchmark::DoNotOptimize(mBattle->combat().attackAimList(mAttacker, mTargets, mOwn));
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    }

private:
    std::unique_ptr<Battle> mBattle;
    Fighter& mAttacker;
    Fighter& mTarget;
    Fighters mTargets;
    Attack mOwn;
};

/// What the blocks of `battle_team_size_least` add up: counts over all their fights, and seconds.
struct Tally {
    long actions = 0;
    long strikes = 0;
    long leftOut = 0;
    long made = 0;
    long unlike = 0;
    long candidates = 0;
    double played = 0;
    double chosen = 0;
    double selected = 0;
};

/// The play of `battle_team_size/N` beside the least work that its actions' choices and strikes take.
///
/// Each iteration plays a block of new fights of seeds 1 on with `range(0)` against as many, each timed as
/// `battle_team_size` times it (`ns_per_action`), plays each again untimed to record its choices, and then makes the
/// block's choices again in one timed loop (`choices_ns`, an action). `strikes_ns` is the fights' strikes an action
/// times one strike's arithmetic, and `floor_ns` the two together. `unlike` is the share of choices made otherwise than
/// in the fight (none, where the records are whole), `left_out` the share of attacks whose search is not made again.
void battle_team_size_least(benchmark::State& state) {
    constexpr int kBlock = 16;
    const ArenaFights fights;
    const int size = static_cast<int>(state.range(0));
    int seed = 0;
    Tally tally;
    Course course;
    LoneStrike lone(fights);
    constexpr int kLoneStrikes = 256;
    double struck = 0;
    long lonesStruck = 0;
    const BattleConstants constants = fights.make(1, size)->field().constants();
    for (auto _ : state) {
        course.clear();
        double blockPlayed = 0;
        for (int i = 0; i < kBlock; ++i) {
            ++seed;
            const TimedPlay play = timePlay(fights, seed, seed, size);
            blockPlayed += play.seconds;
            tally.actions += play.actions;

            ChoiceRecorder recorder(course);
            const auto recorded = fights.make(seed, size, &recorder);
            recorder.watch(recorded->field());
            recorded->start(seed, 1);
            recorded->run();
            tally.strikes += recorder.strikes;
            tally.leftOut += recorder.leftOut;
        }
        for (const Choice& choice : course.choices) tally.candidates += choice.count;
        tally.made += static_cast<long>(course.choices.size());
        const auto begun = std::chrono::steady_clock::now();
        tally.unlike += makeChoices<Way::byJumps>(course, constants);
        const auto jumped = std::chrono::steady_clock::now();
        tally.unlike += makeChoices<Way::bySelects>(course, constants);
        const double block = std::chrono::duration<double>(jumped - begun).count();
        tally.chosen += block;
        tally.selected += std::chrono::duration<double>(std::chrono::steady_clock::now() - jumped).count();
        tally.played += blockPlayed;
        state.SetIterationTime(blockPlayed);
        struck += lone.time(kLoneStrikes);
        lonesStruck += kLoneStrikes;
    }
    const double perAction = tally.actions > 0 ? 1e9 / static_cast<double>(tally.actions) : 0;
    const double strikesAnAction =
        tally.actions > 0 ? static_cast<double>(tally.strikes) / static_cast<double>(tally.actions) : 0;
    const double choicesNs = tally.chosen * perAction;
    const double selectsNs = tally.selected * perAction;
    const double strikesNs = lonesStruck > 0 ? strikesAnAction * struck * 1e9 / static_cast<double>(lonesStruck) : 0;
    const auto share = [](long part, long whole) {
        return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
    };
    state.counters["ns_per_action"] = tally.played * perAction;
    state.counters["choices_an_action"] = share(tally.made, tally.actions);
    state.counters["candidates_a_choice"] = share(tally.candidates, tally.made);
    state.counters["strikes_an_action"] = strikesAnAction;
    state.counters["choices_ns"] = choicesNs;
    state.counters["selects_ns"] = selectsNs;
    state.counters["strikes_ns"] = strikesNs;
    state.counters["floor_ns"] = std::min(choicesNs, selectsNs) + strikesNs;
    state.counters["unlike"] = share(tally.unlike, 2 * tally.made);
    state.counters["left_out"] = share(tally.leftOut, tally.leftOut + tally.made);
}
BENCHMARK(battle_team_size_least)->DenseRange(1, 6)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
