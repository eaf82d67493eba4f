#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

/// Editions by number, as the tables of this folder list them: 7 is "ed07".
using Editions = std::vector<int>;

/// The editions from `first` to `last`, and `others`.
Editions editionRange(int first, int last, Editions others = {});

/// 0 for "local" and for whatever else is no edition code.
int editionNumber(std::string_view code);
int currentEdition();

bool isAmong(int edition, const Editions& editions);
bool currentIsAmong(const Editions& editions);

/// The row whose `editions` hold the current one, or null.
template <class Row, std::size_t count>
const Row* rowOfEdition(const Row (&rows)[count]) {
    for (const Row& row : rows) {
        if (currentIsAmong(row.editions)) return &row;
    }
    return nullptr;
}
