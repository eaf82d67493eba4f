#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/value.h"

enum class SortAs { number, text, textIgnoringCase };
enum class SortOrder { ascending, descending };

/// One criterion of `sortOn`: a record's field, and how to compare it.
struct SortKey {
    std::string field;
    SortAs as = SortAs::number;
    SortOrder order = SortOrder::ascending;
};

/// Sorts records by the first key, then by the next among equals; records that are equal in all keep their order.
/// Under a numeric key, whatever is no number comes last in either direction.
void sortOn(std::vector<Value>& records, const std::vector<SortKey>& keys);

namespace Tools {

/// Inserts each element before the first placed one for which `compare(element, placed)` is below 0.
/// The battle's comparisons are not consistent orders, so no other sorting procedure gives the same result.
template <class T, class Comparison>
std::vector<T> sortVector(const std::vector<T>& sequence, Comparison&& compare) {
    std::vector<T> sorted;
    sorted.reserve(sequence.size());
    for (const T& element : sequence) {
        auto place = sorted.begin();
        while (place != sorted.end() && !(compare(element, *place) < 0)) ++place;
        sorted.insert(place, element);
    }
    return sorted;
}

}  // namespace Tools
