/*
 * Draws numbers from one shared engine, seeded from the random device until `seed` restarts it.
 */
#include "core/random.h"

#include <random>

namespace {

std::mt19937_64& engine() {
    static std::mt19937_64 instance{std::random_device{}()};
    return instance;
}

}  // namespace

void Random::seed(std::uint64_t value) {
    engine().seed(value);
}

double Random::unit() {
    // The 53 bits kept fit a double exactly, so the result never rounds up to 1.
    return static_cast<double>(engine()() >> 11) * 0x1p-53;
}

int Random::below(int count) {
    return static_cast<int>(unit() * count);
}
