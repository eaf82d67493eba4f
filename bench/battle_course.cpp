#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "fight_training/arena_fights.h"
#include "timed_play.h"

// What a fight's own course costs, measured apart from the code that plays it.
//
// The course is what the draws and the wounds decide: who dodges, who falls, which skill goes off, what a buff does,
// who moves. Any program that plays the rules must go one way or the other at each such event, and a new fight's
// events are new to the processor's predictor. A fight's events are recorded as codes, one an event, each the event
// and the way the rules go for it. Following them, one guess an event made with the history of every earlier one, is
// meant to take that course's decisions as cheaply as a program can: nothing else is in flight, and the code that
// each guess turns on is read from a list in order, so a wrong one is found at once. The play is a way of following
// the course too, and where it pays less than following does, the play's cost is the floor's.

namespace {

/// One code an event: its kind times `kWays`, plus which way the rules go for it.
enum class Event : std::uint8_t {
    roundStarted,
    actionStarted,
    actionLostToStun,
    actionFinished,
    skillStarted,
    skillBeat,
    skillFinished,
    gankCalled,
    summoned,
    attackStarted,
    targetReached,
    mainTargetsDone,
    attackFinished,
    dodged,
    injured,
    injuryFinished,
    retaliated,
    revived,
    died,
    buffArrived,
    buffRemoved,
    moved,
    changedLane,
    survivorsMoved,
    count,
};
constexpr std::size_t kWays = 40;
constexpr std::size_t kCodes = static_cast<std::size_t>(Event::count) * kWays;
using Code = std::uint16_t;

/// Records a fight's course as codes. With `whom`, the codes also tell which fighter acts and which one each blow
/// reaches, by its place in its team: no rule needs a jump on it, but a search that can only jump would.
class CourseRecorder : public BattleObserver {
public:
    explicit CourseRecorder(bool whom) : mWhom(whom) {}
    void watch(const Battlefield& field) { mField = &field; }

    std::vector<Code> codes;

    void roundStarted(int) override { note(Event::roundStarted); }
    void actionStarted(const Fighter& fighter) override {
        note(Event::actionStarted, static_cast<std::size_t>(fighter.avatarData().actionType) * 10 + placeOf(fighter));
    }
    void actionLostToStun(const Fighter&) override { note(Event::actionLostToStun); }
    void actionFinished(const Fighter&) override { note(Event::actionFinished); }
    void skillStarted(const Fighter& caster, const SkillSet& skill) override {
        note(Event::skillStarted, slotOf(caster, skill));
    }
    void skillBeat(SkillBeat beat, const EffectRow&) override {
        note(Event::skillBeat, static_cast<std::size_t>(beat));
    }
    void skillFinished(const Fighter&) override { note(Event::skillFinished); }
    void gankCalled(const Fighter&) override { note(Event::gankCalled); }
    void summoned(const Fighter&, const EffectRow&) override { note(Event::summoned); }
    void attackStarted(const Fighter&, const Attack& attack, const Fighters&) override {
        note(Event::attackStarted, attack.aoe != 0);
    }
    void targetReached(const Fighter& target, Reach reach) override {
        note(Event::targetReached, static_cast<std::size_t>(reach) * 10 + placeOf(target));
    }
    void mainTargetsDone() override { note(Event::mainTargetsDone); }
    void attackFinished() override { note(Event::attackFinished); }
    void dodged(const Fighter&) override { note(Event::dodged); }
    void injured(const Fighter&, const Injury& injury, int) override {
        note(Event::injured, static_cast<std::size_t>(injury.damageType + 1));
    }
    void injuryFinished(const Fighter&, const Injury& injury) override {
        note(Event::injuryFinished, injury.buff.has_value());
    }
    void retaliated(const Fighter&, const Fighter&, BuffKind) override { note(Event::retaliated); }
    void revived(const Fighter&) override { note(Event::revived); }
    void died(const Fighter&, const Fighter* knockedFrom) override { note(Event::died, knockedFrom != nullptr); }
    void buffArrived(const Fighter&, const Buff&, BuffOutcome outcome, bool isRetaliation) override {
        note(Event::buffArrived, static_cast<std::size_t>(outcome) * 2 + isRetaliation);
    }
    void buffRemoved(const Fighter&, BuffKind) override { note(Event::buffRemoved); }
    void moved(const Fighter&, int, const Move& move) override {
        note(Event::moved, static_cast<std::size_t>(move.cause) * 2 + move.forward);
    }
    void changedLane(const Fighter&, int) override { note(Event::changedLane); }
    void survivorsMoved(const Fighters&, int) override { note(Event::survivorsMoved); }

private:
    void note(Event event, std::size_t way = 0) {
        codes.push_back(static_cast<Code>(static_cast<std::size_t>(event) * kWays + way % kWays));
    }
    /// Its place in its team's list, up to nine; 0 without `whom`.
    std::size_t placeOf(const Fighter& fighter) const {
        if (!mWhom || !mField) return 0;
        const Fighters& team = mField->getTeamList(fighter.team);
        return static_cast<std::size_t>(std::find(team.begin(), team.end(), &fighter) - team.begin()) % 10;
    }
    static std::size_t slotOf(const Fighter& caster, const SkillSet& skill) {
        const std::array slots{&caster.skill0, &caster.skill1, &caster.skill2, &caster.skillB};
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            if (*slots[slot] && &**slots[slot] == &skill) return slot;
        }
        return slots.size();
    }

    bool mWhom;
    const Battlefield* mField = nullptr;
};

/// How often each code came, so that every code's call does work of its own that the compiler cannot merge.
using Tally = std::array<std::uint32_t, kCodes>;

template <std::size_t code>
[[gnu::noinline]] void onCode(Tally& tally) {
    ++tally[code];
    benchmark::ClobberMemory();
}

/// Goes to the code's call by halving the codes, one jump a half, so that each way is a conditional jump of its own
/// place, predicted as the rules' own jumps are, by where it is and what the jumps before it did.
template <std::size_t from, std::size_t to>
[[gnu::always_inline]] inline void dispatch(Code code, Tally& tally) {
    if constexpr (to - from == 1) {
        onCode<from>(tally);
    } else {
        constexpr std::size_t middle = (from + to) / 2;
        if (code < middle) {
            dispatch<from, middle>(code, tally);
        } else {
            dispatch<middle, to>(code, tally);
        }
    }
}

using OnCode = void (*)(Tally&);
constexpr auto kOnCodes = []<std::size_t... codes>(std::index_sequence<codes...>) {
    return std::array<OnCode, kCodes>{&onCode<codes>...};
}
(std::make_index_sequence<kCodes>());

/// The two ways of following a course, one code after another: one indirect call a code, whose target the processor
/// guesses by those before it, or the halving jumps.
enum class Follow { byCall, byJumps };

template <Follow way>
[[gnu::noinline]] void followCourse(std::span<const Code> codes, Tally& tally) {
    for (const Code code : codes) {
        if constexpr (way == Follow::byCall) {
            kOnCodes[code](tally);
        } else {
            dispatch<0, kCodes>(code, tally);
        }
    }
}

double secondsOf(auto&& play) {
    const auto begun = std::chrono::steady_clock::now();
    play();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
}

/// A fight's play from teams of its own, timed; gives its actions.
int timePlay(const ArenaFights& fights, int teams, int draws, int size, double& seconds) {
    const TimedPlay play = timePlay(fights, teams, draws, size);
    seconds += play.seconds;
    return play.actions;
}

/// The course of a fight from teams of its own.
std::vector<Code> courseOf(const ArenaFights& fights, int teams, int draws, int size, bool whom) {
    CourseRecorder recorder(whom);
    const auto battle = fights.make(teams, size, &recorder);
    recorder.watch(battle->field());
    battle->start(draws, 1);
    battle->run();
    return std::move(recorder.codes);
}

/// The floor of `battle_team_size/N`: what its action would cost if the play paid for a new course no more than the
/// cheapest measured way of following that course's events.
///
/// Each fight of seeds 1 on with `range(0)` against as many is played new (`ns_per_action`, as `battle_team_size`
/// times it) and again right after (`known_ns`, as `battle_team_size_known/N/0`). Its teams then play the draws of
/// another fight untimed and those of a third timed, as `battle_team_size_known/N/1` does, so that that time less
/// `known_ns` (`play_course_ns`) is what the play pays for a course that the processor has not seen, with the teams'
/// rows and code at hand. Last, the courses of the first fight and of the other draws are recorded
/// (`events`, an action; `range(1)` 1 also tells whom), and each way follows the other's untimed, so that following
/// is at hand as playing was, then the fight's twice: the first time less the second is what that way pays for the
/// course when it is new (`call_course_ns`, `jump_course_ns`). The play is a way of following the course too, and
/// `course_ns` is the least of the three. `floor_ns` is `ns_per_action` with `play_course_ns` taken out and
/// `course_ns` put in: the play as it is, but for the jumps that a new course costs it beyond its events' own. It is
/// never above `ns_per_action`; where following the events costs more than the play pays, it is the play's.
void battle_team_size_floor(benchmark::State& state) {
    constexpr int kOtherDraws = 1'000'000;
    constexpr int kThirdDraws = 2'000'000;
    const ArenaFights fights;
    const int size = static_cast<int>(state.range(0));
    const bool whom = state.range(1) != 0;
    int seed = 0;
    long actions = 0;
    long newCourseActions = 0;
    long events = 0;
    double fresh = 0;
    double known = 0;
    double newCourse = 0;
    std::array<double, 2> followedNew{};
    std::array<double, 2> followedKnown{};
    Tally tally{};
    const auto follow = [&]<Follow way>(std::span<const Code> other, std::span<const Code> course) {
        const auto at = static_cast<std::size_t>(way);
        followCourse<way>(other, tally);
        followedNew[at] += secondsOf([&] { followCourse<way>(course, tally); });
        followedKnown[at] += secondsOf([&] { followCourse<way>(course, tally); });
    };
    for (auto _ : state) {
        ++seed;
        double played = 0;
        actions += timePlay(fights, seed, seed, size, played);
        fresh += played;
        timePlay(fights, seed, seed, size, known);
        double untimed = 0;
        timePlay(fights, seed, seed + kOtherDraws, size, untimed);
        newCourseActions += timePlay(fights, seed, seed + kThirdDraws, size, newCourse);

        const std::vector<Code> other = courseOf(fights, seed, seed + kOtherDraws, size, whom);
        const std::vector<Code> course = courseOf(fights, seed, seed, size, whom);
        events += static_cast<long>(course.size());
        follow.operator()<Follow::byCall>(other, course);
        follow.operator()<Follow::byJumps>(other, course);
        state.SetIterationTime(played);
    }
    const auto perAction = [](double seconds, long count) { return count > 0 ? seconds * 1e9 / count : 0.0; };
    const double freshNs = perAction(fresh, actions);
    const double knownNs = perAction(known, actions);
    const double playCourseNs = perAction(newCourse, newCourseActions) - knownNs;
    const double callCourseNs = perAction(followedNew[0] - followedKnown[0], actions);
    const double jumpCourseNs = perAction(followedNew[1] - followedKnown[1], actions);
    const double courseNs = std::min({playCourseNs, callCourseNs, jumpCourseNs});
    state.counters["actions"] = benchmark::Counter(static_cast<double>(actions), benchmark::Counter::kAvgIterations);
    state.counters["events"] = actions > 0 ? static_cast<double>(events) / static_cast<double>(actions) : 0;
    state.counters["ns_per_action"] = freshNs;
    state.counters["known_ns"] = knownNs;
    state.counters["play_course_ns"] = playCourseNs;
    state.counters["call_course_ns"] = callCourseNs;
    state.counters["jump_course_ns"] = jumpCourseNs;
    state.counters["course_ns"] = courseNs;
    state.counters["floor_ns"] = freshNs - playCourseNs + courseNs;
}
BENCHMARK(battle_team_size_floor)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6}, {0}})
    ->ArgsProduct({{1, 6}, {1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
