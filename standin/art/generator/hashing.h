#pragma once

#include <cstdint>
#include <string_view>

namespace art {

/// FNV-1a, continued from `seed`.
uint64_t hashOf(std::string_view text, uint64_t seed = 0xcbf29ce484222325);
/// A number from 0 to below 1 that depends on nothing but the arguments.
double randomOf(uint64_t seed, uint64_t index);

}  // namespace art
