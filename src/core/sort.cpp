#include "core/sort.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "core/strings.h"

namespace {

/// A field, converted once for all its comparisons.
struct Cell {
    double number = 0;
    std::u16string text;
};

Cell cellOf(const Value& field, SortAs as) {
    if (as == SortAs::number) return {.number = field.number()};
    return {.text = toUtf16(as == SortAs::text ? field.text() : toLower(field.text()))};
}

int compare(const Cell& a, const Cell& b, SortOrder order) {
    if (std::isnan(a.number) || std::isnan(b.number)) return std::isnan(a.number) - std::isnan(b.number);
    const int ascending = a.number < b.number ? -1 : a.number > b.number ? 1 : a.text.compare(b.text);
    return order == SortOrder::ascending ? ascending : -ascending;
}

}  // namespace

void sortOn(std::vector<Value>& records, const std::vector<SortKey>& keys) {
    // The cells of all records in one table, a record's in a row, and an order of positions sorted over it: nothing
    // is allocated for a record but the texts it is sorted by.
    const std::size_t width = keys.size();
    std::vector<Cell> cells;
    cells.reserve(records.size() * width);
    for (const Value& record : records) {
        for (const SortKey& key : keys) cells.push_back(cellOf(record[key.field], key.as));
    }
    std::vector<std::uint32_t> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, [&](std::uint32_t a, std::uint32_t b) {
        for (std::size_t i = 0; i < width; ++i) {
            if (const int result = compare(cells[a * width + i], cells[b * width + i], keys[i].order))
                return result < 0;
        }
        return false;
    });
    std::vector<Value> sorted;
    sorted.reserve(records.size());
    for (const std::uint32_t position : order) sorted.push_back(std::move(records[position]));
    records = std::move(sorted);
}
