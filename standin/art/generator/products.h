#pragma once

#include "art/generator/files.h"
#include "art/generator/formats.h"

namespace art {

/// Files that are made together, and made again only when their fingerprint changes.
struct Product {
    fs::path folder;  ///< below the asset root
    uint64_t fingerprint;
    std::function<Files()> make;
};

/// Decides which files the entries become. The products refer to both arguments.
std::vector<Product> planProducts(const std::vector<Entry>& entries, const IconSet& icons);

}  // namespace art
