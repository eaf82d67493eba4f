#pragma once

#include <cstddef>

/// Asks for the first cache lines of an object that a loop will reach a few steps on, so that the loop does not wait
/// for them when it gets there. A loop over objects whose addresses it holds in a list, such as disposing or
/// destroying many at once, jumps between the pool's series of each size, which the processor cannot foresee. Asking
/// for memory that is no longer in use is harmless: nothing is read or written.
inline void prefetchObject(const void* object, int lines) {
#if defined(__GNUC__) || defined(__clang__)
    constexpr std::ptrdiff_t kCacheLine = 64;
    const auto* bytes = static_cast<const char*>(object);
    for (int line = 0; line < lines; ++line) __builtin_prefetch(bytes + line * kCacheLine, 1);
#else
    (void)object;
    (void)lines;
#endif
}
