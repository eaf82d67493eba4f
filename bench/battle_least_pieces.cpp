/*
 * Turns the events of a fight into small separate problems with their answers: whose turn is next,
 * which skills are charged, which buffs run out, whom an attack reaches, how halos add up and
 * where survivors move. Inputs are often known before the answer, so a record is opened by one
 * event and completed by a later one; `settle` closes those that an action's start opens.
 * Candidates of searches share one vector and are named by start and count. A case that does not
 * fit its packed fields is taken back or skipped and counted in `leftOut`.
 */
#include "battle_least_pieces.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <limits>

namespace least {

namespace {

/// A fighter's skills in the order of `Charges::countdown`.
std::array<const std::optional<SkillSet>*, 4> slotsOf(const Fighter& fighter) {
    // The place in this array is the bit number used in `carried` and in the charged mask, so
    // `skillB` is bit 3. The pointers lead into the fighter and last only as long as it does.
    return {&fighter.skill0, &fighter.skill1, &fighter.skill2, &fighter.skillB};
}

bool hasOwnTalentOf(const Fighter& fighter, std::size_t kind) {
    return fighter.talent && fighter.talent->plType == static_cast<int>(kind) && fighter.talent->plUse == kHolder;
}

/// Whether a charged skill's hit points allow its use, as a fight asks before it tests the skill's reach.
bool hpAllows(const Fighter& fighter, const SkillSetData& data) {
    // The sign gives the direction: 30 asks for a rate of at least 30, -30 for one of at most 30,
    // and 0 asks nothing.
    if (data.hpType > 0 && fighter.hpRate() < data.hpType) return false;
    return !(data.hpType < 0 && fighter.hpRate() > -data.hpType);
}

// Cannot clash with a real lane, since relinings are recorded only for fields of at most 8 lanes.
constexpr std::uint8_t kNoLaneMark = 255;

}  // namespace

// The vectors refer to each other by index, so they have to be emptied together.
void Pieces::clear() {
    candidates.clear();
    ranks.clear();
    spreads.clear();
    held.clear();
    reach.clear();
    turns.clear();
    holders.clear();
    halos.clear();
    buffs.clear();
    countdowns.clear();
    charges.clear();
    members.clear();
    relinings.clear();
    leftOut = 0;
}

// Appends the living fighters of `team` within the lanes that `range` opens, and returns how many.
// When `named` is given it grows in step, so a fighter's place there equals its place in the run,
// provided the caller cleared it first.
std::uint8_t PieceRecorder::addCandidates(const Fighter& seeker, int team, int range,
                                          std::vector<const Fighter*>* named, std::vector<Candidate>& into) {
    const bool everyLane = range > mField->constants().LINE_POS;
    std::uint8_t count = 0;
    for (const Fighter* candidate : mField->getTeamList(team)) {
        if (!candidate->isAlive() || (!everyLane && candidate->line() != seeker.line())) continue;
        into.push_back(
            candidateOf(*candidate, seeker, mThreats ? mThreats->threatSeen(*candidate) : threatNow(*candidate)));
        if (named) named->push_back(candidate);
        ++count;
    }
    return count;
}

void PieceRecorder::test(const Fighter& seeker, int range, bool banStand, bool expected, std::vector<ReachTest>& into) {
    // Read before the candidates are added, as it marks where their run begins.
    const auto from = static_cast<std::uint32_t>(mPieces.candidates.size());
    const std::uint8_t count = addCandidates(seeker, seeker.otherTeam(), range, nullptr, mPieces.candidates);
    into.push_back(
        {from, count, banStand, expected, static_cast<std::int16_t>(seeker.pos()), static_cast<std::int16_t>(range)});
}

// Closes what `actionStarted` opened, at the first event that shows the countdowns are over.
// `countdownsDone` says whether the buff countdown ran to its end; if not, its answer is
// incomplete and the record is taken back. Calling it again does nothing, since both flags are
// then down.
void PieceRecorder::settle(bool countdownsDone) {
    if (mChargesOpen && mActor) {
        std::uint8_t charged = 0;
        const auto slots = slotsOf(*mActor);
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            // One bit for each slot: `skill0` and `skillB` charged give 1 + 8 = 9.
            if (*slots[slot] && (*slots[slot])->isCharged()) charged |= 1u << slot;
        }
        mPieces.charges.back().expected = charged;
    }
    mChargesOpen = false;
    if (mBuffsOpen && !countdownsDone) {
        // The buffs of the last countdown lie at the end of the vector, so cutting back to its
        // start removes just those.
        mPieces.buffs.resize(mPieces.countdowns.back().from);
        mPieces.countdowns.pop_back();
        ++mPieces.leftOut;
    }
    mBuffsOpen = false;
}

void PieceRecorder::roundStarted(int) {
    settle();
    // Each round, both teams look for their next fighter from place 0 and team 1 has the first
    // turn.
    mNext[0] = mNext[1] = 0;
    mTeamToMove = 1;
}

void PieceRecorder::actionStarted(const Fighter& fighter) {
    settle();
    // Holds the state before the turn was given; `mNext` and `mTeamToMove` move on only further
    // down.
    NextTurn turn{.able = {0, 0}, .next = {mNext[0], mNext[1]}, .team = static_cast<std::uint8_t>(mTeamToMove)};
    int place = -1;
    bool fits = true;
    for (const int team : {1, 2}) {
        const Fighters& list = mField->getTeamList(team);
        fits &= list.size() <= 16;
        for (std::size_t i = 0; i < std::min<std::size_t>(list.size(), 16); ++i) {
            // A fighter can take a turn if it lives and its lane is open. Places 0, 1 and 3 able
            // give 1 + 2 + 8 = 11. There are 16 bits for a team, so longer lists do not fit.
            if (list[i]->isAlive() && mField->isOpen(list[i]->line())) turn.able[team - 1] |= 1u << i;
            if (list[i] == &fighter) place = static_cast<int>(i);
        }
    }
    const int side = fighter.team - 1;
    // The top bit is the team and the rest the place: place 3 of team 2 gives 128 + 3 = 131. If
    // the fighter was not found the value is meaningless, and the check below keeps it out.
    turn.expected = static_cast<std::uint8_t>((side << 7) | place);
    if (fits && place >= 0) {
        mPieces.turns.push_back(turn);
    } else {
        ++mPieces.leftOut;
    }
    // Kept up even when the turn was left out, so that later turns still start from the right
    // state. After place 3 this team goes on from 4, and the other team is asked next.
    mNext[side] = static_cast<std::uint8_t>(place + 1);
    mTeamToMove = 3 - fighter.team;

    mActor = &fighter;
    mOwnFound = mWalks = 0;
    mStunned = false;
    mHeldKept = false;

    // The countdowns are followed here from a fighter's first action on, beside the fight's own
    // skills, and the entry stays for its later actions.
    const auto [found, isNew] = mCountdowns.try_emplace(&fighter);
    Charges& mirror = found->second;
    if (isNew) {
        const auto slots = slotsOf(fighter);
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            if (!*slots[slot]) continue;
            mirror.carried |= 1u << slot;
            const SkillSet& skill = **slots[slot];
            // A skill that is not active gets the largest value, which losing one for each action
            // will not bring to 0 in a fight.
            mirror.countdown[slot] =
                skill.isActive() ? skill.skillSetData().warmup : std::numeric_limits<std::int32_t>::max();
        }
    }
    // The record takes the countdowns before they go down by one, and `settle` later adds which
    // skills the fight then shows as charged. Swapping these two lines would count one action too
    // many.
    mPieces.charges.push_back(mirror);
    for (std::int32_t& countdown : mirror.countdown) --countdown;
    mChargesOpen = true;

    // Lists the buffs with their rounds before the countdown; `buffRemoved` then marks in
    // `expected` those that end while it is open.
    Countdown countdown{.from = static_cast<std::uint32_t>(mPieces.buffs.size()), .count = 0, .expected = 0};
    for (std::size_t kind = 0; kind < kBuffKinds; ++kind) {
        if (const Buff* buff = fighter.buffs.find(static_cast<BuffKind>(kind))) {
            mPieces.buffs.push_back({static_cast<std::uint8_t>(kind), buff->round});
            ++countdown.count;
        }
    }
    mPieces.countdowns.push_back(countdown);
    mBuffsOpen = true;
}

void PieceRecorder::actionLostToStun(const Fighter&) {
    // A stun is told after the countdowns, so their record is complete. The flag keeps
    // `actionFinished` from adding searches that a stunned fighter did not make.
    settle(true);
    mStunned = true;
}

void PieceRecorder::actionFinished(const Fighter& fighter) {
    settle(true);
    // Searches are added only for the fighter whose action this is, if it was not stunned and its
    // lane's fight goes on.
    if (mStunned || &fighter != mActor || mField->isEnd(fighter.line())) return;
    // Every kind of action makes its own attack's search once, and again after a walk forward; the one before a walk
    // is among the choices already.
    const int type = fighter.avatarData().actionType;
    const bool walks =
        type == AvatarData::ACTION_FORWARD || type == AvatarData::ACTION_SLY || type == AvatarData::ACTION_CUNNING;
    const int forced = 1 + (walks && mWalks > 0 ? 1 : 0);
    // Finds the searches that hit nobody and so raised no event. A fighter that walked once and
    // then attacked gives 2 - 1 - 1 = 0 missing; one that walked and still reached nobody gives 2
    // - 0 - 1 = 1; one that neither walked nor attacked gives 1 - 0 - 0 = 1.
    for (int missing = forced - mOwnFound - mWalks; missing > 0; --missing) {
        if (!mHeldKept) {
            test(fighter, fighter.range, false, false, mPieces.held);
            continue;
        }
        // The search was made before a skill changed the field, so the candidates and position
        // kept at that time are used, not those of now.
        mPieces.held.push_back({static_cast<std::uint32_t>(mPieces.candidates.size()),
                                static_cast<std::uint8_t>(mHeldCandidates.size()), false, false,
                                static_cast<std::int16_t>(mHeldPos), static_cast<std::int16_t>(fighter.range)});
        mPieces.candidates.insert(mPieces.candidates.end(), mHeldCandidates.begin(), mHeldCandidates.end());
    }
    // A silenced fighter does not ask its skills for their reach, so there are no failed tests to
    // record.
    if (fighter.buffs.has(BuffKind::silence)) return;
    // A skill still charged at the end of the action, with its hit point condition met, did not
    // start because its reach held nobody; hence the expected `false`. `skill1` is asked only of a
    // leader.
    const std::array<const std::optional<SkillSet>*, 3> asked{&fighter.skill2, &fighter.skill0, &fighter.skill1};
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const std::optional<SkillSet>& skill = *asked[i];
        if (!skill || !skill->isCharged() || (i == 2 && !fighter.isLeader)) continue;
        const SkillSetData& data = skill->skillSetData();
        if (data.range > 0 && hpAllows(fighter, data)) test(fighter, data.range, data.banStand, false, mPieces.reach);
    }
    mActor = nullptr;
}

void PieceRecorder::skillStarted(const Fighter& caster, const SkillSet& skill) {
    // A triggered skill before the countdowns is the only moment of an action that comes before them.
    const bool beforeCountdowns = mBuffsOpen && caster.skillB && &skill == &*caster.skillB;
    settle(!beforeCountdowns);
    // Must run before the skill takes effect, since it keeps the field as the attack's own search
    // saw it.
    if (&caster == mActor && !beforeCountdowns) keepHeldSearch(caster);
    const auto slots = slotsOf(caster);
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        // The followed countdown starts again from the cooldown, as the skill has just been used.
        if (*slots[slot] && &**slots[slot] == &skill)
            mCountdowns[&caster].countdown[slot] = skill.skillSetData().cooldown;
    }
    const SkillSetData& data = skill.skillSetData();
    // The skill started, so its reach must have held someone: the same test as in
    // `actionFinished`, with the opposite answer.
    if (data.range > 0) test(caster, data.range, data.banStand, true, mPieces.reach);
}

// Needed only for `ACTION_FORWARD`, and only the first skill of an action counts, as later ones
// would see a field already changed. The candidates wait in a vector of their own, because whether
// this search raised no event is known only when the action finishes.
void PieceRecorder::keepHeldSearch(const Fighter& fighter) {
    if (mHeldKept || fighter.avatarData().actionType != AvatarData::ACTION_FORWARD) return;
    mHeldKept = true;
    mHeldPos = fighter.pos();
    mHeldCandidates.clear();
    addCandidates(fighter, fighter.otherTeam(), fighter.range, nullptr, mHeldCandidates);
}

void PieceRecorder::attackStarted(const Fighter& attacker, const Attack& attack, const Fighters& targets) {
    settle(true);
    // Halos are counted here, before the attack does its work, so that the counts match the
    // fighters alive as it begins.
    gatherStaleHalos();
    // Counts attacks at the fighter's own range that found someone; `actionFinished` takes them
    // off the searches it expects.
    if (&attacker == mActor && attack.range == TargetSearch::kOwnRange) ++mOwnFound;
    mSpreading = false;
    // These three are kept for `mainTargetsDone`, which is not given the attack.
    mPrimary = targets.empty() ? nullptr : targets.front();
    mAoe = attack.aoe;
    mBanStand = attack.banStand;
    const std::size_t wanted = wantedOf(attack, mField->constants());
    // Single targets are recorded as choices elsewhere. The empty check also guards the
    // `targets.front()` below.
    if (wanted <= 1 || attack.range == 0 || targets.empty()) return;
    const auto from = static_cast<std::uint32_t>(mPieces.candidates.size());
    const int range = reachOf(attack.range, attacker);
    mListed.clear();
    const std::uint8_t count = addCandidates(attacker, targets.front()->team, range, &mListed, mPieces.candidates);
    std::uint64_t expected = 0;
    for (std::size_t i = 0; i < targets.size() && i < kListed; ++i) {
        const auto at = std::ranges::find(mListed, targets[i]) - mListed.begin();
        // Four bits for each target, holding its place plus one, so that 0 marks the end. Targets
        // at places 2 and 0 give 3 + (1 << 4) = 19.
        expected |= static_cast<std::uint64_t>(at + 1) << (4 * i);
    }
    if (count > kListed || targets.size() > kListed) {
        // The candidates are already in the shared vector, so a listing that does not fit has to
        // take them out again.
        mPieces.candidates.resize(from);
        ++mPieces.leftOut;
        return;
    }
    mPieces.ranks.push_back({.from = from,
                             .count = count,
                             .kind = Listing::ranked,
                             .order = static_cast<std::uint8_t>(getSortOnFun(attacker)),
                             .wanted = static_cast<std::uint8_t>(std::min<std::size_t>(wanted, 255)),
                             .banStand = attack.banStand,
                             .line = static_cast<std::int8_t>(attacker.line()),
                             .pos = static_cast<std::int16_t>(attacker.pos()),
                             .range = static_cast<std::int16_t>(range),
                             .expected = expected});
}

void PieceRecorder::mainTargetsDone() {
    // An area from 0 up to this value does not spread. A larger one is a splash of that radius,
    // and a negative one a chain.
    const int pierce = mField->constants().MIN_SPACE_POS - 1;
    if (!mPrimary || !(mAoe < 0 || mAoe > pierce)) return;
    const Fighter& primary = *mPrimary;
    const bool isChain = mAoe < 0;
    // `LINE_POS` itself is not above the limit that opens other lanes, so a chain stays in the
    // primary's lane. A splash wider than that takes candidates from all lanes.
    const int range = isChain ? mField->constants().LINE_POS : mAoe;
    const auto from = static_cast<std::uint32_t>(mPieces.candidates.size());
    mListed.clear();
    const std::uint8_t count = addCandidates(primary, primary.team, range, &mListed, mPieces.candidates);
    if (count > kListed) {
        mPieces.candidates.resize(from);
        ++mPieces.leftOut;
        return;
    }
    // For a chain of -3, `wanted` is 1 + 3 = 4 and `range` is 3. The answer starts at 0 and is
    // filled in by `targetReached` as the spread goes on.
    mPieces.spreads.push_back({.from = from,
                               .count = count,
                               .kind = isChain ? Listing::chain : Listing::splash,
                               .order = static_cast<std::uint8_t>(isChain ? TargetOrder::nearest : TargetOrder::none),
                               .wanted = static_cast<std::uint8_t>(isChain ? 1 - mAoe : 255),
                               .banStand = !isChain && mBanStand,
                               .line = static_cast<std::int8_t>(primary.line()),
                               .pos = static_cast<std::int16_t>(primary.pos()),
                               .range = static_cast<std::int16_t>(isChain ? -mAoe : range),
                               .expected = 0});
    mSpreading = true;
    mReachedCount = 0;
}

void PieceRecorder::targetReached(const Fighter& target, Reach reach) {
    // Main targets are reached through the same event and must not enter the answer, nor may a
    // splash or chain whose listing was left out.
    if (!mSpreading || (reach != Reach::splash && reach != Reach::chain)) return;
    const auto at = std::ranges::find(mListed, &target) - mListed.begin();
    // The packing is that of `attackStarted`, in the order of arrival. Targets past `kListed` are
    // counted but not packed, as a shift that far would leave the 64 bits.
    if (mReachedCount < kListed)
        mPieces.spreads.back().expected |= static_cast<std::uint64_t>(at + 1) << (4 * mReachedCount);
    ++mReachedCount;
}

void PieceRecorder::attackFinished() {
    mSpreading = false;
}

void PieceRecorder::injured(const Fighter& target, const Injury&, int) {
    // A tick that a shield takes whole ends the shield before the injury is told: whether the shield ran out in the
    // countdown or in the tick cannot be told apart, and the countdown is left out.
    const bool shieldTaken =
        &target == mActor && mBuffsOpen && (mPieces.countdowns.back().expected & Buffs::bit(BuffKind::shield)) != 0;
    settle(!shieldTaken);
}

void PieceRecorder::died(const Fighter& fighter, const Fighter*) {
    settle(true);
    // Marks the kind of halo the fighter raised as out of date, to be counted again at the next
    // attack. Bit 0 is masked off, so kind 0 is not counted.
    mStaleKinds |= (1u << TalentHalos::raisedKind(fighter)) & ~1u;
}

void PieceRecorder::summoned(const Fighter& fighter, const EffectRow&) {
    mStaleKinds |= (1u << TalentHalos::raisedKind(fighter)) & ~1u;
}

void PieceRecorder::buffRemoved(const Fighter& holder, BuffKind kind) {
    // Once the countdown is closed, a buff may end for other reasons, and those removals do not
    // belong to its answer.
    if (mBuffsOpen && &holder == mActor) mPieces.countdowns.back().expected |= Buffs::bit(kind);
}

void PieceRecorder::moved(const Fighter& fighter, int, const Move& move) {
    settle(true);
    // Only the acting fighter's forward walks count, since each follows an own search that reached
    // nobody.
    if (&fighter == mActor && move.cause == Move::walk && move.forward) ++mWalks;
}

void PieceRecorder::survivorsMoved(const Fighters& movers, int fromLane) {
    // `movers` must not be empty. They already stand in their new lane when this is called, so the
    // old one comes from `fromLane`.
    const int team = movers.front()->team;
    const Fighters& list = mField->getTeamList(team);
    // Movers are packed in 16 bits and open lanes in 8, so larger teams or fields are left out.
    if (list.size() > 16 || mField->lanes() > 8) {
        ++mPieces.leftOut;
        return;
    }
    Relining relining{.from = static_cast<std::uint32_t>(mPieces.members.size()),
                      .count = static_cast<std::uint8_t>(list.size()),
                      .lanes = static_cast<std::uint8_t>(mField->lanes()),
                      .open = 0,
                      .lane = static_cast<std::uint8_t>(fromLane),
                      .expectedLane = 0,
                      .expectedMovers = 0};
    // One bit for each lane: lanes 0 and 2 open give 1 + 4 = 5.
    for (int lane = 0; lane < mField->lanes(); ++lane) relining.open |= (mField->isOpen(lane) ? 1u : 0u) << lane;
    const int target = movers.front()->line();
    relining.expectedLane = mField->hasLane(target) ? static_cast<std::uint8_t>(target) : kNoLaneMark;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Movers are written back into the lane they left, so that the members show the team
        // before the move and the answer holds who moved.
        const bool moved = std::ranges::find(movers, list[i]) != movers.end();
        relining.expectedMovers |= (moved ? 1u : 0u) << i;
        mPieces.members.push_back(
            {static_cast<std::int8_t>(moved ? fromLane : list[i]->line()), list[i]->isAlive(), list[i]->isStand()});
    }
    mPieces.relinings.push_back(relining);
}

void PieceRecorder::gatherStaleHalos() {
    // The first call takes in the halos of everyone alive at that time; after that only deaths and
    // summons make a kind stale.
    if (!std::exchange(mHalosGathered, true)) {
        for (const int team : {1, 2}) {
            for (const Fighter* fighter : mField->getTeamList(team)) {
                if (fighter->isAlive()) mStaleKinds |= (1u << TalentHalos::raisedKind(*fighter)) & ~1u;
            }
        }
    }
    // Takes the lowest set bit each time and clears it: bits 1 and 3 are handled as kind 1, then
    // kind 3. The exchange empties the set, so each change is counted once.
    for (std::uint32_t kinds = std::exchange(mStaleKinds, 0); kinds != 0; kinds &= kinds - 1) {
        const auto kind = static_cast<std::size_t>(std::countr_zero(kinds));
        HaloCount count{.from = static_cast<std::uint32_t>(mPieces.holders.size()),
                        .count = 0,
                        .kind = static_cast<std::uint8_t>(kind),
                        .shown = 0,
                        .expected = {0, 0}};
        for (const int team : {1, 2}) {
            for (const Fighter* fighter : mField->getTeamList(team)) {
                if (!fighter->isAlive()) continue;
                if (TalentHalos::raisedKind(*fighter) == kind) {
                    mPieces.holders.push_back({static_cast<std::int8_t>(fighter->team),
                                               fighter->talent->plUse == kOwnTeam, fighter->talent->plNum});
                    ++count.count;
                }
                // The answer for a team is read from its first living fighter without a
                // holder-only talent of this kind, as such a talent is its own and not the team's.
                // If there is no such fighter, the `shown` bit stays clear and the 0 in `expected`
                // says nothing.
                if (!(count.shown & (1u << (team - 1))) && !hasOwnTalentOf(*fighter, kind)) {
                    count.expected[team - 1] = fighter->checkTalent(static_cast<Halo>(kind));
                    count.shown |= 1u << (team - 1);
                }
            }
        }
        mPieces.halos.push_back(count);
    }
}

}  // namespace least
