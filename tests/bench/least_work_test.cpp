#include <gmock/gmock.h>

#include <numeric>
#include <vector>

#include "battle_least_course.h"
#include "battle_least_pieces.h"
#include "fight_training/arena_fights.h"

// The least work of an action is made again from what fights record: each piece has to come out as the fights did
// it, or the floor that the benchmark gives is not the fights' work.

namespace {

struct Recorded {
    least::Pieces pieces;
    BattleConstants constants;
};

Recorded record(int size, const std::vector<int>& seeds) {
    const ArenaFights arena;
    Recorded recorded{.pieces = {}, .constants = arena.make(1, size)->field().constants()};
    for (const int seed : seeds) least::recordPieces(arena, seed, size, recorded.pieces);
    return recorded;
}

Recorded record(int size, int fights) {
    std::vector<int> seeds(static_cast<std::size_t>(fights));
    std::iota(seeds.begin(), seeds.end(), 1);
    return record(size, seeds);
}

TEST(LeastWork, EveryPieceComesOutAsTheFightsDidIt) {
    for (const int size : {1, 3, 6}) {
        const Recorded recorded = record(size, 24);
        least::PieceTimes times;
        least::makePieces(recorded.pieces, recorded.constants, times);
        for (int piece = 0; piece < least::kPieceCount; ++piece) {
            EXPECT_EQ(times.unlike[piece], 0) << least::kPieceNames[piece] << " at " << size << " a side";
            // One lane has no other to send survivors to.
            if (size > 1 || piece != least::kLanes) {
                EXPECT_GT(times.made[piece], 0) << least::kPieceNames[piece] << " at " << size << " a side";
            }
        }
    }
}

// In these fights an attack that strikes its first few ranked them by the strongest after a holder of a halo of attack
// fell: by the threats of the halos they were last shown, which the attack replaced only after its search.
TEST(LeastWork, ARankingByTheStrongestComparesTheHalosThatItsCandidatesSawBeforeTheAttack) {
    for (const auto& [size, seeds] : {std::pair{3, std::vector{2308, 13605}}, {5, {253}}, {6, {1490}}}) {
        const Recorded recorded = record(size, seeds);
        least::PieceTimes times;
        least::makePieces(recorded.pieces, recorded.constants, times);
        EXPECT_GT(times.made[least::kRanks], 0) << size << " a side";
        EXPECT_EQ(times.unlike[least::kRanks], 0) << size << " a side";
    }
}

TEST(LeastWork, ARecordThatTheFightDidOtherwiseIsCounted) {
    Recorded recorded = record(6, 24);
    least::Pieces& pieces = recorded.pieces;
    pieces.ranks.front().expected ^= 1;
    pieces.spreads.front().expected ^= 1;
    pieces.held.front().expected = !pieces.held.front().expected;
    pieces.reach.front().expected = !pieces.reach.front().expected;
    pieces.turns.front().expected ^= 1;
    least::HaloCount& halos = *std::ranges::find_if(pieces.halos, [](const auto& count) { return count.shown != 0; });
    halos.expected[0] += 1;
    halos.expected[1] += 1;
    pieces.countdowns.front().expected ^= 1;
    pieces.charges.front().expected ^= 1;
    pieces.relinings.front().expectedMovers ^= 1;
    least::PieceTimes times;
    least::makePieces(pieces, recorded.constants, times);
    for (int piece = 0; piece < least::kPieceCount; ++piece) {
        EXPECT_GE(times.unlike[piece], 1) << least::kPieceNames[piece];
    }
}

}  // namespace
