/*
 * Plays a fight with an observer attached and turns its events into compact records that can be
 * worked out again later. Each record is a `Choice`, naming a run in the shared `candidates`
 * vector by its start and count, with the answer the fight gave in `expected`. A gank's strikes go
 * to a list of their own, with state that lasts from its call to its end. The two functions at the
 * bottom wire observers to a battle, which must be made before they can watch its field and
 * watched before it starts.
 */
#include "battle_least_course.h"

#include <cstdint>
#include <utility>

#include "battle/sim/targeting.h"
#include "core/numbers.h"

namespace least {

namespace {

/// Records the choices of a fight as it is played.
class ChoiceRecorder : public BattleObserver {
public:
    explicit ChoiceRecorder(Course& course) : mCourse(course) {}
    void watch(const Battlefield& field) { mField = &field; }
    /// Records each choice among the changes that `mirror` records too.
    void mirrorInto(ranked::Mirror& mirror) { mMirror = &mirror; }

    // One for each target reached, whatever the `Reach`, so an attack that reaches three counts
    // three.
    long strikes = 0;
    /// Searches left out: an attack's that found nobody, which a fight does not start.
    long leftOut = 0;

    void gankCalled(const Fighter& victim) override {
        // The allies of the victim's lane that are not stunned strike in turn, each if the victim is within its reach.
        mGankVictim = &victim;
        // The list is gathered once, at the call, and `mGankNext` then steps through it one strike
        // beat at a time. An ally stunned or moved later keeps its turn in the list.
        mGankAllies.clear();
        for (const Fighter* ally : mField->getTeamList(victim.otherTeam())) {
            if (ally->isAlive() && ally->line() == victim.line() && !ally->buffs.has(BuffKind::stun))
                mGankAllies.push_back(ally);
        }
        mGankNext = 0;
        mGankStruck = false;
    }
    // Each strike beat uses up one ally. If `attackStarted` has set `mGankStruck`, that ally's
    // search is already recorded and only the flag is cleared; otherwise its search found nobody
    // and is recorded here as a miss.
    void skillBeat(SkillBeat beat, const EffectRow& row) override {
        if (beat == SkillBeat::gankEnd) mGankVictim = nullptr;
        if (beat != SkillBeat::gankStrike || !mGankVictim || mGankNext >= mGankAllies.size()) return;
        const Fighter& ally = *mGankAllies[mGankNext++];
        if (!std::exchange(mGankStruck, false)) gankSearch(ally, cutToInt(row.addend + ally.range), false);
    }
    void skillFinished(const Fighter&) override { mGankVictim = nullptr; }
    void actionFinished(const Fighter&) override { mGankVictim = nullptr; }
    void targetReached(const Fighter&, Reach) override { ++strikes; }

    // The cases are tested in order: a gank's strikes first, since they are recorded elsewhere,
    // then an empty target list, which must be ruled out before `targets.front()` is read.
    void attackStarted(const Fighter& attacker, const Attack& attack, const Fighters& targets) override {
        if (mGankVictim) {
            mGankStruck = true;
            gankSearch(attacker, attack.range, true);
            return;
        }
        if (targets.empty()) {
            ++leftOut;
            return;
        }
        if (attack.range == 0) {
            seekerAlone(attacker, targets.front());
            return;
        }
        // The several first targets of an attack are ranked among the pieces.
        if (wantedOf(attack, mField->constants()) > 1) return;
        // The team searched is read from the first target, not taken as the enemy's, because an
        // attack may aim at its own side.
        search(attacker, reachOf(attack.range, attacker), attack.banStand, targets.front()->team, targets.front());
    }

    // A forward walk leaves two records: a search from the old position that expects nobody, then
    // a front whose expected value is the position after the walk. Other walks leave only the
    // front.
    void moved(const Fighter& fighter, int fromPos, const Move& move) override {
        if (move.cause != Move::walk) return;
        // A walk forward follows an own attack that reached nobody, from where the walker stood.
        if (move.forward) search(fighter, fighter.range, false, fighter.otherTeam(), nullptr, fromPos);
        const int lane = fighter.line();
        // This must come after the search above, which appends candidates of its own; `from` read
        // earlier would point at those instead of the front's.
        Choice front{.from = static_cast<std::uint32_t>(mCourse.candidates.size()),
                     .count = 0,
                     .order = kFront,
                     .side = static_cast<std::uint8_t>(fighter.team),
                     .banStand = false,
                     .pos = static_cast<std::int16_t>(fighter.pos()),
                     .range = 0,
                     .expected = static_cast<std::int16_t>(fighter.pos()),
                     .line = static_cast<std::int8_t>(lane)};
        for (const Fighter* enemy : mField->getTeamList(fighter.otherTeam())) {
            if (enemy->isAlive() && enemy->line() == lane) add(front, *enemy, fighter);
        }
        mCourse.choices.push_back(front);
        if (mMirror) mMirror->front(fighter);
    }

private:
    // A `pos` below 0 stands for the seeker's present position; a walk passes the one it left.
    void search(const Fighter& seeker, int range, bool banStand, int team, const Fighter* taken, int pos = -1) {
        // A range greater than `LINE_POS` looks in all lanes, one equal to it only in the
        // seeker's. `Mirror::choice` makes the same test for its flag.
        const bool everyLane = range > mField->constants().LINE_POS;
        Choice choice{.from = static_cast<std::uint32_t>(mCourse.candidates.size()),
                      .count = 0,
                      .order = static_cast<std::uint8_t>(getSortOnFun(seeker)),
                      .side = static_cast<std::uint8_t>(seeker.team),
                      .banStand = banStand,
                      .pos = static_cast<std::int16_t>(pos < 0 ? seeker.pos() : pos),
                      .range = static_cast<std::int16_t>(range),
                      .expected = -1,
                      .line = static_cast<std::int8_t>(seeker.line())};
        for (const Fighter* candidate : mField->getTeamList(team)) {
            if (!candidate->isAlive() || (!everyLane && candidate->line() != seeker.line())) continue;
            // The answer is a place within this choice's own run, so it is read before `add`
            // raises the count: if the third living candidate was taken, `expected` is 2. It stays
            // -1 when nobody was.
            if (candidate == taken) choice.expected = static_cast<std::int16_t>(choice.count);
            add(choice, *candidate, seeker);
        }
        mCourse.choices.push_back(choice);
        if (mMirror) mMirror->choice(seeker, range, banStand, team, taken, choice.pos);
    }

    /// A search that finds only the seeker, whatever it leaves out: over the seeker alone.
    void seekerAlone(const Fighter& seeker, const Fighter* taken) {
        Choice choice{.from = static_cast<std::uint32_t>(mCourse.candidates.size()),
                      .count = 0,
                      .order = static_cast<std::uint8_t>(getSortOnFun(seeker)),
                      .side = static_cast<std::uint8_t>(seeker.team),
                      .banStand = false,
                      .pos = static_cast<std::int16_t>(seeker.pos()),
                      .range = 0,
                      .expected = static_cast<std::int16_t>(taken == &seeker ? 0 : -1),
                      .line = static_cast<std::int8_t>(seeker.line())};
        // The run holds just the seeker, so the answer is place 0, or -1 if the first target was
        // someone else. The mirror is not told of this choice.
        add(choice, seeker, seeker);
        mCourse.choices.push_back(choice);
    }

    /// The search of `range` as the strike asked it: below 0 the ally's own reach, 0 the ally alone.
    void gankSearch(const Fighter& ally, int range, bool struck) {
        Choice choice{.from = static_cast<std::uint32_t>(mCourse.candidates.size()),
                      .count = 0,
                      .order = static_cast<std::uint8_t>(TargetOrder::none),
                      .side = static_cast<std::uint8_t>(ally.team),
                      .banStand = false,
                      .pos = static_cast<std::int16_t>(ally.pos()),
                      .range = static_cast<std::int16_t>(reachOf(range, ally)),
                      .expected = static_cast<std::int16_t>(struck ? 0 : -1),
                      .line = static_cast<std::int8_t>(ally.line())};
        // The run has one candidate or none: a dead victim or a range of 0 leaves it empty. A
        // strike that landed expects place 0, one that did not expects -1.
        if (mGankVictim->isAlive() && range != 0) add(choice, *mGankVictim, ally);
        mCourse.ganks.push_back(choice);
    }

    // Candidates of one choice must lie side by side, so nothing else may append to the vector
    // between reading `from` and the last `add`. The threat is the one the mirror last noted, if
    // there is a mirror, as it can differ from the threat worked out now.
    void add(Choice& choice, const Fighter& candidate, const Fighter& seeker) {
        const std::int32_t threat = mMirror ? mMirror->threatSeen(candidate) : threatNow(candidate);
        mCourse.candidates.push_back(candidateOf(candidate, seeker, threat));
        ++choice.count;
    }

    Course& mCourse;
    const Battlefield* mField = nullptr;
    ranked::Mirror* mMirror = nullptr;
    // Null outside a gank, which is how `attackStarted` tells a strike from an ordinary attack.
    const Fighter* mGankVictim = nullptr;
    std::vector<const Fighter*> mGankAllies;
    std::size_t mGankNext = 0;
    bool mGankStruck = false;
};

}  // namespace

// The battle is handed only the mirror, and the recorder hears the fight through it.
// `mirror.watch` also marks where this fight's steps begin, so an overfull fight loses its steps
// while its candidates and choices stay in `course`.
Recorded recordChoices(const ArenaFights& fights, int seed, int size, Course& course) {
    ChoiceRecorder recorder(course);
    ranked::Mirror mirror(course.steps, recorder);
    recorder.mirrorInto(mirror);
    const auto battle = fights.make(seed, size, &mirror);
    recorder.watch(battle->field());
    mirror.watch(battle->field());
    battle->start(seed, 1);
    battle->run();
    return {.strikes = recorder.strikes, .leftOut = recorder.leftOut, .overfull = mirror.dropIfOverfull()};
}

// Uses the same seed and size as `recordChoices`, so both play the same fight. The steps vector
// must outlive the mirror that writes to it, hence its place before it.
void recordPieces(const ArenaFights& fights, int seed, int size, Pieces& pieces) {
    PieceRecorder recorder(pieces);
    // A mirror of its own tells the recorder the threats that searches compared; its changes are not kept.
    std::vector<ranked::Step> unused;
    ranked::Mirror threats(unused, recorder);
    recorder.readThreatsFrom(threats);
    const auto battle = fights.make(seed, size, &threats);
    recorder.watch(battle->field());
    threats.watch(battle->field());
    battle->start(seed, 1);
    battle->run();
    recorder.finish();
}

}  // namespace least
