#include "battle/sim/targeting.h"

#include <cmath>

#include "core/numbers.h"
#include "core/sort.h"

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

int sortOnTaunt(const Fighter& me, const Fighter& a, const Fighter& b) {
    return a.team == me.team ? 0 : compare(b.buffs.has(BuffKind::taunt), a.buffs.has(BuffKind::taunt));
}

int sortOnPos(const Fighter& me, const Fighter& a, const Fighter& b) {
    if (&a == &me || &b == &me) return &a == &me ? -1 : 1;
    return compare(distance(me, a), distance(me, b));
}

int sortOnHpLoss(const Fighter& a, const Fighter& b) {
    const int byLoss = compare(b.hpMax - b.hp, a.hpMax - a.hp);
    return byLoss != 0 ? byLoss : compare(a.hp, b.hp);
}

int sortOnDamage(const Fighter& a, const Fighter& b) {
    return compare(threat(b), threat(a));
}

int compareTargets(const Fighter& me, TargetOrder order, const Fighter& a, const Fighter& b) {
    if (const int byTaunt = sortOnTaunt(me, a, b)) return byTaunt;
    switch (order) {
        case TargetOrder::nearest: return sortOnPos(me, a, b);
        case TargetOrder::mostWounded: return sortOnHpLoss(a, b);
        default: return sortOnDamage(a, b);
    }
}

}  // namespace

TargetOrder getSortOnFun(const Fighter& fighter) {
    switch (fighter.avatarData().actionType) {
        case AvatarData::ACTION_FORWARD: return TargetOrder::nearest;
        case AvatarData::ACTION_SLY: return TargetOrder::mostWounded;
        default: return TargetOrder::strongest;
    }
}

Fighters findAimList(const Fighter& seeker, const Fighters& candidates, const TargetSearch& search) {
    const int range = search.range < 0 ? seeker.range : search.range;
    const bool everyLane = range > seeker.tables().constants().LINE_POS;
    const auto isReached = [&](const Fighter& other) {
        if (search.range == 0) return &other == &seeker;
        return other.isAlive() && (everyLane || other.line == seeker.line) && !(search.banStand && other.isStand()) &&
               std::abs(seeker.pos - other.pos) <= range;
    };

    Fighters found;
    for (Fighter* candidate : candidates) {
        if (isReached(*candidate)) found.push_back(candidate);
    }
    if (search.order == TargetOrder::none || found.size() < 2) return found;
    return Tools::sortVector(
        found, [&](const Fighter* a, const Fighter* b) { return compareTargets(seeker, search.order, *a, *b); });
}
