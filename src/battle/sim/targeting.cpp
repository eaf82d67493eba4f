#include "battle/sim/targeting.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

#include "core/numbers.h"

namespace {

double distance(const Fighter& from, const Fighter& to) {
    const double lanesApart = std::abs(static_cast<double>(from.line()) - to.line());
    return lanesApart * (from.tables().constants().LINE_POS + 1) + std::abs(from.pos() - to.pos());
}

int threat(const Fighter& fighter) {
    return cutToInt(fighter.buffed(Stat::ap) * (1 + fighter.checkTalent(Halo::attack)));
}

/// A candidate with what its order compares, worked out once rather than at each comparison: the distance, the
/// hit points lost, or the threat.
struct Ranked {
    Fighter* fighter;
    /// Taunting counts only between enemies of the seeker.
    bool isAlly;
    bool taunts;
    bool isSeeker;
    int hp;
    double key;
};

template <TargetOrder order>
Ranked rank(const Fighter& me, Fighter* candidate) {
    Ranked ranked{.fighter = candidate,
                  .isAlly = candidate->team == me.team,
                  .taunts = candidate->buffs.has(BuffKind::taunt),
                  .isSeeker = candidate == &me,
                  .hp = candidate->hp(),
                  .key = 0};
    if constexpr (order == TargetOrder::nearest) {
        ranked.key = distance(me, *candidate);
    } else if constexpr (order == TargetOrder::mostWounded) {
        ranked.key = candidate->hpMax - candidate->hp();
    } else {
        ranked.key = threat(*candidate);
    }
    return ranked;
}

/// Whether `a` comes before `b`.
template <TargetOrder order>
bool goesBefore(const Ranked& a, const Ranked& b) {
    if (!a.isAlly && a.taunts != b.taunts) return a.taunts;
    if constexpr (order == TargetOrder::nearest) {
        if (a.isSeeker || b.isSeeker) return a.isSeeker;
        return a.key < b.key;
    } else if constexpr (order == TargetOrder::mostWounded) {
        return a.key != b.key ? a.key > b.key : a.hp < b.hp;
    } else {
        return a.key > b.key;
    }
}

/// Puts each candidate before the first one already placed that it beats, as `Tools::sortVector` does: the orders
/// are not consistent, so no other procedure gives the same result. Only the first `wanted` places are kept: a
/// candidate that would go after them changes none of them, so they come out as in the whole sort, without the rest
/// being ranked among themselves.
/// The one that the whole sort would put first: the procedure below with a single place, as most attacks want.
template <TargetOrder order>
Fighter* firstBy(const Fighter& me, FighterSpan found) {
    Ranked first = rank<order>(me, found.front());
    for (Fighter* candidate : found.subspan(1)) {
        const Ranked next = rank<order>(me, candidate);
        if (goesBefore<order>(next, first)) first = next;
    }
    return first.fighter;
}

Fighter* firstOf(const Fighter& me, TargetOrder order, FighterSpan found) {
    switch (order) {
        case TargetOrder::none: break;
        case TargetOrder::nearest: return firstBy<TargetOrder::nearest>(me, found);
        case TargetOrder::mostWounded: return firstBy<TargetOrder::mostWounded>(me, found);
        case TargetOrder::strongest: return firstBy<TargetOrder::strongest>(me, found);
    }
    return found.front();
}

template <TargetOrder order>
void sortTargetsBy(const Fighter& me, Fighters& found, std::size_t wanted) {
    constexpr std::size_t kUsual = 16;
    const std::size_t kept = std::min(found.size(), wanted);
    if (kept == 1) {
        found.front() = firstBy<order>(me, found);
        found.resize(1);
        return;
    }
    std::array<Ranked, kUsual> usual;
    std::vector<Ranked> many(kept > kUsual ? kept : 0);
    const std::span<Ranked> ranked = many.empty() ? std::span(usual).first(kept) : std::span(many);
    std::size_t held = 0;
    for (Fighter* candidate : found) {
        const Ranked next = rank<order>(me, candidate);
        std::size_t place = 0;
        while (place < held && !goesBefore<order>(next, ranked[place])) ++place;
        if (place == kept) continue;
        // When every place is taken, the last one drops out.
        const std::size_t end = std::min(held, kept - 1);
        std::move_backward(ranked.begin() + place, ranked.begin() + end, ranked.begin() + end + 1);
        ranked[place] = next;
        held = std::min(held + 1, kept);
    }
    found.resize(kept);
    for (std::size_t i = 0; i < kept; ++i) found[i] = ranked[i].fighter;
}

void sortTargets(const Fighter& me, TargetOrder order, Fighters& found, std::size_t wanted) {
    switch (order) {
        case TargetOrder::none: return;
        case TargetOrder::nearest: return sortTargetsBy<TargetOrder::nearest>(me, found, wanted);
        case TargetOrder::mostWounded: return sortTargetsBy<TargetOrder::mostWounded>(me, found, wanted);
        case TargetOrder::strongest: return sortTargetsBy<TargetOrder::strongest>(me, found, wanted);
    }
}

}  // namespace

namespace {

/// Which candidates a search from the seeker reaches. It keeps its own copy of what it compares, so that a loop that
/// adds to a list need not read it again for every candidate.
class InReach {
public:
    InReach(const Fighter& seeker, const TargetSearch& search)
        : mSeeker(&seeker),
          mFindsOnlySeeker(search.range == 0),
          mBansStand(search.banStand),
          mEveryLane(false),
          mLane(seeker.line()),
          mPos(seeker.pos()),
          mRange(reachOf(search.range, seeker)) {
        mEveryLane = mRange > seeker.tables().constants().LINE_POS;
    }

    /// Calls `visit` on each candidate reached, in order, until it returns true. Gives whether it did. What is the same
    /// for every candidate is asked once, outside the loop: a search goes through a whole team twice an action.
    template <class Visit>
    bool visitReached(FighterSpan candidates, Visit visit) const {
        if (mFindsOnlySeeker) {
            for (Fighter* candidate : candidates) {
                if (candidate == mSeeker && visit(candidate)) return true;
            }
            return false;
        }
        if (mEveryLane) {
            return mBansStand ? visitIn<true, true>(candidates, visit) : visitIn<true, false>(candidates, visit);
        }
        return mBansStand ? visitIn<false, true>(candidates, visit) : visitIn<false, false>(candidates, visit);
    }

    /// The same as visiting every candidate reached into `found`, without a jump for each candidate: which of them are
    /// reached changes from one action to the next, so the jumps are mispredicted more the larger the teams.
    void collectReached(FighterSpan candidates, Fighters& found) const {
        if (!collectsAtHand(candidates)) {
            visitReached(candidates, [&](Fighter* reached) {
                found.push_back(reached);
                return false;
            });
            return;
        }
        Reached reached;
        const std::size_t count = collectAtHand(candidates, reached);
        found.assign(reached.begin(), reached.begin() + count);
    }

    static constexpr std::size_t kUsualCandidates = 16;
    using Reached = std::array<Fighter*, kUsualCandidates>;

    /// Whether `marksReached` takes these candidates: a team with its rows, unless the search finds only the seeker or
    /// the team is so small that going through its fighters one by one costs less.
    bool marksAtHand(const Candidates& candidates) const {
        return !mFindsOnlySeeker && candidates.rows && candidates.rows->size() > TeamRows::kFewPlaces &&
               candidates.rows->size() <= TeamRows::kMostMarked;
    }
    /// A bit for each place of the team that the search reaches, four places compared at a time.
    std::uint32_t marksReached(const TeamRows& rows) const {
        // A negative range reaches nobody, as the distance compared one by one never is negative; the bound below it
        // would not be one for the least range of all, which a fighter's record may carry.
        if (mRange < 0) return 0;
        if (mEveryLane) return mBansStand ? marksIn<true, true>(rows) : marksIn<true, false>(rows);
        return mBansStand ? marksIn<false, true>(rows) : marksIn<false, false>(rows);
    }

    /// Whether `collectAtHand` takes these candidates: a search of the seeker alone, or of many, goes by
    /// `visitReached`.
    bool collectsAtHand(FighterSpan candidates) const {
        return !mFindsOnlySeeker && candidates.size() <= kUsualCandidates;
    }
    /// Those reached, in order, into `reached`; gives how many.
    std::size_t collectAtHand(FighterSpan candidates, Reached& reached) const {
        if (mEveryLane) {
            return mBansStand ? collectIn<true, true>(candidates, reached)
                              : collectIn<true, false>(candidates, reached);
        }
        return mBansStand ? collectIn<false, true>(candidates, reached) : collectIn<false, false>(candidates, reached);
    }

private:
    template <bool everyLane, bool bansStand>
    std::uint32_t marksIn(const TeamRows& rows) const {
#ifdef __SSE2__
        std::uint32_t marks = 0;
        const __m128i lane = _mm_set1_epi32(mLane);
        const __m128i from = _mm_set1_epi32(mPos);
        const __m128i above = _mm_set1_epi32(mRange);
        const __m128i below = _mm_set1_epi32(-mRange);
        const std::size_t blocks = rows.blocks();
        for (std::size_t block = 0; block < blocks; ++block) {
            const std::size_t at = block * TeamRows::kBlock;
            const auto column = [at](const int* cells) {
                return _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + at));
            };
            const __m128i apart = _mm_sub_epi32(column(rows.posColumn()), from);
            __m128i in = _mm_cmpgt_epi32(column(rows.hpColumn()), _mm_setzero_si128());
            in = _mm_andnot_si128(_mm_or_si128(_mm_cmpgt_epi32(apart, above), _mm_cmpgt_epi32(below, apart)), in);
            if constexpr (!everyLane) in = _mm_and_si128(in, _mm_cmpeq_epi32(column(rows.lineColumn()), lane));
            if constexpr (bansStand) in = _mm_andnot_si128(column(rows.standColumn()), in);
            marks |= static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(in))) << at;
        }
        return marks;
#else
        return marksByPlace<everyLane, bansStand>(rows);
#endif
    }

    template <bool everyLane, bool bansStand>
    std::uint32_t marksByPlace(const TeamRows& rows) const {
        std::uint32_t marks = 0;
        for (std::size_t place = 0; place < rows.size(); ++place) {
            bool in = (rows.hpColumn()[place] > 0) & (std::abs(mPos - rows.posColumn()[place]) <= mRange);
            if constexpr (!everyLane) in &= rows.lineColumn()[place] == mLane;
            if constexpr (bansStand) in &= rows.standColumn()[place] == 0;
            marks |= static_cast<std::uint32_t>(in) << place;
        }
        return marks;
    }

    template <bool everyLane, bool bansStand>
    std::size_t collectIn(FighterSpan candidates, Reached& reached) const {
        std::size_t count = 0;
        for (Fighter* candidate : candidates) {
            const Fighter& other = *candidate;
            bool in = other.isAlive() & (std::abs(mPos - other.pos()) <= mRange);
            if constexpr (!everyLane) in &= other.line() == mLane;
            if constexpr (bansStand) in &= !other.isStand();
            reached[count] = candidate;
            count += in;
        }
        return count;
    }

    template <bool everyLane, bool bansStand, class Visit>
    bool visitIn(FighterSpan candidates, Visit& visit) const {
        for (Fighter* candidate : candidates) {
            const Fighter& other = *candidate;
            if (other.isAlive() && (everyLane || other.line() == mLane) && !(bansStand && other.isStand()) &&
                std::abs(mPos - other.pos()) <= mRange && visit(candidate)) {
                return true;
            }
        }
        return false;
    }

    const Fighter* mSeeker;
    bool mFindsOnlySeeker;
    bool mBansStand;
    bool mEveryLane;
    int mLane;
    int mPos;
    int mRange;
};

}  // namespace

Fighters findAimList(const Fighter& seeker, const Candidates& candidates, const TargetSearch& search) {
    Fighters found;
    findAimList(seeker, candidates, search, found);
    return found;
}

namespace {

/// `findAimList` by the marks of those reached in a team's rows.
void findMarked(const Fighter& seeker, FighterSpan team, std::uint32_t marks, const TargetSearch& search,
                Fighters& found) {
    if (marks == 0) return;
    // Nearly every attack wants its first target alone, and most reach one.
    if (search.first == 1) {
        if ((marks & (marks - 1)) == 0) {
            found.push_back(team[std::countr_zero(marks)]);
            return;
        }
        std::array<Fighter*, TeamRows::kMostMarked> reached;
        std::size_t count = 0;
        for (; marks != 0; marks &= marks - 1) reached[count++] = team[std::countr_zero(marks)];
        found.push_back(firstOf(seeker, search.order, std::span(reached).first(count)));
        return;
    }
    for (; marks != 0; marks &= marks - 1) found.push_back(team[std::countr_zero(marks)]);
    if (search.order != TargetOrder::none && found.size() >= 2 && search.first > 0) {
        sortTargets(seeker, search.order, found, search.first);
    } else if (found.size() > search.first) {
        found.resize(search.first);
    }
}

}  // namespace

void findAimList(const Fighter& seeker, const Candidates& listed, const TargetSearch& search, Fighters& found) {
    found.clear();
    const InReach inReach(seeker, search);
    if (inReach.marksAtHand(listed)) {
        return findMarked(seeker, listed.fighters, inReach.marksReached(*listed.rows), search, found);
    }
    const FighterSpan candidates = listed.fighters;
    // Nearly every attack wants its first target alone: it is chosen among those reached where they were gathered.
    if (search.first == 1 && inReach.collectsAtHand(candidates)) {
        InReach::Reached reached;
        const std::size_t count = inReach.collectAtHand(candidates, reached);
        if (count == 0) return;
        found.push_back(count == 1 ? reached[0] : firstOf(seeker, search.order, std::span(reached).first(count)));
        return;
    }
    inReach.collectReached(candidates, found);
    if (search.order != TargetOrder::none && found.size() >= 2 && search.first > 0) {
        sortTargets(seeker, search.order, found, search.first);
    } else if (found.size() > search.first) {
        found.resize(search.first);
    }
}

bool reachesAny(const Fighter& seeker, const Candidates& candidates, const TargetSearch& search) {
    const InReach inReach(seeker, search);
    if (inReach.marksAtHand(candidates)) return inReach.marksReached(*candidates.rows) != 0;
    return inReach.visitReached(candidates.fighters, [](Fighter*) { return true; });
}
