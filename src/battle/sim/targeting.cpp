#include "battle/sim/targeting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "core/numbers.h"

namespace {

/// Below 0 when `a` is smaller.
int compare(double a, double b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

double distance(const Fighter& from, const Fighter& to) {
    const double lanesApart = std::abs(static_cast<double>(from.line) - to.line);
    return lanesApart * (from.tables().constants().LINE_POS + 1) + std::abs(from.pos - to.pos);
}

int threat(const Fighter& fighter) {
    return cutToInt(fighter.buffed(Stat::ap) * (1 + fighter.checkTalent(Halo::attack)));
}

/// A candidate with what the orders compare, worked out once rather than at each comparison.
struct Ranked {
    Fighter* fighter;
    bool isAlly;
    bool taunts;
    bool isSeeker;
    double distance;
    int loss;
    int hp;
    int threat;
};

Ranked rank(const Fighter& me, TargetOrder order, Fighter* candidate) {
    Ranked ranked{candidate, candidate->team == me.team, candidate->buffs.has(BuffKind::taunt), candidate == &me};
    switch (order) {
        case TargetOrder::nearest: ranked.distance = distance(me, *candidate); break;
        case TargetOrder::mostWounded:
            ranked.loss = candidate->hpMax - candidate->hp;
            ranked.hp = candidate->hp;
            break;
        default: ranked.threat = threat(*candidate);
    }
    return ranked;
}

int compareTargets(TargetOrder order, const Ranked& a, const Ranked& b) {
    if (const int byTaunt = a.isAlly ? 0 : compare(b.taunts, a.taunts)) return byTaunt;
    switch (order) {
        case TargetOrder::nearest:
            if (a.isSeeker || b.isSeeker) return a.isSeeker ? -1 : 1;
            return compare(a.distance, b.distance);
        case TargetOrder::mostWounded: {
            const int byLoss = compare(b.loss, a.loss);
            return byLoss != 0 ? byLoss : compare(a.hp, b.hp);
        }
        default: return compare(b.threat, a.threat);
    }
}

/// Puts each candidate before the first one already placed that it beats, as `Tools::sortVector` does: the orders
/// are not consistent, so no other procedure gives the same result.
void sortTargets(const Fighter& me, TargetOrder order, Fighters& found) {
    constexpr std::size_t kUsual = 16;
    std::array<Ranked, kUsual> usual;
    std::vector<Ranked> many(found.size() > kUsual ? found.size() : 0);
    const std::span<Ranked> ranked = many.empty() ? std::span(usual).first(found.size()) : std::span(many);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Ranked next = rank(me, order, found[i]);
        std::size_t place = 0;
        while (place < i && !(compareTargets(order, next, ranked[place]) < 0)) ++place;
        std::move_backward(ranked.begin() + place, ranked.begin() + i, ranked.begin() + i + 1);
        ranked[place] = next;
    }
    for (std::size_t i = 0; i < found.size(); ++i) found[i] = ranked[i].fighter;
}

}  // namespace

namespace {

/// Whether a search from the seeker reaches the other fighter. It keeps its own copy of what it compares, so that a
/// loop that adds to a list need not read it again for every candidate.
class InReach {
public:
    InReach(const Fighter& seeker, const TargetSearch& search)
        : mSeeker(&seeker),
          mFindsOnlySeeker(search.range == 0),
          mBansStand(search.banStand),
          mEveryLane(false),
          mLane(seeker.line),
          mPos(seeker.pos),
          mRange(search.range < 0 ? seeker.range : search.range) {
        mEveryLane = mRange > seeker.tables().constants().LINE_POS;
    }

    bool operator()(const Fighter& other) const {
        if (mFindsOnlySeeker) return &other == mSeeker;
        return other.isAlive() && (mEveryLane || other.line == mLane) && !(mBansStand && other.isStand()) &&
               std::abs(mPos - other.pos) <= mRange;
    }

private:
    const Fighter* mSeeker;
    bool mFindsOnlySeeker;
    bool mBansStand;
    bool mEveryLane;
    int mLane;
    int mPos;
    int mRange;
};

}  // namespace

Fighters findAimList(const Fighter& seeker, const Fighters& candidates, const TargetSearch& search) {
    Fighters found;
    findAimList(seeker, candidates, search, found);
    return found;
}

void findAimList(const Fighter& seeker, const Fighters& candidates, const TargetSearch& search, Fighters& found) {
    const InReach isReached(seeker, search);
    found.clear();
    for (Fighter* candidate : candidates) {
        if (isReached(*candidate)) found.push_back(candidate);
    }
    if (search.order != TargetOrder::none && found.size() >= 2) sortTargets(seeker, search.order, found);
}

bool reachesAny(const Fighter& seeker, const Fighters& candidates, const TargetSearch& search) {
    const InReach isReached(seeker, search);
    return std::ranges::any_of(candidates, [&](const Fighter* candidate) { return isReached(*candidate); });
}
