#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/sim/targeting.h"
#include "battle_least_choices.h"
#include "battle_least_course.h"
#include "battle_least_pieces.h"
#include "battle_least_ranked.h"
#include "core/numbers.h"
#include "fight_training/arena_fights.h"
#include "timed_play.h"

// The least work that the rules ask of an action at N a side, beside the play that does it.
//
// What the rules ask of an action that grows with the teams is first its choices among the fighters: which living
// enemies of the lane a search reaches and which of them it takes first by the seeker's order, and where the enemy's
// front stops a move. Here those choices are taken from real fights as they were made (every search that wants one
// target and found it, with the candidates as they stood; every walk forward, with the search that found nobody before
// it and the front that held it; each ally's search of a gank's strike), kept as compact records of the living
// candidates of the lane alone, and made again by a plain loop over them. Each choice made again is compared with the
// fight's, so the loop does the choices the fight did, with nothing else of the play around it. The rest of what the
// rules force (a ranking of several, splashes and chains, searches and tests that found nobody, who acts next, the
// halos, the countdowns, the relinings) is made again the same way, piece by piece, in battle_least_pieces.h. The
// strikes that the rules ask for are timed apart: the rules' own arithmetic of one attack on one target, again and
// again, as `battle_strike_floor` times it, counted at the fights' strikes an action.

namespace {

using least::Candidate;
using least::Course;
using least::kFixedWidth;
using least::makeChoices;
using least::Way;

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
            mTarget.setHp(mTarget.hpMax);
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
    /// Choices whose order, or whether they look for a front, differs from the choice's before.
    long orderChanges = 0;
    /// Changes of a fighter's threat, which a least program that worked the threats out would keep up to date.
    long threatChanges = 0;
    long ganks = 0;
    long gankUnlike = 0;
    double played = 0;
    double chosen = 0;
    double selected = 0;
    double fixed = 0;
    double ganked = 0;
    /// The same choices among the changes: from kept orders, and from lanes in the team's order; each with the
    /// changes alone beside it.
    double ranked = 0;
    double rankedKeep = 0;
    double health = 0;
    double healthKeep = 0;
    double filed = 0;
    double filedKeep = 0;
    least::ranked::Outcome rankedOutcome;
    least::ranked::Outcome healthOutcome;
    least::ranked::Outcome filedOutcome;
    least::ranked::Outcome keepOutcome;
    /// Fights whose record names more fighters than the orders hold.
    long rankedLeftOut = 0;
    least::PieceTimes pieces;
};

/// Plays fight `seed` untimed twice more, recording its choices into `course` and its pieces into `pieces`.
void record(const ArenaFights& fights, int seed, int size, Course& course, least::Pieces& pieces, Tally& tally) {
    const least::Recorded recorded = least::recordChoices(fights, seed, size, course);
    tally.rankedLeftOut += recorded.overfull;
    tally.strikes += recorded.strikes;
    tally.leftOut += recorded.leftOut;
    least::recordPieces(fights, seed, size, pieces);
}

/// Every choice and piece made otherwise so far.
long unlikeSoFar(const Tally& tally) {
    long unlike = tally.unlike + tally.gankUnlike + tally.rankedOutcome.unlike + tally.healthOutcome.unlike +
                  tally.filedOutcome.unlike;
    for (const long piece : tally.pieces.unlike) unlike += piece;
    return unlike;
}

/// A choice of the block that came out otherwise made in `way`, with its candidates, or "".
template <Way way>
std::string unlikeChoice(const char* kind, const std::vector<least::Choice>& choices, const Course& course,
                         const BattleConstants& constants) {
    const Candidate* all = course.candidates.data();
    const least::Choice* choice = least::firstUnlike<way>(choices, all, constants);
    if (!choice) return "";
    const auto text = [](auto number) { return std::to_string(number); };
    std::string said = std::string(kind) + " " + text(choice - choices.data()) + " (order " + text(choice->order) +
                       ", team " + text(choice->side) + " at lane " + text(choice->line) + " and " + text(choice->pos) +
                       ", reach " + text(choice->range) + ") took " + text(choice->expected) +
                       " in the fight and another again; its candidates:";
    for (const Candidate& c : std::span(all + choice->from, choice->count)) {
        said += " [at " + text(c.pos) + ", hp " + text(c.hp) + "/" + text(c.hpMax) + ", threat " + text(c.threat) +
                ", marks " + text(c.marks) + "]";
    }
    return said;
}

std::string unlikeStep(const char* way, const least::ranked::Outcome& outcome) {
    if (outcome.unlike == 0) return "";
    const least::ranked::Step& step = outcome.firstUnlike;
    const auto text = [](auto number) { return std::to_string(number); };
    return std::string(way) + ": the first " + (step.kind == least::ranked::kFront ? "front" : "choice") +
           " of fighter " + text(step.who) + " (order " + text(step.order) + ", at " + text(step.pos) + ", reach " +
           text(step.range) + ") took " + text(step.expected) + " in the fight and " + text(outcome.firstMade) +
           " again";
}

/// What came out first otherwise than in the fight, in a block that made something otherwise.
std::string firstDifference(const Course& course, const least::Pieces& pieces, const Tally& tally,
                            const BattleConstants& constants) {
    for (std::string said :
         {unlikeChoice<Way::byJumps>("choice", course.choices, course, constants),
          unlikeChoice<Way::bySelects>("choice by selects", course.choices, course, constants),
          unlikeChoice<Way::atFixedWidth>("choice at a fixed width", course.choices, course, constants),
          unlikeChoice<Way::byJumps>("gank's search", course.ganks, course, constants),
          unlikeStep("from kept orders", tally.rankedOutcome),
          unlikeStep("from the orders but by place", tally.healthOutcome),
          unlikeStep("from the files", tally.filedOutcome)}) {
        if (!said.empty()) return said;
    }
    for (int piece = 0; piece < least::kPieceCount; ++piece) {
        const long at = least::firstUnlike(pieces, constants, static_cast<least::Piece>(piece));
        if (at >= 0) return std::string(least::kPieceNames[piece]) + " record " + std::to_string(at);
    }
    return "";
}

/// The play of `battle_team_size/N` beside the least work that the rules ask of its actions.
///
/// Each iteration plays a block of new fights of seeds 1 on with `range(0)` against as many, each timed as
/// `battle_team_size` times it and one after another (`ns_per_action`), then plays each again untimed to record what
/// its actions chose and worked out, and then makes the block's choices and pieces again, each kind in its own timed
/// loop (an action each): `choices_ns` the first target of each search and the enemy's front, `selects_ns` the same by
/// selects and `fixed_ns` by selects over a fixed width of places, `gank_ns` a gank's strikes' searches, and the pieces
/// (`ranks_ns` to `lanes_ns`, see `least::Piece`). `ranked_ns` makes the same choices from each lane's candidates kept
/// in the orders that the searches rank by, keeping them through every change that the fight recorded between the
/// choices, and `filed_ns` the same record with each lane's living in the team's order and every candidate compared;
/// `ranked_unplaced_ns` keeps the orders by wounds and by threat alone; `ranked_keep_ns`, `ranked_unplaced_keep_ns`
/// and `filed_keep_ns` are their changes alone, with no choice made (see battle_least_ranked.h).
/// `strikes_ns` is the fights' strikes an action times one strike's arithmetic, and `floor_ns` all of them together,
/// the choices by the quickest of their first three ways, which keep nothing between choices. `unlike` is the share of
/// choices (made in each way) and `pieces_unlike` of the pieces' records made otherwise than in the fight, `left_out`
/// the share of attacks begun without a target (none in today's fights: a guard, not a measure of what the searches
/// made again leave out) and `pieces_left_out` the pieces' records left out (a list too long to name, or a countdown
/// after a triggered skill). A choice or record made otherwise at all fails the run, which names the first:
/// a program that chooses otherwise than the fights does other work than theirs.
void battle_team_size_least(benchmark::State& state) {
    constexpr int kBlock = 16;
    const ArenaFights fights;
    const int size = static_cast<int>(state.range(0));
    int seed = 0;
    Tally tally;
    Course course;
    least::Pieces pieces;
    long piecesLeftOut = 0;
    LoneStrike lone(fights);
    constexpr int kLoneStrikes = 256;
    double struck = 0;
    long lonesStruck = 0;
    const BattleConstants constants = fights.make(1, size)->field().constants();
    /// The first choice or record of the pieces made otherwise than in the fight.
    std::string firstUnlike;
    for (auto _ : state) {
        course.clear();
        pieces.clear();
        double blockPlayed = 0;
        // The block's fights are played one after another, as `battle_team_size` plays them, and recorded after.
        for (int i = 1; i <= kBlock; ++i) {
            const TimedPlay play = timePlay(fights, seed + i, seed + i, size);
            blockPlayed += play.seconds;
            tally.actions += play.actions;
        }
        for (int i = 1; i <= kBlock; ++i) record(fights, seed + i, size, course, pieces, tally);
        seed += kBlock;
        piecesLeftOut += pieces.leftOut;
        for (std::size_t i = 0; i < course.choices.size(); ++i) {
            tally.candidates += course.choices[i].count;
            tally.orderChanges += i > 0 && course.choices[i].order != course.choices[i - 1].order;
        }
        for (const least::ranked::Step& step : course.steps) tally.threatChanges += step.kind == least::ranked::kThreat;
        tally.made += static_cast<long>(course.choices.size());
        tally.ganks += static_cast<long>(course.ganks.size());
        // A choice at a fixed width reads past the last candidate of the block: those places hold nobody.
        course.candidates.resize(course.candidates.size() + kFixedWidth);
        const Candidate* candidates = course.candidates.data();
        const long unlikeBefore = unlikeSoFar(tally);
        tally.chosen +=
            least::timeOf([&] { tally.unlike += makeChoices<Way::byJumps>(course.choices, candidates, constants); });
        tally.selected +=
            least::timeOf([&] { tally.unlike += makeChoices<Way::bySelects>(course.choices, candidates, constants); });
        tally.fixed += least::timeOf(
            [&] { tally.unlike += makeChoices<Way::atFixedWidth>(course.choices, candidates, constants); });
        tally.ganked +=
            least::timeOf([&] { tally.gankUnlike += makeChoices<Way::byJumps>(course.ganks, candidates, constants); });
        using least::ranked::Keep;
        using least::ranked::replay;
        tally.ranked +=
            least::timeOf([&] { replay<Keep::orders, true>(course.steps, constants, tally.rankedOutcome); });
        tally.rankedKeep +=
            least::timeOf([&] { replay<Keep::orders, false>(course.steps, constants, tally.keepOutcome); });
        tally.health +=
            least::timeOf([&] { replay<Keep::ordersButPlace, true>(course.steps, constants, tally.healthOutcome); });
        tally.healthKeep +=
            least::timeOf([&] { replay<Keep::ordersButPlace, false>(course.steps, constants, tally.keepOutcome); });
        tally.filed += least::timeOf([&] { replay<Keep::files, true>(course.steps, constants, tally.filedOutcome); });
        tally.filedKeep +=
            least::timeOf([&] { replay<Keep::files, false>(course.steps, constants, tally.keepOutcome); });
        least::makePieces(pieces, constants, tally.pieces);
        if (firstUnlike.empty() && unlikeSoFar(tally) > unlikeBefore) {
            firstUnlike = firstDifference(course, pieces, tally, constants) + ", in the block of seeds " +
                          std::to_string(seed - kBlock + 1) + " to " + std::to_string(seed);
        }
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
    const double fixedNs = tally.fixed * perAction;
    const double strikesNs = lonesStruck > 0 ? strikesAnAction * struck * 1e9 / static_cast<double>(lonesStruck) : 0;
    const auto share = [](long part, long whole) {
        return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
    };
    state.counters["ns_per_action"] = tally.played * perAction;
    state.counters["choices_an_action"] = share(tally.made, tally.actions);
    state.counters["candidates_a_choice"] = share(tally.candidates, tally.made);
    state.counters["order_changes_a_choice"] = share(tally.orderChanges, tally.made);
    state.counters["threat_changes_an_action"] = share(tally.threatChanges, tally.actions);
    state.counters["strikes_an_action"] = strikesAnAction;
    state.counters["choices_ns"] = choicesNs;
    state.counters["selects_ns"] = selectsNs;
    state.counters["fixed_ns"] = fixedNs;
    state.counters["gank_ns"] = tally.ganked * perAction;
    const least::ranked::Outcome& ranked = tally.rankedOutcome;
    state.counters["ranked_ns"] = tally.ranked * perAction;
    state.counters["ranked_keep_ns"] = tally.rankedKeep * perAction;
    state.counters["ranked_unplaced_ns"] = tally.health * perAction;
    state.counters["ranked_unplaced_keep_ns"] = tally.healthKeep * perAction;
    state.counters["filed_ns"] = tally.filed * perAction;
    state.counters["filed_keep_ns"] = tally.filedKeep * perAction;
    state.counters["ranked_changes_an_action"] = share(ranked.changes, tally.actions);
    state.counters["ranked_fallbacks_a_choice"] = share(ranked.fallbacks, ranked.choices);
    state.counters["ranked_side_fails_a_choice"] = share(ranked.sideFails, ranked.choices);
    state.counters["ranked_unlike"] = share(ranked.unlike, ranked.choices);
    state.counters["filed_unlike"] = share(tally.filedOutcome.unlike, tally.filedOutcome.choices);
    state.counters["ranked_unplaced_unlike"] = share(tally.healthOutcome.unlike, tally.healthOutcome.choices);
    state.counters["ranked_left_out"] = share(tally.rankedLeftOut, kBlock * static_cast<long>(state.iterations()));
    double floor = std::min({choicesNs, selectsNs, fixedNs}) + strikesNs + tally.ganked * perAction;
    long piecesMade = 0;
    long piecesUnlike = 0;
    for (int piece = 0; piece < least::kPieceCount; ++piece) {
        const std::string name = least::kPieceNames[piece];
        const double ns = tally.pieces.seconds[piece] * perAction;
        state.counters[name + "_ns"] = ns;
        state.counters[name + "_an_action"] = share(tally.pieces.made[piece], tally.actions);
        floor += ns;
        piecesMade += tally.pieces.made[piece];
        piecesUnlike += tally.pieces.unlike[piece];
        if (tally.pieces.unlike[piece] > 0)
            state.counters[name + "_unlike"] = share(tally.pieces.unlike[piece], tally.pieces.made[piece]);
    }
    state.counters["strikes_ns"] = strikesNs;
    state.counters["floor_ns"] = floor;
    state.counters["unlike"] =
        share(tally.unlike + tally.gankUnlike + ranked.unlike + tally.filedOutcome.unlike + tally.healthOutcome.unlike,
              3 * tally.made + tally.ganks + ranked.choices + tally.filedOutcome.choices + tally.healthOutcome.choices);
    state.counters["pieces_unlike"] = share(piecesUnlike, piecesMade);
    state.counters["left_out"] = share(tally.leftOut, tally.leftOut + tally.made + tally.ganks);
    state.counters["pieces_left_out"] = share(piecesLeftOut, piecesLeftOut + piecesMade);
    if (const long unlike = unlikeSoFar(tally); unlike > 0) {
        state.SkipWithError(("made otherwise than in the fights: " + std::to_string(unlike) +
                             " choices or records; the first, " + firstUnlike)
                                .c_str());
    }
}
BENCHMARK(battle_team_size_least)->DenseRange(1, 6)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
