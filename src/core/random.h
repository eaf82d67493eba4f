#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

/// The one source of randomness that decides nothing: sparks, tips, request ids. Fights have their own generator.
namespace Random {

/// Makes the sequence repeatable. Without it, every run differs.
void seed(std::uint64_t value);

/// From 0 up to, but not including, 1.
double unit();
/// From 0 up to, but not including, `count`.
int below(int count);

/// Puts a sequence into an order of which each is equally likely.
template <class Sequence>
void shuffle(Sequence& sequence) {
    for (int i = static_cast<int>(std::size(sequence)) - 1; i > 0; --i) std::swap(sequence[i], sequence[below(i + 1)]);
}

}  // namespace Random
