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
    const double lanesApart = std::abs(static_cast<double>(from.line) - to.line);
    return lanesApart * (from.tables().constants().LINE_POS + 1) + std::abs(from.pos - to.pos);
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
                  .hp = candidate->hp,
                  .key = 0};
    if constexpr (order == TargetOrder::nearest) {
        ranked.key = distance(me, *candidate);
    } else if constexpr (order == TargetOrder::mostWounded) {
        ranked.key = candidate->hpMax - candidate->hp;
    } else {
        ranked.key = threat(*candidate);
    }
    return ranked;
}

/// Whether `a` comes before `b`. Each test is worked out and the answers joined without a jump: which one decides
/// turns on the candidates, which change from one search to the next.
template <TargetOrder order>
bool goesBefore(const Ranked& a, const Ranked& b) {
    const bool tauntDecides = !a.isAlly & (a.taunts != b.taunts);
    bool byOrder = false;
    if constexpr (order == TargetOrder::nearest) {
        const bool seekerDecides = a.isSeeker | b.isSeeker;
        byOrder = (seekerDecides & a.isSeeker) | (!seekerDecides & (a.key < b.key));
    } else if constexpr (order == TargetOrder::mostWounded) {
        byOrder = (a.key > b.key) | ((a.key == b.key) & (a.hp < b.hp));
    } else {
        byOrder = a.key > b.key;
    }
    return (tauntDecides & a.taunts) | (!tauntDecides & byOrder);
}

/// `taken ? a : b`, field by field, without a jump.
Ranked pickedRank(bool taken, const Ranked& a, const Ranked& b) {
    const auto flag = [taken](bool ofA, bool ofB) { return static_cast<bool>((taken & ofA) | (!taken & ofB)); };
    const auto key = pickedBy(taken, std::bit_cast<std::uint64_t>(a.key), std::bit_cast<std::uint64_t>(b.key));
    return {.fighter = std::bit_cast<Fighter*>(
                pickedBy(taken, std::bit_cast<std::uintptr_t>(a.fighter), std::bit_cast<std::uintptr_t>(b.fighter))),
            .isAlly = flag(a.isAlly, b.isAlly),
            .taunts = flag(a.taunts, b.taunts),
            .isSeeker = flag(a.isSeeker, b.isSeeker),
            .hp = pickedBy(taken, a.hp, b.hp),
            .key = std::bit_cast<double>(key)};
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

/// The same over the places of `width` (see `Candidates`) whose bits `reached` holds, two or more: every place is
/// ranked and the first taken by a select, so that the trips and jumps are the same however many were reached.
template <TargetOrder order, std::size_t width>
Fighter* firstAt(const Fighter& me, FighterSpan candidates, std::uint32_t reached) {
    Ranked first = rank<order>(me, candidates.front());
    bool held = (reached & 1) != 0;
    for (std::size_t place = 1; place < width; ++place) {
        const Ranked next = rank<order>(me, atPlace(candidates, place).fighter);
        const bool taken = (((reached >> place) & 1) != 0) & (!held | goesBefore<order>(next, first));
        first = pickedRank(taken, next, first);
        held |= taken;
    }
    return first.fighter;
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
          mLane(seeker.line),
          mPos(seeker.pos),
          mRange(reachOf(search.range, seeker)) {
        mEveryLane = mRange > seeker.tables().constants().LINE_POS;
    }

    /// Calls `visit` on each candidate reached, in order, until it returns true. Gives whether it did. What is the same
    /// for every candidate is asked once, outside the loop.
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

    /// Whether `reachedAt` takes these candidates: a search of the seeker alone, of nobody or at a width that no loop
    /// is made for goes by `visitReached`.
    bool searchesAtWidth(const Candidates& candidates) const {
        return !mFindsOnlySeeker & !candidates.fighters.empty() & isMadeWidth(candidates.width);
    }
    /// The places of `width` (see `Candidates`) whose candidate is reached, a bit each, the first place lowest. Which
    /// of them are reached changes from one action to the next: no jump turns on a candidate, on the search's kind or
    /// on how many candidates there are.
    template <std::size_t width>
    std::uint32_t reachedAt(FighterSpan candidates) const {
        return mBansStand ? reachedAmong<width, true>(candidates) : reachedAmong<width, false>(candidates);
    }

private:
    template <std::size_t width, bool bansStand>
    std::uint32_t reachedAmong(FighterSpan candidates) const {
        std::uint32_t reached = 0;
        for (std::size_t place = 0; place < width; ++place) {
            const auto [candidate, counts] = atPlace(candidates, place);
            const Fighter& other = *candidate;
            bool in = counts & other.isAlive() & (std::abs(mPos - other.pos) <= mRange) &
                      (mEveryLane | (other.line == mLane));
            if constexpr (bansStand) in &= !other.isStand();
            reached |= std::uint32_t{in} << place;
        }
        return reached;
    }

    template <bool everyLane, bool bansStand, class Visit>
    bool visitIn(FighterSpan candidates, Visit& visit) const {
        for (Fighter* candidate : candidates) {
            const Fighter& other = *candidate;
            if (other.isAlive() && (everyLane || other.line == mLane) && !(bansStand && other.isStand()) &&
                std::abs(mPos - other.pos) <= mRange && visit(candidate)) {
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

/// The one of those reached at `width` that comes first in the order, or null for none.
template <std::size_t width>
Fighter* firstReachedAt(const Fighter& seeker, const InReach& inReach, FighterSpan candidates, TargetOrder order) {
    const std::uint32_t reached = inReach.reachedAt<width>(candidates);
    if (reached == 0) return nullptr;
    Fighter* const first = candidates[static_cast<std::size_t>(std::countr_zero(reached))];
    if constexpr (width > 1) {
        if ((reached & (reached - 1)) != 0) {
            switch (order) {
                case TargetOrder::none: break;
                case TargetOrder::nearest: return firstAt<TargetOrder::nearest, width>(seeker, candidates, reached);
                case TargetOrder::mostWounded:
                    return firstAt<TargetOrder::mostWounded, width>(seeker, candidates, reached);
                case TargetOrder::strongest: return firstAt<TargetOrder::strongest, width>(seeker, candidates, reached);
            }
        }
    }
    return first;
}

/// Those reached at `width`, in order, into `found`.
template <std::size_t width>
void collectAt(const InReach& inReach, FighterSpan candidates, Fighters& found) {
    const std::uint32_t reached = inReach.reachedAt<width>(candidates);
    std::array<Fighter*, width> kept{};
    std::size_t count = 0;
    for (std::size_t place = 0; place < width; ++place) {
        kept[count] = atPlace(candidates, place).fighter;
        count += (reached >> place) & 1;
    }
    found.assign(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace

Fighters findAimList(const Fighter& seeker, FighterSpan candidates, const TargetSearch& search) {
    Fighters found;
    findAimList(seeker, Candidates::of(candidates), search, found);
    return found;
}

void findAimList(const Fighter& seeker, Candidates candidates, const TargetSearch& search, Fighters& found) {
    found.clear();
    const InReach inReach(seeker, search);
    const FighterSpan fighters = candidates.fighters;
    if (!inReach.searchesAtWidth(candidates)) {
        inReach.visitReached(fighters, [&](Fighter* reached) {
            found.push_back(reached);
            return false;
        });
    } else if (search.first == 1) {
        // Nearly every attack wants its first target alone: it is chosen among those reached where they were
        // gathered.
        Fighter* const first = atWidth(
            candidates.width,
            [&]<std::size_t width>() { return firstReachedAt<width>(seeker, inReach, fighters, search.order); },
            [] { return static_cast<Fighter*>(nullptr); });
        if (first) found.push_back(first);
        return;
    } else {
        atWidth(
            candidates.width, [&]<std::size_t width>() { collectAt<width>(inReach, fighters, found); }, [] {});
    }
    if (search.order != TargetOrder::none && found.size() >= 2 && search.first > 0) {
        sortTargets(seeker, search.order, found, search.first);
    } else if (found.size() > search.first) {
        found.resize(search.first);
    }
}

bool reachesAny(const Fighter& seeker, Candidates candidates, const TargetSearch& search) {
    const InReach inReach(seeker, search);
    if (!inReach.searchesAtWidth(candidates)) {
        return inReach.visitReached(candidates.fighters, [](Fighter*) { return true; });
    }
    return atWidth(
        candidates.width, [&]<std::size_t width>() { return inReach.reachedAt<width>(candidates.fighters) != 0; },
        [] { return false; });
}
