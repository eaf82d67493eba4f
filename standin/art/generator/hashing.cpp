/*
 * Hashes text and mixes a seed with an index into a repeatable fraction; neither function keeps
 * state.
 */
#include "art/generator/hashing.h"

namespace art {

uint64_t hashOf(std::string_view text, uint64_t seed) {
    for (const unsigned char byte : text) seed = (seed ^ byte) * 0x100000001b3;
    return seed;
}

double randomOf(uint64_t seed, uint64_t index) {
    // The added 1 keeps seed 0 with index 0 from staying zero through all the mixing.
    uint64_t bits = seed + (index + 1) * 0x9e3779b97f4a7c15;  // SplitMix64
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    // The shift leaves 53 bits, as many as a double holds exactly, so the result ends at 1 -
    // 2^-53.
    return static_cast<double>((bits ^ (bits >> 31)) >> 11) * 0x1p-53;
}

}  // namespace art
