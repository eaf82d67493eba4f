#include "core/sort.h"

#include <algorithm>
#include <cmath>

#include "core/strings.h"

namespace {

/// A field, converted once for all its comparisons.
struct Cell {
    double number = 0;
    std::u16string text;
};

struct Row {
    Value record;
    std::vector<Cell> cells;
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
    std::vector<Row> rows;
    rows.reserve(records.size());
    for (Value& record : records) {
        Row& row = rows.emplace_back(Row{std::move(record)});
        for (const SortKey& key : keys) row.cells.push_back(cellOf(row.record[key.field], key.as));
    }
    std::ranges::stable_sort(rows, [&keys](const Row& a, const Row& b) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (const int result = compare(a.cells[i], b.cells[i], keys[i].order)) return result < 0;
        }
        return false;
    });
    std::ranges::transform(rows, records.begin(), &Row::record);
}
