#include "battle_least_ranked.h"

#include <cstdlib>

#include "battle_least_pieces.h"
#include "core/numbers.h"

namespace least::ranked {

namespace {

constexpr std::uint8_t kAlive = 16;
constexpr std::uint8_t kTauntsMark = 1;
constexpr std::uint8_t kStandsMark = 2;

/// The orders a lane keeps: by place (nearest to the enemy first), by wounds, by threat. A lane that keeps no order
/// keeps its fighters in the team's order in the first.
enum By { kByPos, kByWounds, kByThreat, kOrders, kByTeam = kOrders };

/// A fighter as the orders compare it. Each order compares one key, the least first: what the order ranks by and,
/// below it, the place in the team's order, which decides ties.
struct Member {
    std::array<std::uint64_t, kOrders + 1> keys;
    std::int16_t pos;
    std::uint8_t line;
    std::uint8_t team;
    std::uint8_t tie;
    std::uint8_t marks;
    std::array<std::uint8_t, kOrders> place;
    std::int32_t hp;
    std::int32_t hpMax;
    std::int32_t threat;
};

/// Two members stand guard at each end of every order, so that a fighter's move through it needs no test of the ends.
constexpr int kFrontGuard = kMembers;
constexpr int kBackGuard = kMembers + 1;

/// A team's living fighters of a lane, in each order from place 1 to `count`, with the guards around them.
struct Lane {
    std::uint8_t count;
    std::uint8_t taunting;
    std::array<std::array<std::uint8_t, kLaneCap + 2>, kOrders> order;
};

struct State {
    std::array<Member, kMembers + 2> members;
    std::array<std::array<Lane, kSlots>, 2> lanes;
    int joined;
};

/// Team 1 stands at the far end of the lane, so its nearest to team 2 has the least position; team 2's the greatest.
template <By by>
std::uint64_t keyOf(const Member& m) {
    constexpr std::int64_t kTop = std::int64_t{1} << 31;
    std::uint64_t ranked = 0;
    if constexpr (by == kByPos) {
        ranked = static_cast<std::uint64_t>((m.team == 0 ? m.pos : -m.pos) + 65536) << 8;
    } else if constexpr (by == kByWounds) {
        // More wounds first, then fewer hit points: a record keeps hit points below 2^24.
        ranked = static_cast<std::uint64_t>(kTop - (m.hpMax - m.hp)) << 32 | static_cast<std::uint64_t>(m.hp) << 8;
    } else if constexpr (by == kByThreat) {
        ranked = static_cast<std::uint64_t>(kTop - m.threat) << 8;
    }
    return ranked | m.tie;
}

/// Moves fighter `id` to its place in one order of its lane, after its key has changed. Most changes leave the order
/// as it was: that is one test of both neighbours.
template <By by>
void sift(State& state, Lane& lane, int id) {
    constexpr int kept = by == kByTeam ? 0 : by;
    auto& order = lane.order[kept];
    Member* members = state.members.data();
    const std::uint64_t key = members[id].keys[by];
    int place = members[id].place[kept];
    const bool up = key < members[order[place - 1]].keys[by];
    const bool down = members[order[place + 1]].keys[by] < key;
    if (!(up | down)) return;
    while (key < members[order[place - 1]].keys[by]) {
        order[place] = order[place - 1];
        members[order[place]].place[kept] = static_cast<std::uint8_t>(place);
        --place;
    }
    while (members[order[place + 1]].keys[by] < key) {
        order[place] = order[place + 1];
        members[order[place]].place[kept] = static_cast<std::uint8_t>(place);
        ++place;
    }
    order[place] = static_cast<std::uint8_t>(id);
    members[id].place[kept] = static_cast<std::uint8_t>(place);
}

Lane& laneOf(State& state, const Member& member) {
    return state.lanes[member.team][member.line];
}

/// How many orders a lane keeps: the files keep only the team's order, in the first.
template <Keep keep>
constexpr int kKept = keep == Keep::files ? 1 : kOrders;

template <Keep keep>
void enter(State& state, int id) {
    Member& member = state.members[id];
    Lane& lane = laneOf(state, member);
    ++lane.count;
    for (int by = 0; by < kKept<keep>; ++by) {
        lane.order[by][lane.count] = static_cast<std::uint8_t>(id);
        lane.order[by][lane.count + 1] = kBackGuard;
        member.place[by] = lane.count;
    }
    lane.taunting += (member.marks & kTauntsMark) != 0;
    if constexpr (keep == Keep::orders) {
        sift<kByPos>(state, lane, id);
    } else {
        sift<kByTeam>(state, lane, id);
    }
    if constexpr (keep != Keep::files) {
        sift<kByWounds>(state, lane, id);
        sift<kByThreat>(state, lane, id);
    }
}

template <Keep keep>
void leave(State& state, int id) {
    const Member& member = state.members[id];
    Lane& lane = laneOf(state, member);
    for (int by = 0; by < kKept<keep>; ++by) {
        auto& order = lane.order[by];
        // The back guard moves up with the rest.
        for (int place = member.place[by] + 1; place <= lane.count + 1; ++place) {
            order[place - 1] = order[place];
            state.members[order[place - 1]].place[by] = static_cast<std::uint8_t>(place - 1);
        }
    }
    --lane.count;
    lane.taunting -= (member.marks & kTauntsMark) != 0;
}

bool reaches(const Step& choice, const Member& member) {
    return std::abs(choice.pos - member.pos) <= choice.range &&
           !((choice.flags & kBansStand) && (member.marks & kStandsMark));
}

/// Whether `a` goes before `b` for the choice, as the fight ranks them, ties by the team's order.
bool goesBefore(const Step& choice, const Member& a, int idA, const Member& b, int idB, int lanePace) {
    const bool aTaunts = (a.marks & kTauntsMark) != 0;
    if (!(choice.flags & kAtAllies) && aTaunts != ((b.marks & kTauntsMark) != 0)) return aTaunts;
    switch (static_cast<TargetOrder>(choice.order)) {
        case TargetOrder::nearest: {
            if (idA == choice.who || idB == choice.who) return idA == choice.who;
            const auto distance = [&](const Member& m) {
                return std::abs(choice.line - m.line) * lanePace + std::abs(choice.pos - m.pos);
            };
            if (distance(a) != distance(b)) return distance(a) < distance(b);
            break;
        }
        case TargetOrder::mostWounded:
            if (a.hpMax - a.hp != b.hpMax - b.hp) return a.hpMax - a.hp > b.hpMax - b.hp;
            if (a.hp != b.hp) return a.hp < b.hp;
            break;
        case TargetOrder::strongest:
            if (a.threat != b.threat) return a.threat > b.threat;
            break;
        case TargetOrder::none: break;
    }
    return a.tie < b.tie;
}

/// Every candidate compared with the first so far, as a fight without orders would choose.
int firstOfAll(const State& state, const Step& choice, int lanePace) {
    int first = -1;
    const bool everyLane = (choice.flags & kEveryLane) != 0;
    for (int slot = everyLane ? 0 : choice.line; slot < (everyLane ? kSlots : choice.line + 1); ++slot) {
        const Lane& lane = state.lanes[choice.team][slot];
        for (int i = 1; i <= lane.count; ++i) {
            const int id = lane.order[kByPos][i];
            const Member& member = state.members[id];
            if (reaches(choice, member) &&
                (first < 0 || goesBefore(choice, member, id, state.members[first], first, lanePace)))
                first = id;
        }
    }
    return first;
}

/// The first reached in one order, of those that taunt if `taunters`; the nearest's order ends at the first out of
/// reach, since those after it are farther still.
template <bool nearest, bool taunters>
int firstInOrder(const State& state, const Lane& lane, const std::array<std::uint8_t, kLaneCap + 2>& order,
                 const Step& choice) {
    for (int i = 1; i <= lane.count; ++i) {
        const Member& member = state.members[order[i]];
        if constexpr (nearest) {
            if (std::abs(choice.pos - member.pos) > choice.range) return -1;
        } else if (std::abs(choice.pos - member.pos) > choice.range) {
            continue;
        }
        if ((choice.flags & kBansStand) && (member.marks & kStandsMark)) continue;
        if (taunters && !(member.marks & kTauntsMark)) continue;
        return order[i];
    }
    return -1;
}

template <bool nearest>
int firstByOrder(const State& state, const Lane& lane, By by, const Step& choice) {
    const auto& order = lane.order[by];
    if (lane.taunting > 0 && !(choice.flags & kAtAllies)) {
        const int taunter = firstInOrder<nearest, true>(state, lane, order, choice);
        if (taunter >= 0) return taunter;
    }
    return firstInOrder<nearest, false>(state, lane, order, choice);
}

/// The choice from the orders; without `byPlace` the first order holds the team's order, and the nearest is found by
/// comparing every candidate.
template <bool byPlace>
int chooseRanked(const State& state, const Step& choice, int lanePace, Outcome& outcome) {
    if (choice.flags & kEveryLane) {
        ++outcome.fallbacks;
        return firstOfAll(state, choice, lanePace);
    }
    const Lane& lane = state.lanes[choice.team][choice.line];
    switch (static_cast<TargetOrder>(choice.order)) {
        case TargetOrder::nearest: {
            if constexpr (!byPlace) return firstOfAll(state, choice, lanePace);
            if (choice.flags & kAtAllies) {
                // The seeker comes first among its allies, and reaches itself.
                if (!((choice.flags & kBansStand) && (state.members[choice.who].marks & kStandsMark)))
                    return choice.who;
                ++outcome.fallbacks;
                return firstOfAll(state, choice, lanePace);
            }
            if (lane.count == 0) return -1;
            // The order by place is the order by distance only while every enemy stands ahead of the seeker.
            const int foremost = state.members[lane.order[kByPos][1]].pos;
            if (choice.team == 0 ? foremost < choice.pos : foremost > choice.pos) {
                ++outcome.fallbacks;
                ++outcome.sideFails;
                return firstOfAll(state, choice, lanePace);
            }
            return firstByOrder<true>(state, lane, kByPos, choice);
        }
        case TargetOrder::mostWounded: return firstByOrder<false>(state, lane, kByWounds, choice);
        case TargetOrder::strongest: return firstByOrder<false>(state, lane, kByThreat, choice);
        case TargetOrder::none: break;
    }
    ++outcome.fallbacks;
    return firstOfAll(state, choice, lanePace);
}

/// The position that the enemy's front lets the mover keep: the foremost enemy is the first of its lane's order.
int frontClamp(const State& state, const Step& front, const BattleConstants& constants) {
    const Lane& lane = state.lanes[front.team][front.line];
    const int length = constants.LINE_POS;
    const int space = constants.MIN_SPACE_POS;
    if (front.order == 1) {
        const int foremost = lane.count > 0 ? state.members[lane.order[kByPos][1]].pos : 0;
        return std::min(length, std::max(foremost + space, static_cast<int>(front.pos)));
    }
    const int foremost = lane.count > 0 ? state.members[lane.order[kByPos][1]].pos : length;
    return std::max(0, std::min(foremost - space, static_cast<int>(front.pos)));
}

/// The same front found by going through the lane's enemies.
int frontByScan(const State& state, const Step& front, const BattleConstants& constants) {
    const Lane& lane = state.lanes[front.team][front.line];
    const int length = constants.LINE_POS;
    const int space = constants.MIN_SPACE_POS;
    if (front.order == 1) {
        int foremost = 0;
        for (int i = 1; i <= lane.count; ++i) foremost = std::max<int>(foremost, state.members[lane.order[0][i]].pos);
        return std::min(length, std::max(foremost + space, static_cast<int>(front.pos)));
    }
    int foremost = length;
    for (int i = 1; i <= lane.count; ++i) foremost = std::min<int>(foremost, state.members[lane.order[0][i]].pos);
    return std::max(0, std::min(foremost - space, static_cast<int>(front.pos)));
}

/// Works out again the key of the order that a change touches and, where the lanes keep orders, puts the fighter in
/// its place in that order.
template <Keep keep, By by>
void rekey(State& state, Member& member, int id) {
    if constexpr (keep == Keep::orders || (keep == Keep::ordersButPlace && by != kByPos)) {
        member.keys[by] = keyOf<by>(member);
        if (member.marks & kAlive) sift<by>(state, laneOf(state, member), id);
    }
}

}  // namespace

template <Keep keep, bool choose>
void replay(const std::vector<Step>& steps, const BattleConstants& constants, Outcome& outcome) {
    State state{};
    state.members[kBackGuard].keys.fill(~std::uint64_t{0});
    const int lanePace = constants.LINE_POS + 1;
    for (const Step& step : steps) {
        Member& member = state.members[step.who];
        const bool alive = (member.marks & kAlive) != 0;
        switch (step.kind) {
            case kReset:
                for (auto& team : state.lanes) {
                    for (Lane& lane : team) {
                        lane.count = lane.taunting = 0;
                        for (auto& order : lane.order) order[0] = kFrontGuard, order[1] = kBackGuard;
                    }
                }
                state.joined = 0;
                break;
            case kJoin:
                // The team's places from this one on move up by one; the keys with them, and no order changes.
                for (int id = 0; id < state.joined; ++id) {
                    Member& other = state.members[id];
                    const int moved = other.team == step.team && other.tie >= step.value;
                    other.tie = static_cast<std::uint8_t>(other.tie + moved);
                    for (std::uint64_t& key : other.keys) key += moved;
                }
                member = Member{.keys = {},
                                .pos = step.pos,
                                .line = step.line,
                                .team = step.team,
                                .tie = static_cast<std::uint8_t>(step.value),
                                .marks = static_cast<std::uint8_t>(step.flags & kIsStand ? kStandsMark : 0),
                                .place = {},
                                .hp = 0,
                                .hpMax = 0,
                                .threat = 0};
                member.keys = {keyOf<kByPos>(member), keyOf<kByWounds>(member), keyOf<kByThreat>(member),
                               keyOf<kByTeam>(member)};
                state.joined = std::max(state.joined, step.who + 1);
                break;
            case kPos:
                member.pos = step.pos;
                rekey<keep, kByPos>(state, member, step.who);
                break;
            case kHp:
                member.hp = step.value;
                rekey<keep, kByWounds>(state, member, step.who);
                break;
            case kHpMax:
                member.hpMax = step.value;
                rekey<keep, kByWounds>(state, member, step.who);
                break;
            case kThreat:
                member.threat = step.value;
                rekey<keep, kByThreat>(state, member, step.who);
                break;
            case kTaunt:
                member.marks =
                    static_cast<std::uint8_t>((member.marks & ~kTauntsMark) | (step.value ? kTauntsMark : 0));
                if (alive) laneOf(state, member).taunting += step.value ? 1 : -1;
                break;
            case kLane:
                if (alive) leave<keep>(state, step.who);
                member.line = static_cast<std::uint8_t>(step.value);
                if (alive) enter<keep>(state, step.who);
                break;
            case kFall:
                leave<keep>(state, step.who);
                member.marks &= ~kAlive;
                break;
            case kRise:
                member.marks |= kAlive;
                enter<keep>(state, step.who);
                break;
            case kTie:
                member.tie = static_cast<std::uint8_t>(step.value);
                if (alive) leave<keep>(state, step.who);
                member.keys = {keyOf<kByPos>(member), keyOf<kByWounds>(member), keyOf<kByThreat>(member),
                               keyOf<kByTeam>(member)};
                if (alive) enter<keep>(state, step.who);
                break;
            case kChoice:
                if constexpr (choose) {
                    ++outcome.choices;
                    int made = 0;
                    if constexpr (keep == Keep::files) {
                        made = firstOfAll(state, step, lanePace);
                    } else {
                        made = chooseRanked<keep == Keep::orders>(state, step, lanePace, outcome);
                    }
                    if (made != step.expected) [[unlikely]]
                        outcome.differs(step, made);
                }
                continue;
            case kFront:
                if constexpr (choose) {
                    ++outcome.choices;
                    const int made =
                        keep == Keep::orders ? frontClamp(state, step, constants) : frontByScan(state, step, constants);
                    if (made != step.expected) [[unlikely]]
                        outcome.differs(step, made);
                }
                continue;
        }
        ++outcome.changes;
    }
}

template void replay<Keep::orders, true>(const std::vector<Step>&, const BattleConstants&, Outcome&);
template void replay<Keep::orders, false>(const std::vector<Step>&, const BattleConstants&, Outcome&);
template void replay<Keep::ordersButPlace, true>(const std::vector<Step>&, const BattleConstants&, Outcome&);
template void replay<Keep::ordersButPlace, false>(const std::vector<Step>&, const BattleConstants&, Outcome&);
template void replay<Keep::files, true>(const std::vector<Step>&, const BattleConstants&, Outcome&);
template void replay<Keep::files, false>(const std::vector<Step>&, const BattleConstants&, Outcome&);

}  // namespace least::ranked
