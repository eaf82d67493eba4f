#pragma once

#include <cstdint>

/// One seeded stream of a fight. The server draws the same numbers, so every wrap of its arithmetic matters.
class BattleRandom {
public:
    explicit BattleRandom(std::int32_t seed = 82684) : mState(seed) {}

    /// A draw below the modulus. The first one after seeding can be negative.
    int getRandom(int modulus = 100) {
        const auto shifted = static_cast<std::int32_t>((static_cast<std::uint32_t>(mState) + kBeforeShift) << 3);
        mState = static_cast<std::int32_t>((shifted + kAfterShift) % kPeriod);
        ++mDraws;
        return mState % modulus;
    }

    /// One draw: whether something with this chance in percent happens.
    bool happens(double percent) { return getRandom() < percent; }

    std::int32_t state() const { return mState; }
    int draws() const { return mDraws; }

private:
    static constexpr std::uint32_t kBeforeShift = 9991;
    static constexpr std::int64_t kAfterShift = 6700417;
    static constexpr std::int64_t kPeriod = 239641;

    std::int32_t mState;
    int mDraws = 0;
};
