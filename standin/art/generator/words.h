#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace art {

std::vector<std::string> split(std::string_view text, char separator);
/// Whether `word` is one of the blank-separated `words`.
bool isAmong(std::string_view word, std::string_view words);
/// The number that the whole text spells; a `Mistake` when it spells none.
double toNumber(std::string_view text);

}  // namespace art
