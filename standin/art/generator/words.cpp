/*
 * Cuts text into pieces, looks words up among such pieces, and parses numbers strictly.
 */
#include "art/generator/words.h"

#include <algorithm>
#include <charconv>

#include "art/generator/mistake.h"

namespace art {

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // The `<=` lets a trailing separator yield a last empty piece: "a," gives "a" and "", and an
    // empty text gives one empty piece.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(separator, start), text.size());
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

bool isAmong(std::string_view word, std::string_view words) {
    const auto all = split(words, ' ');
    return std::ranges::find(all, word) != all.end();
}

double toNumber(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // Leftovers count as failure: "12x" parses as 12 but leaves `end` before the "x".
    if (error != std::errc{} || end != text.end()) throw Mistake("'" + std::string(text) + "' is not a number");
    return number;
}

}  // namespace art
