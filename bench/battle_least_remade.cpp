// The pieces of an action's least work made again from their records, each by a plain loop over data laid out for it,
// and compared with what the fight did.

#include <algorithm>
#include <bit>
#include <chrono>

#include "battle_least_pieces.h"

namespace least {

namespace {

// Both ends count: from 10 with a range of 3, those at 7 and at 13 are still reached. With
// `banStand`, one marked `kStands` is out at any distance.
bool inReach(const Candidate& candidate, int pos, int range, bool banStand) {
    return std::abs(pos - candidate.pos) <= range && !(banStand && (candidate.marks & kStands));
}

/// The places of the first `wanted` of those reached, as the fight ranks them: each one goes before the first one
/// already placed that it beats, and those after the last place kept are not ranked. Gives how many were placed.
template <TargetOrder order>
int rankReached(const Listing& listing, const Candidate* candidates, const int* reached, int count, int lanePace,
                int* places) {
    // `places` holds no more than this, so a caller needs room for the smaller of the two counts.
    const int kept = std::min(count, static_cast<int>(listing.wanted));
    if constexpr (order == TargetOrder::none) {
        std::copy_n(reached, kept, places);
    } else {
        // A lone candidate needs no comparison, and with nobody reached nothing is copied and 0 is
        // given.
        if (count < 2) {
            std::copy_n(reached, kept, places);
            return kept;
        }
        int held = 0;
        for (int i = 0; i < count; ++i) {
            const Candidate& next = candidates[reached[i]];
            int place = 0;
            // The walk stops only at one that `next` goes before, so a candidate that beats nobody
            // placed lands behind them all.
            while (place < held && !goesBefore<order, Way::byJumps>(next, candidates[places[place]], lanePace,
                                                                    listing.line, listing.pos)) {
                ++place;
            }
            // Either the list is full and all of it goes before this one, or nobody is wanted.
            // Without the skip the write below would land one past the places kept.
            if (place == kept) continue;
            // A full list loses its last place to make room. With three kept and held and a
            // newcomer for place 1, `end` is 2: the old second moves to place 2 over the old
            // third, and `held` stays 3.
            const int end = std::min(held, kept - 1);
            std::copy_backward(places + place, places + end, places + end + 1);
            places[place] = reached[i];
            held = std::min(held + 1, kept);
        }
    }
    // Every candidate is placed while there is room, so `held` has grown to `kept` by now.
    return kept;
}

// Makes one listing again in three passes: gathers the indices of the candidates in reach, ranks
// them unless it is a splash, and packs the places into one number to compare with the record. The
// places count from the listing's own first candidate, not from the start of the shared array.
template <TargetOrder order>
std::uint64_t listingOf(const Listing& listing, const Candidate* candidates, int lanePace) {
    int reached[kListed];
    int count = 0;
    for (int i = 0; i < listing.count; ++i) {
        const Candidate& candidate = candidates[i];
        bool in = false;
        if (listing.kind == Listing::splash) {
            in = !(candidate.marks & kSeeker) && inReach(candidate, listing.pos, listing.range, listing.banStand);
        } else if (listing.kind == Listing::ranked) {
            in = inReach(candidate, listing.pos, listing.range, listing.banStand);
        } else {
            // A chain searches its victim's whole lane.
            in = true;
        }
        // The index is written every time and kept only if `count` moves on, so being in reach
        // costs no jump. The slot written is never past `i`, so `kListed` places are enough as
        // long as the listing has no more candidates than that.
        reached[count] = i;
        count += in;
    }
    int places[kListed];
    // A splash takes everyone reached in the order listed and ignores `wanted`; the other kinds
    // are ranked and cut to it.
    int placed = listing.kind == Listing::splash
                     ? (std::copy_n(reached, count, places), count)
                     : rankReached<order>(listing, candidates, reached, count, lanePace, places);
    // Four bits a target, the first one lowest, each a place plus one so that 0 means no more.
    // Places 2 and then 0 give 3 + (1 << 4) = 19. Four bits can name places up to 14, and the
    // number holds sixteen targets.
    std::uint64_t made = 0;
    // Moves only when a target is packed, so `shift / 4` is how many a chain has struck so far and
    // a victim left out leaves no gap.
    int shift = 0;
    for (int i = 0; i < placed; ++i) {
        // A chain leaves out its victim, and strikes as many as it is long.
        if (listing.kind == Listing::chain && ((candidates[places[i]].marks & kSeeker) || shift / 4 == listing.range))
            continue;
        made |= static_cast<std::uint64_t>(places[i] + 1) << shift;
        shift += 4;
    }
    return made;
}

// Makes each listing again and gives how many differ from the fight's. The order is chosen once a
// listing, outside the loops over candidates, so that each comparison is compiled for its own
// order. The whole packed number must match: the same targets in another sequence count as unlike.
[[gnu::noinline]] long makeListings(const std::vector<Listing>& listings, const Candidate* candidates, int lanePace) {
    long unlike = 0;
    for (const Listing& listing : listings) {
        const Candidate* own = candidates + listing.from;
        std::uint64_t made = 0;
        switch (static_cast<TargetOrder>(listing.order)) {
            case TargetOrder::none: made = listingOf<TargetOrder::none>(listing, own, lanePace); break;
            case TargetOrder::nearest: made = listingOf<TargetOrder::nearest>(listing, own, lanePace); break;
            case TargetOrder::mostWounded: made = listingOf<TargetOrder::mostWounded>(listing, own, lanePace); break;
            case TargetOrder::strongest: made = listingOf<TargetOrder::strongest>(listing, own, lanePace); break;
        }
        unlike += made != listing.expected;
    }
    return unlike;
}

// Gives how many tests come out otherwise. Each stops at the first candidate in reach, since only
// whether there is one matters; a test without candidates finds nobody.
[[gnu::noinline]] long makeTests(const std::vector<ReachTest>& tests, const Candidate* candidates) {
    long unlike = 0;
    for (const ReachTest& test : tests) {
        const Candidate* own = candidates + test.from;
        bool any = false;
        for (int i = 0; i < test.count && !any; ++i) any = inReach(own[i], test.pos, test.range, test.banStand);
        unlike += any != test.expected;
    }
    return unlike;
}

// Finds who acts next from a mask of those able in each team, and gives how many differ. The team
// whose turn it is goes first, and the other is tried only if it has nobody left.
[[gnu::noinline]] long makeTurns(const std::vector<NextTurn>& turns) {
    long unlike = 0;
    for (const NextTurn& turn : turns) {
        int team = turn.team - 1;
        int made = -1;
        for (int tried = 0; tried < 2 && made < 0; ++tried, team = 1 - team) {
            // Drops those before the team's next place, so the lowest bit left is the first able
            // fighter from there on; nobody earlier is come back to. With able 0b10110 and next 3,
            // 0b10 is left, whose lowest bit is 1, so place 4 acts: 4 for team 1, 128 + 4 = 132
            // for team 2. With nobody in either team, -1 stays.
            const unsigned left = static_cast<unsigned>(turn.able[team]) >> turn.next[team];
            if (left != 0) made = (team << 7) | (turn.next[team] + std::countr_zero(left));
        }
        unlike += made != turn.expected;
    }
    return unlike;
}

// Works out each team's rate from the halos' holders and gives how many rates differ. Halos of one
// sort don't add up: the greatest amount counts, and none counts as 0.
[[gnu::noinline]] long makeHalos(const std::vector<HaloCount>& counts, const HaloHolder* holders) {
    long unlike = 0;
    for (const HaloCount& count : counts) {
        double help[2] = {0, 0};
        double harm[2] = {0, 0};
        for (const HaloHolder& holder : std::span(holders + count.from, count.count)) {
            // A helping halo goes to its holder's team, a harming one to the other: `2 -
            // holder.team` gives index 1 for team 1 and 0 for team 2.
            double& best = holder.helpsOwn ? help[holder.team - 1] : harm[2 - holder.team];
            best = std::max(best, holder.amount);
        }
        const bool harms = count.kind < TalentHalos::kHarmingKinds;
        for (int team = 0; team < 2; ++team) {
            const double rate = talentRate(count.kind, help[team], harms ? harm[team] : 0);
            // Only a team whose bit is set in `shown` has a rate to compare. The comparison is
            // exact, so the rate must be worked out by the same arithmetic as the fight's. One
            // record can count twice, once a team.
            unlike += (count.shown >> team & 1u) && rate != count.expected[team];
        }
    }
    return unlike;
}

// Counts a holder's buffs down by one and gathers the kinds that run out as bits, then gives how
// many records differ.
[[gnu::noinline]] long makeCountdowns(const std::vector<Countdown>& countdowns, const HeldBuff* buffs) {
    constexpr auto kLifetime = static_cast<std::uint8_t>(BuffKind::summon);
    long unlike = 0;
    for (const Countdown& countdown : countdowns) {
        const std::span held(buffs + countdown.from, countdown.count);
        // A summon whose time is up goes before anything is counted down.
        const bool ends =
            std::ranges::any_of(held, [](const HeldBuff& b) { return b.kind == kLifetime && b.rounds <= 0; });
        std::uint32_t ranOut = 0;
        if (!ends) {
            // A buff runs out when the count falls below 0, not at 0: one with 1 round left stays,
            // one with 0 goes. Buffs of one kind share a bit.
            for (const HeldBuff& buff : held) ranOut |= (buff.rounds - 1 < 0 ? 1u : 0u) << buff.kind;
        }
        unlike += ranOut != countdown.expected;
    }
    return unlike;
}

// Works out which of four skills are charged, a bit a slot: one must be carried and its countdown,
// less one, below 0. Carried 0b0101 with countdowns 0, 0, 2, 0 gives 0b0001, since slot 2 still
// waits and slots 1 and 3 carry nothing.
[[gnu::noinline]] long makeCharges(const std::vector<Charges>& charges) {
    long unlike = 0;
    for (const Charges& skills : charges) {
        std::uint8_t charged = 0;
        for (int slot = 0; slot < 4; ++slot) {
            // Which skills are charged changes from one fighter to the next: worked out without a jump.
            charged |= ((skills.carried >> slot) & static_cast<unsigned>(skills.countdown[slot] - 1 < 0) & 1u) << slot;
        }
        unlike += charged != skills.expected;
    }
    return unlike;
}

// Finds the open lane nearest to the one left and who would move there, and gives how many records
// differ in either.
[[gnu::noinline]] long makeRelinings(const std::vector<Relining>& relinings, const LaneMember* members) {
    constexpr std::uint8_t kNoLane = 255;
    long unlike = 0;
    for (const Relining& relining : relinings) {
        int nearest = kNoLane;
        for (int lane = 0; lane < relining.lanes; ++lane) {
            if (lane == relining.lane || !(relining.open >> lane & 1u)) continue;
            // Only a strictly nearer lane replaces the one found, so a tie goes to the lower: from
            // lane 1 with 0 and 2 both open, 0 is taken. With no other lane open, `kNoLane` stays
            // and is what the record must hold.
            if (nearest == kNoLane || std::abs(lane - relining.lane) < std::abs(nearest - relining.lane))
                nearest = lane;
        }
        std::uint16_t movers = 0;
        for (int i = 0; i < relining.count; ++i) {
            const LaneMember& member = members[relining.from + i];
            // Bit `i` is the member's place in the record's own list, so sixteen members fit.
            // Movers are gathered even when no lane was found.
            movers |= (member.alive && member.line == relining.lane && !member.stands ? 1u : 0u) << i;
        }
        unlike += nearest != relining.expectedLane || movers != relining.expectedMovers;
    }
    return unlike;
}

/// Runs one piece's loop over its records, and adds what it took, made and made otherwise into `times`.
template <class Records, class Loop>
void timed(PieceTimes& times, Piece piece, const Records& records, Loop loop) {
    // The count of unlike records is added inside the timed call; using it also keeps the
    // optimizer from dropping the loop's work.
    times.seconds[piece] += timeOf([&] { times.unlike[piece] += loop(); });
    times.made[piece] += static_cast<long>(records.size());
}

}  // namespace

// Everything is added onto `times`, so calls for several blocks sum up. Rankings and spreads share
// one loop, as do the two kinds of reach test, but each is timed as its own piece.
void makePieces(const Pieces& pieces, const BattleConstants& constants, PieceTimes& times) {
    const int lanePace = constants.LINE_POS + 1;
    const Candidate* candidates = pieces.candidates.data();
    timed(times, kRanks, pieces.ranks, [&] { return makeListings(pieces.ranks, candidates, lanePace); });
    timed(times, kSpreads, pieces.spreads, [&] { return makeListings(pieces.spreads, candidates, lanePace); });
    timed(times, kHeld, pieces.held, [&] { return makeTests(pieces.held, candidates); });
    timed(times, kReach, pieces.reach, [&] { return makeTests(pieces.reach, candidates); });
    timed(times, kNext, pieces.turns, [&] { return makeTurns(pieces.turns); });
    timed(times, kHalos, pieces.halos, [&] { return makeHalos(pieces.halos, pieces.holders.data()); });
    timed(times, kBuffs, pieces.countdowns, [&] { return makeCountdowns(pieces.countdowns, pieces.buffs.data()); });
    timed(times, kCharges, pieces.charges, [&] { return makeCharges(pieces.charges); });
    timed(times, kLanes, pieces.relinings, [&] { return makeRelinings(pieces.relinings, pieces.members.data()); });
}

// Gives the index of the piece's first record that comes out otherwise, or -1 if none does. It
// runs the same loops as `makePieces`, so `lanePace` and the arrays passed must stay the same in
// both, or the two would disagree.
long firstUnlike(const Pieces& pieces, const BattleConstants& constants, Piece piece) {
    const int lanePace = constants.LINE_POS + 1;
    const Candidate* candidates = pieces.candidates.data();
    // Each record is made again alone: none depends on another.
    const auto first = [](const auto& records, auto loop) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            // A copied record still finds its candidates, holders, buffs or members, because its
            // `from` counts into the shared array, which is passed whole.
            if (loop(std::vector{records[i]}) > 0) return static_cast<long>(i);
        }
        return -1L;
    };
    switch (piece) {
        case kRanks:
            return first(pieces.ranks, [&](const auto& one) { return makeListings(one, candidates, lanePace); });
        case kSpreads:
            return first(pieces.spreads, [&](const auto& one) { return makeListings(one, candidates, lanePace); });
        case kHeld: return first(pieces.held, [&](const auto& one) { return makeTests(one, candidates); });
        case kReach: return first(pieces.reach, [&](const auto& one) { return makeTests(one, candidates); });
        case kNext: return first(pieces.turns, [](const auto& one) { return makeTurns(one); });
        case kHalos: return first(pieces.halos, [&](const auto& one) { return makeHalos(one, pieces.holders.data()); });
        case kBuffs:
            return first(pieces.countdowns, [&](const auto& one) { return makeCountdowns(one, pieces.buffs.data()); });
        case kCharges: return first(pieces.charges, [](const auto& one) { return makeCharges(one); });
        case kLanes:
            return first(pieces.relinings, [&](const auto& one) { return makeRelinings(one, pieces.members.data()); });
        case kPieceCount: break;
    }
    return -1;
}

}  // namespace least
