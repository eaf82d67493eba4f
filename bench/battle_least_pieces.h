#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "battle/sim/battle.h"
#include "battle/sim/targeting.h"
#include "core/numbers.h"

// The records from which `battle_team_size_least` makes a fight's work again, and the pieces of that work beside the
// first choice of a search and the strikes: what the rules force an action to work out, each kept apart so that it is
// timed and checked alone.

namespace least {

/// A living candidate as a search compares it.
struct Candidate {
    std::int16_t pos;
    std::int8_t line;
    std::uint8_t marks;
    std::int32_t hp;
    std::int32_t hpMax;
    /// The attack with its buffs and halos, which the strongest-first order compares.
    std::int32_t threat;
};
constexpr std::uint8_t kTaunts = 1;
constexpr std::uint8_t kStands = 2;
constexpr std::uint8_t kAlly = 4;
constexpr std::uint8_t kSeeker = 8;

/// What the strongest-first order compares of a fighter now: its attack with its buffs and the halos it was last shown.
inline std::int32_t threatNow(const Fighter& fighter) {
    return cutToInt(fighter.buffed(Stat::ap) * (1 + fighter.checkTalent(Halo::attack)));
}

/// The threat of each fighter as a search compared it. A fighter reads the halos it was last shown, and an attack
/// shows every fighter the living ones only after its search has ranked them: at an attack's start, what its search
/// compared is each fighter's threat as the fight's moment before left it, not as it is then.
class ThreatsSeen {
public:
    virtual std::int32_t threatSeen(const Fighter& fighter) const = 0;

protected:
    ~ThreatsSeen() = default;
};

inline Candidate candidateOf(const Fighter& candidate, const Fighter& seeker, std::int32_t threat) {
    const auto mark = [](bool is, std::uint8_t bit) { return static_cast<std::uint8_t>(is ? bit : 0); };
    return {.pos = static_cast<std::int16_t>(candidate.pos()),
            .line = static_cast<std::int8_t>(candidate.line()),
            .marks = static_cast<std::uint8_t>(
                mark(candidate.buffs.has(BuffKind::taunt), kTaunts) | mark(candidate.isStand(), kStands) |
                mark(candidate.team == seeker.team, kAlly) | mark(&candidate == &seeker, kSeeker)),
            .hp = candidate.hp(),
            .hpMax = candidate.hpMax,
            .threat = threat};
}

/// Three ways of making a choice: by the jumps that the comparisons compile to; with every comparison worked out and
/// the winner picked by a select, so that the comparisons' outcomes cost no guess; and the same over a fixed number of
/// places whatever the number of candidates, those past the last left out by a mask, so that not even the loop's end
/// depends on how many there are.
enum class Way { byJumps, bySelects, atFixedWidth };

/// Whether `a` goes before `b`, as the fight's ranking has it, for a seeker at `line` and `pos`.
template <TargetOrder order, Way way>
bool goesBefore(const Candidate& a, const Candidate& b, int lanePace, int line, int pos) {
    const bool aTaunts = (a.marks & kTaunts) != 0;
    const bool tauntDecides = !(a.marks & kAlly) & (aTaunts != ((b.marks & kTaunts) != 0));
    bool before = false;
    if constexpr (order == TargetOrder::nearest) {
        const auto distance = [&](const Candidate& c) {
            return std::abs(line - c.line) * lanePace + std::abs(pos - c.pos);
        };
        const bool seekerDecides = ((a.marks | b.marks) & kSeeker) != 0;
        const bool aIsSeeker = (a.marks & kSeeker) != 0;
        if constexpr (way == Way::byJumps) {
            before = seekerDecides ? aIsSeeker : distance(a) < distance(b);
        } else {
            before = (seekerDecides & aIsSeeker) | (!seekerDecides & (distance(a) < distance(b)));
        }
    } else if constexpr (order == TargetOrder::mostWounded) {
        const int woundsA = a.hpMax - a.hp;
        const int woundsB = b.hpMax - b.hp;
        if constexpr (way == Way::byJumps) {
            before = woundsA != woundsB ? woundsA > woundsB : a.hp < b.hp;
        } else {
            before = (woundsA > woundsB) | ((woundsA == woundsB) & (a.hp < b.hp));
        }
    } else if constexpr (order == TargetOrder::strongest) {
        before = a.threat > b.threat;
    }
    if constexpr (way == Way::byJumps) return tauntDecides ? aTaunts : before;
    return (tauntDecides & aTaunts) | (!tauntDecides & before);
}

/// How many of an attack's targets, in order, it strikes first: every one when it pierces, one when it spreads.
inline std::size_t wantedOf(const Attack& attack, const BattleConstants& constants) {
    const int pierce = constants.MIN_SPACE_POS - 1;
    if (attack.aoe == pierce) return TargetSearch::kEveryTarget;
    return attack.aoe < 0 || attack.aoe > pierce ? 1 : static_cast<std::size_t>(attack.aoe) + 1;
}

/// A search whose answer is a list in order: an attack's several first targets, a splash's victims or a chain's.
/// `expected` holds the fight's list, a place among the candidates plus one in each four bits from the lowest.
struct Listing {
    enum Kind : std::uint8_t { ranked, splash, chain };
    std::uint32_t from;
    std::uint8_t count;
    Kind kind;
    std::uint8_t order;
    /// How many places are kept; 255 for all.
    std::uint8_t wanted;
    bool banStand;
    std::int8_t line;
    std::int16_t pos;
    /// The reach; for a chain, how many it strikes.
    std::int16_t range;
    std::uint64_t expected;
};
/// The most candidates that a listing can name.
constexpr int kListed = 15;

/// A test of whether a search reaches anyone at all.
struct ReachTest {
    std::uint32_t from;
    std::uint8_t count;
    bool banStand;
    bool expected;
    std::int16_t pos;
    std::int16_t range;
};

/// Which fighter acts next: each team's fighters that may act as bits in its order, where each team's turn has got to
/// in the round, and the team whose turn it is; `expected` the team less one in its high bit and the place.
struct NextTurn {
    std::uint16_t able[2];
    std::uint8_t next[2];
    std::uint8_t team;
    std::uint8_t expected;
};

/// A living holder of a talent that raises a kind of halo.
struct HaloHolder {
    std::int8_t team;
    bool helpsOwn;
    double amount;
};
/// One kind's halos worked out again among the living holders, with the rates the fight gave each team.
struct HaloCount {
    std::uint32_t from;
    std::uint8_t count;
    std::uint8_t kind;
    /// A bit for each team whose rate the fight showed.
    std::uint8_t shown;
    double expected[2];
};

/// The buffs of the fighter whose action it is, counted down: one held buff.
struct HeldBuff {
    std::uint8_t kind;
    std::int32_t rounds;
};
struct Countdown {
    std::uint32_t from;
    std::uint8_t count;
    /// The kinds that ran out, by the fight.
    std::uint32_t expected;
};

/// The countdowns of the skills that the fighter whose action it is carries; the bits of those charged after it.
struct Charges {
    std::int32_t countdown[4];
    std::uint8_t carried;
    std::uint8_t expected;
};

/// A team's survivors of a decided lane, sent to the nearest open one.
struct Relining {
    std::uint32_t from;
    std::uint8_t count;
    std::uint8_t lanes;
    std::uint8_t open;
    std::uint8_t lane;
    std::uint8_t expectedLane;
    std::uint16_t expectedMovers;
};
/// A fighter of the team as the relining looks at it.
struct LaneMember {
    std::int8_t line;
    bool alive;
    bool stands;
};

/// Every record of the pieces of a block of fights.
struct Pieces {
    std::vector<Candidate> candidates;
    std::vector<Listing> ranks;
    std::vector<Listing> spreads;
    std::vector<ReachTest> held;
    std::vector<ReachTest> reach;
    std::vector<NextTurn> turns;
    std::vector<HaloHolder> holders;
    std::vector<HaloCount> halos;
    std::vector<HeldBuff> buffs;
    std::vector<Countdown> countdowns;
    std::vector<Charges> charges;
    std::vector<LaneMember> members;
    std::vector<Relining> relinings;
    /// Those that could not be recorded whole: a list longer than a listing names, or a countdown that a triggered
    /// skill came before.
    long leftOut = 0;
    void clear();
};

/// Records the pieces of a fight as it is played. Own searches that found nobody and skills' reach tests that found
/// nobody leave no moment of their own: they are worked out from what the action did, and recorded as things stood
/// at its end; the check says whether that was so.
class PieceRecorder : public BattleObserver {
public:
    explicit PieceRecorder(Pieces& pieces) : mPieces(pieces) {}
    void watch(const Battlefield& field) { mField = &field; }
    /// Reads the threats that searches compared from `seen`, which watches the same fight; else they are read as the
    /// moments find them.
    void readThreatsFrom(const ThreatsSeen& seen) { mThreats = &seen; }
    /// Once the fight is over.
    void finish() { settle(); }

    void roundStarted(int) override;
    void actionStarted(const Fighter&) override;
    void actionLostToStun(const Fighter&) override;
    void actionFinished(const Fighter&) override;
    void skillStarted(const Fighter&, const SkillSet&) override;
    void attackStarted(const Fighter&, const Attack&, const Fighters&) override;
    void targetReached(const Fighter&, Reach) override;
    void mainTargetsDone() override;
    void attackFinished() override;
    void injured(const Fighter&, const Injury&, int) override;
    void died(const Fighter&, const Fighter*) override;
    void summoned(const Fighter&, const EffectRow&) override;
    void buffRemoved(const Fighter&, BuffKind) override;
    void moved(const Fighter&, int, const Move&) override;
    void survivorsMoved(const Fighters&, int) override;

private:
    /// The candidates of the aimed team that a search from the seeker over `range` may reach, as records.
    /// Those recorded are also put into `named`, if given.
    std::uint8_t addCandidates(const Fighter& seeker, int team, int range, std::vector<const Fighter*>* named,
                               std::vector<Candidate>& into);
    void test(const Fighter& seeker, int range, bool banStand, bool expected, std::vector<ReachTest>& into);
    /// A forward fighter's own searches come before its skills: what they looked at is kept as the first skill starts.
    void keepHeldSearch(const Fighter& fighter);
    /// The first moment of an action after its countdowns: their outcomes are read there.
    void settle(bool countdownsDone = false);
    void gatherStaleHalos();

    Pieces& mPieces;
    const Battlefield* mField = nullptr;
    const ThreatsSeen* mThreats = nullptr;
    // The turn.
    std::uint8_t mNext[2] = {0, 0};
    int mTeamToMove = 1;
    const Fighter* mActor = nullptr;
    int mOwnFound = 0;
    int mWalks = 0;
    bool mStunned = false;
    bool mChargesOpen = false;
    bool mBuffsOpen = false;
    /// The own search's candidates as a forward fighter's first skill started, and whether they were kept.
    std::vector<Candidate> mHeldCandidates;
    bool mHeldKept = false;
    int mHeldPos = 0;
    std::unordered_map<const Fighter*, Charges> mCountdowns;
    // The attack under way.
    const Fighter* mPrimary = nullptr;
    int mAoe = 0;
    bool mBanStand = false;
    bool mSpreading = false;
    /// The fighters of the last listing's candidates, in their order.
    std::vector<const Fighter*> mListed;
    int mReachedCount = 0;
    // The halos.
    std::uint32_t mStaleKinds = 0;
    bool mHalosGathered = false;
};

/// The pieces, each timed by its own loop: the ranking of an attack's several first targets, the splashes' and
/// chains' searches, the own searches that found nobody and led to no walk, the skills' tests of reach, who acts next,
/// the halos worked out again, the buffs counted down, the skills' charges, and the survivors sent to another lane.
enum Piece { kRanks, kSpreads, kHeld, kReach, kNext, kHalos, kBuffs, kCharges, kLanes, kPieceCount };
inline constexpr std::array<const char*, kPieceCount> kPieceNames{"ranks", "spreads", "held",    "reach", "next",
                                                                  "halos", "buffs",   "charges", "lanes"};

/// What each piece's loop took, in seconds, how many records it made again, and how many came out otherwise than in
/// the fight.
struct PieceTimes {
    std::array<double, kPieceCount> seconds{};
    std::array<long, kPieceCount> made{};
    std::array<long, kPieceCount> unlike{};
};

/// The seconds that `loop` took, less what reading the clock around it takes (the least of a few empty readings just
/// before), so that a loop over few records in a block is not charged for the clock.
template <class Loop>
double timeOf(Loop loop) {
    using Clock = std::chrono::steady_clock;
    double reading = 1;
    for (int i = 0; i < 3; ++i) {
        const auto begun = Clock::now();
        reading = std::min(reading, std::chrono::duration<double>(Clock::now() - begun).count());
    }
    const auto begun = Clock::now();
    loop();
    return std::max(0.0, std::chrono::duration<double>(Clock::now() - begun).count() - reading);
}

/// Makes every piece of the block again, each in its own timed loop, and adds what it took into `times`.
void makePieces(const Pieces& pieces, const BattleConstants& constants, PieceTimes& times);
/// The place among the piece's records of the first that comes out otherwise than in the fight, or -1.
long firstUnlike(const Pieces& pieces, const BattleConstants& constants, Piece piece);

}  // namespace least
