#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

/// What a search tests of each fighter of one team, side by side by its place in the team: hit points, lane, position
/// and whether it is a building, a column each. While a fighter stands in a field these are its own fields, read and
/// written here through its accessors, so nothing else holds them and nothing can go stale. Each column is padded
/// with fallen nobodies to a multiple of four places, so that a search compares four at a time.
class TeamRows {
public:
    static constexpr std::size_t kBlock = 4;
    /// As many places as a search of the rows may mark, one bit each.
    static constexpr std::size_t kMostMarked = 32;
    /// A team of up to this many is gone through place by place: comparing four at a time pays only beyond.
    static constexpr std::size_t kFewPlaces = 2;

    /// Room for a team of six and its summons, so that making the teams moves no column.
    TeamRows() { reserve(8); }
    TeamRows(const TeamRows&) = delete;
    TeamRows& operator=(const TeamRows&) = delete;

    std::size_t size() const { return mCount; }
    /// The places that a search goes through: the team's, padded to a whole block.
    std::size_t blocks() const { return (mCount + kBlock - 1) / kBlock; }

    int* hp(std::size_t place) { return &mCells[place]; }
    int* line(std::size_t place) { return &mCells[mRoom + place]; }
    int* pos(std::size_t place) { return &mCells[2 * mRoom + place]; }
    int* stand(std::size_t place) { return &mCells[3 * mRoom + place]; }
    const int* hpColumn() const { return mCells.data(); }
    const int* lineColumn() const { return mCells.data() + mRoom; }
    const int* posColumn() const { return mCells.data() + 2 * mRoom; }
    /// All ones for a building, else 0.
    const int* standColumn() const { return mCells.data() + 3 * mRoom; }

    /// Opens a place before `place`, holding these. Gives whether the columns moved, so that every fighter of the team
    /// must be seated again; else only those from `place` on.
    bool insert(std::size_t place, int hp, int line, int pos) {
        const bool moved = mCount + 1 > mRoom;
        if (moved) reserve(std::max(2 * mRoom, mCount + 1));
        for (std::size_t column = 0; column < kColumns; ++column) {
            int* first = mCells.data() + column * mRoom;
            std::copy_backward(first + place, first + mCount, first + mCount + 1);
        }
        ++mCount;
        *this->hp(place) = hp;
        *this->line(place) = line;
        *this->pos(place) = pos;
        return moved;
    }

    /// The lowest position among the living of a lane, or `none`.
    int leastPosIn(int lane, int none) const { return frontIn<false>(lane, none); }
    /// The greatest position among the living of a lane, or `none`.
    int greatestPosIn(int lane, int none) const { return frontIn<true>(lane, none); }
    /// Whether anyone of the lane stands.
    bool anyAliveIn(int lane) const {
        for (std::size_t at = 0; at < mCount; at += kBlock) {
            if (aliveInLane(at, lane) != 0) return true;
        }
        return false;
    }

private:
    static constexpr std::size_t kColumns = 4;

    void reserve(std::size_t room) {
        room = (room + kBlock - 1) / kBlock * kBlock;
        std::vector<int> cells(kColumns * room, 0);
        for (std::size_t column = 0; column < kColumns; ++column) {
            std::copy_n(mCells.data() + column * mRoom, mCount, cells.data() + column * room);
        }
        mCells = std::move(cells);
        mRoom = room;
    }

    /// A bit for each of the four places from `at` whose fighter stands in the lane.
    unsigned aliveInLane(std::size_t at, int lane) const {
#ifdef __SSE2__
        const __m128i hp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hpColumn() + at));
        const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lineColumn() + at));
        const __m128i in =
            _mm_and_si128(_mm_cmpgt_epi32(hp, _mm_setzero_si128()), _mm_cmpeq_epi32(lanes, _mm_set1_epi32(lane)));
        return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(in)));
#else
        unsigned marks = 0;
        for (std::size_t i = 0; i < kBlock; ++i) {
            marks |= static_cast<unsigned>(hpColumn()[at + i] > 0 && lineColumn()[at + i] == lane) << i;
        }
        return marks;
#endif
    }

    template <bool greatest>
    int frontIn(int lane, int none) const {
#ifdef __SSE2__
        if (mCount <= kFewPlaces) return frontByPlace<greatest>(lane, none);
        const __m128i wanted = _mm_set1_epi32(lane);
        __m128i front = _mm_set1_epi32(none);
        for (std::size_t at = 0; at < mCount; at += kBlock) {
            const __m128i hp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hpColumn() + at));
            const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lineColumn() + at));
            const __m128i pos = _mm_loadu_si128(reinterpret_cast<const __m128i*>(posColumn() + at));
            const __m128i in = _mm_and_si128(_mm_cmpgt_epi32(hp, _mm_setzero_si128()), _mm_cmpeq_epi32(lanes, wanted));
            const __m128i beyond = greatest ? _mm_cmpgt_epi32(pos, front) : _mm_cmpgt_epi32(front, pos);
            const __m128i take = _mm_and_si128(in, beyond);
            front = _mm_or_si128(_mm_and_si128(take, pos), _mm_andnot_si128(take, front));
        }
        // The four fronts folded into one, each step keeping the further of a pair.
        const auto fold = [](__m128i a, __m128i b) {
            const __m128i takeB = greatest ? _mm_cmpgt_epi32(b, a) : _mm_cmpgt_epi32(a, b);
            return _mm_or_si128(_mm_and_si128(takeB, b), _mm_andnot_si128(takeB, a));
        };
        front = fold(front, _mm_shuffle_epi32(front, _MM_SHUFFLE(1, 0, 3, 2)));
        front = fold(front, _mm_shuffle_epi32(front, _MM_SHUFFLE(2, 3, 0, 1)));
        return _mm_cvtsi128_si32(front);
#else
        return frontByPlace<greatest>(lane, none);
#endif
    }

    template <bool greatest>
    int frontByPlace(int lane, int none) const {
        int front = none;
        for (std::size_t i = 0; i < mCount; ++i) {
            const int pos = posColumn()[i];
            const bool beyond = greatest ? pos > front : pos < front;
            front = (hpColumn()[i] > 0) & (lineColumn()[i] == lane) & beyond ? pos : front;
        }
        return front;
    }

    /// Hit points, lanes, positions and buildings, `mRoom` places each.
    std::vector<int> mCells;
    std::size_t mRoom = 0;
    std::size_t mCount = 0;
};
