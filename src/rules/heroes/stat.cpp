/*
 * Translates between statistics and their table keys by position in one array, whose order must
 * therefore match `Stat`; an unknown key gives nothing.
 */
#include "rules/heroes/stat.h"

#include <algorithm>

namespace {
constexpr std::array<std::string_view, 8> kKeys{"hp", "ap", "de_ph", "de_ma", "hit", "flee", "crit", "tough"};
}

std::string_view statKey(Stat stat) {
    return kKeys[static_cast<std::size_t>(stat)];
}

std::optional<Stat> statOfKey(std::string_view key) {
    const auto found = std::ranges::find(kKeys, key);
    if (found == kKeys.end()) return std::nullopt;
    return static_cast<Stat>(found - kKeys.begin());
}
