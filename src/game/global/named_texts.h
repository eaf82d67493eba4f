#pragma once

#include <span>

namespace GlobalLanguageStr {

/// The numbers of the server's texts that the client's code names, gathered from it as it is built. A message table
/// that lacks one would leave that text's label without words.
std::span<const int> namedTexts();

}  // namespace GlobalLanguageStr
