#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "battle/sim/fighter.h"

/// Some of a list of fighters that a search or a look at the front goes through, with the width that its loops run
/// at: at least as many places as there are fighters, and the list that they lie in holds fighters up to that many
/// places from the first, which count for nothing past the end. The field keeps one width for its lanes' files and
/// one for its teams, which change only when someone joins or changes lanes, so that a loop's trips and jumps stay the
/// same from one search to the next whichever lane or team it goes through and however many of them are still
/// standing.
struct Candidates {
    FighterSpan fighters;
    std::size_t width;

    /// At their own number, for a list that holds nobody past them.
    static Candidates of(FighterSpan fighters) { return {fighters, fighters.size()}; }
};

/// The widths that loops are made for: a number of fighters rounded up to 1, 2, 3, 4, 6 or 8, so that six a side go
/// through six places. More than `kMostAtWidth` are gone through at their own number.
constexpr std::size_t kMostAtWidth = 8;
constexpr std::size_t widthFor(std::size_t count) {
    if (count > kMostAtWidth) return count;
    return count <= 4 ? std::max<std::size_t>(count, 1) : count <= 6 ? 6 : 8;
}

/// Whether `atWidth` makes loops for the width.
constexpr bool isMadeWidth(std::size_t width) {
    return width <= kMostAtWidth && width == widthFor(width);
}

/// The fighter at a place of `width` (see `Candidates`), and whether it counts: not past the end. Not for an empty
/// list.
struct AtPlace {
    Fighter* fighter;
    bool counts;
};
inline AtPlace atPlace(FighterSpan fighters, std::size_t place) {
    std::size_t size = fighters.size();
#ifdef __GNUC__
    // Hidden from the optimiser, which would otherwise tell the places past the end from the others by a jump on the
    // number of fighters, the very jump that the width is there to take away.
    asm("" : "+r"(size));
#endif
    return {fighters.data()[place], place < size};
}

/// `taken ? a : b` for a whole number, worked out rather than chosen by a jump.
template <class Number>
Number pickedBy(bool taken, Number a, Number b) {
    const Number all = -static_cast<Number>(taken);
    return (a & all) | (b & ~all);
}

/// Calls `made` with the width as a constant, for the widths that `isMadeWidth` takes; gives
/// `otherwise()` for any other. Within a fight the width seldom changes, so the choice is always foreseen.
template <class Made, class Otherwise>
decltype(auto) atWidth(std::size_t width, Made made, Otherwise otherwise) {
    switch (width) {
        case 1: return made.template operator()<1>();
        case 2: return made.template operator()<2>();
        case 3: return made.template operator()<3>();
        case 4: return made.template operator()<4>();
        case 6: return made.template operator()<6>();
        case 8: return made.template operator()<8>();
        default: return otherwise();
    }
}
