/*
 * Keeps a copy of what was last written about each fighter and appends a step whenever the
 * battlefield differs from it, so that the steps can rebuild the fighters' state in order. `sync`
 * finds the differences, while `choice` and `front` add the questions asked between them. Fighters
 * are named by small ids in order of joining. Anything that does not fit the compact fields sets
 * `mOverfull`, and recording goes on until `dropIfOverfull` cuts the fight's steps away.
 */
#include <algorithm>

#include "battle/sim/battlefield.h"
#include "battle_least_ranked.h"
#include "core/numbers.h"

namespace least::ranked {

void Mirror::watch(const Battlefield& field) {
    mField = &field;
    // Taken before the reset step is pushed, so that dropping an overfull fight removes the reset
    // too and leaves earlier fights' steps whole.
    mFrom = mSteps.size();
    mOverfull = false;
    mIds.clear();
    mSeen.clear();
    push(kReset, 0);
}

bool Mirror::dropIfOverfull() {
    if (!mOverfull) return false;
    mSteps.resize(mFrom);
    return true;
}

std::uint8_t Mirror::slotOf(int line) {
    // The last slot is kept for fighters in no lane, so real lanes run from 0 to `kSlots - 2`. Any
    // other line gets slot 0 merely to have a valid index, as the flag condemns the steps anyway.
    if (line == Battlefield::kNoLane) return kSlots - 1;
    if (line < 0 || line >= kSlots - 1) {
        mOverfull = true;
        return 0;
    }
    return static_cast<std::uint8_t>(line);
}

void Mirror::push(Kind kind, std::uint8_t who, std::int32_t value, std::int16_t pos) {
    mSteps.push_back({.kind = kind,
                      .who = who,
                      .team = 0,
                      .flags = 0,
                      .pos = pos,
                      .range = 0,
                      .line = 0,
                      .order = 0,
                      .expected = 0,
                      .value = value});
}

// Walks both teams in list order, since a fighter's place in its team's list is part of what is
// mirrored. A fighter met for the first time joins; a known one is compared with its `Seen`.
void Mirror::sync() {
    for (int team = 1; team <= 2; ++team) {
        const Fighters& list = mField->getTeamList(team);
        if (list.size() > static_cast<std::size_t>(kLaneCap)) mOverfull = true;
        for (std::size_t place = 0; place < list.size(); ++place) {
            const Fighter& fighter = *list[place];
            const auto known = mIds.find(&fighter);
            if (known == mIds.end()) {
                join(fighter, team, static_cast<int>(place));
            } else {
                change(fighter, mSeen[known->second], static_cast<int>(place));
            }
        }
    }
}

void Mirror::join(const Fighter& fighter, int team, int place) {
    if (mSeen.size() >= static_cast<std::size_t>(kMembers)) {
        mOverfull = true;
        return;
    }
    // The id is also the index into `mSeen`, so the map and the vector must grow together and
    // entries are not removed during a fight.
    const auto id = static_cast<std::uint8_t>(mSeen.size());
    mIds.emplace(&fighter, id);
    // The team's places from this one on move up by one.
    for (Seen& other : mSeen) {
        // With places 0 to 3 taken, a joiner at place 2 turns the old 2 and 3 into 3 and 4.
        // Without this, `sync` would write a place change for each of them.
        if (other.team == team - 1 && other.tie >= place) ++other.tie;
    }
    Seen seen{.team = static_cast<std::uint8_t>(team - 1),
              .tie = static_cast<std::uint8_t>(place),
              .line = slotOf(fighter.line()),
              .pos = static_cast<std::int16_t>(fighter.pos())};
    Step joined{.kind = kJoin,
                .who = id,
                .team = static_cast<std::uint8_t>(team - 1),
                .flags = static_cast<std::uint8_t>(fighter.isStand() ? kIsStand : 0),
                .pos = seen.pos,
                .range = 0,
                .line = seen.line,
                .order = 0,
                .expected = 0,
                .value = place};
    mSteps.push_back(joined);
    mSeen.push_back(seen);
    // The join step has no hit points, threat or taunt; this writes them where they differ from a
    // fresh `Seen`. It must be given the element in the vector, not the local copy, because
    // `change` works out the id from its address.
    change(fighter, mSeen.back(), place);
}

void Mirror::change(const Fighter& fighter, Seen& seen, int place) {
    const auto id = static_cast<std::uint8_t>(&seen - mSeen.data());
    if (seen.tie != place) {
        seen.tie = static_cast<std::uint8_t>(place);
        push(kTie, id, place);
    }
    const bool alive = fighter.isAlive();
    // For the dead only the fall is written, once. Their other values are left as last seen and
    // are caught up if they rise.
    if (!alive) {
        if (seen.alive) push(kFall, id);
        seen.alive = false;
        return;
    }
    const std::uint8_t line = slotOf(fighter.line());
    // The assignment inside the call updates the copy and passes the new value on; the lines below
    // do the same.
    if (line != seen.line) push(kLane, id, seen.line = line);
    if (fighter.pos() != seen.pos) push(kPos, id, 0, seen.pos = static_cast<std::int16_t>(fighter.pos()));
    // The orders' keys hold hit points below 2^24.
    if (fighter.hpMax >= (1 << 24) || fighter.hp() >= (1 << 24)) mOverfull = true;
    if (fighter.hpMax != seen.hpMax) push(kHpMax, id, seen.hpMax = fighter.hpMax);
    if (fighter.hp() != seen.hp) push(kHp, id, seen.hp = fighter.hp());
    if (const std::int32_t threat = threatNow(fighter); threat != seen.threat) push(kThreat, id, seen.threat = threat);
    if (const bool taunts = fighter.buffs.has(BuffKind::taunt); taunts != seen.taunts)
        push(kTaunt, id, seen.taunts = taunts);
    // The rise comes after the values, so a fighter returns with its lane, position and hit points
    // already up to date.
    if (!seen.alive) push(kRise, id);
    seen.alive = true;
}

// Here `expected` is the taken fighter's id, not its place among the candidates as in a `Choice`;
// -1 means nobody was taken. Teams are stored from 0, though fighters count them from 1.
void Mirror::choice(const Fighter& seeker, int range, bool banStand, int team, const Fighter* taken, int pos) {
    const auto flag = [](bool is, std::uint8_t bit) { return static_cast<std::uint8_t>(is ? bit : 0); };
    const auto taker = taken ? mIds.find(taken) : mIds.end();
    mSteps.push_back({.kind = kChoice,
                      .who = mIds.at(&seeker),
                      .team = static_cast<std::uint8_t>(team - 1),
                      .flags = static_cast<std::uint8_t>(flag(banStand, kBansStand) |
                                                         flag(range > mField->constants().LINE_POS, kEveryLane) |
                                                         flag(team == seeker.team, kAtAllies)),
                      .pos = static_cast<std::int16_t>(pos),
                      .range = static_cast<std::int16_t>(range),
                      .line = slotOf(seeker.line()),
                      .order = static_cast<std::uint8_t>(getSortOnFun(seeker)),
                      .expected = static_cast<std::int16_t>(taker == mIds.end() ? -1 : taker->second),
                      .value = 0});
}

// Gives the threat as of the last `sync`, and works it out afresh only for a fighter that has not
// joined.
std::int32_t Mirror::threatSeen(const Fighter& fighter) const {
    const auto known = mIds.find(&fighter);
    return known == mIds.end() ? threatNow(fighter) : mSeen[known->second].threat;
}

// `team` is the enemy side counted from 0, while `order` carries the mover's own team counted from
// 1. The position is the one after the walk.
void Mirror::front(const Fighter& mover) {
    mSteps.push_back({.kind = kFront,
                      .who = mIds.at(&mover),
                      .team = static_cast<std::uint8_t>(mover.otherTeam() - 1),
                      .flags = 0,
                      .pos = static_cast<std::int16_t>(mover.pos()),
                      .range = 0,
                      .line = slotOf(mover.line()),
                      .order = static_cast<std::uint8_t>(mover.team),
                      .expected = static_cast<std::int16_t>(mover.pos()),
                      .value = 0});
}

}  // namespace least::ranked
