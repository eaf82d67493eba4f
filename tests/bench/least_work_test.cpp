#include <gmock/gmock.h>

#include "battle_least_pieces.h"
#include "fight_training/arena_fights.h"

// The least work of an action is made again from what fights record: each piece has to come out as the fights did
// it, or the floor that the benchmark gives is not the fights' work.

namespace {

struct Recorded {
    least::Pieces pieces;
    BattleConstants constants;
};

Recorded record(int size, int fights) {
    const ArenaFights arena;
    Recorded recorded{.pieces = {}, .constants = arena.make(1, size)->field().constants()};
    for (int seed = 1; seed <= fights; ++seed) {
        least::PieceRecorder recorder(recorded.pieces);
        const auto battle = arena.make(seed, size, &recorder);
        recorder.watch(battle->field());
        battle->start(seed, 1);
        battle->run();
        recorder.finish();
    }
    return recorded;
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
