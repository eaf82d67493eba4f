#pragma once

#include "art/generator/entry.h"
#include "art/generator/files.h"

namespace art {

/// Every entry of `source`/catalogue, made with the recipes of `source`/recipes and the tables below `world`.
/// Throws an error that names file and line for anything wrong, a name used twice included.
std::vector<Entry> readCatalogue(const fs::path& source, const fs::path& world);

}  // namespace art
