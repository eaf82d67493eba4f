#pragma once

#include "art/generator/files.h"
#include "art/generator/products.h"

namespace art {

/// Makes the assets below `output` exactly those of the products, and answers how many had to be made.
/// Finished products are kept in `cache`, which any number of builds may share, also at the same time.
size_t install(const std::vector<Product>& products, const fs::path& cache, const fs::path& output);

}  // namespace art
