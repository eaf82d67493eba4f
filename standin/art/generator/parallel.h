#pragma once

#include <cstddef>
#include <functional>

namespace art {

/// Calls `work` with 0 to `count` - 1 on all cores, and rethrows the first failure.
void inParallel(size_t count, const std::function<void(size_t)>& work);

}  // namespace art
