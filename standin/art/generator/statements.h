#pragma once

#include "art/generator/entry.h"
#include "art/generator/files.h"

// The catalogue's syntax: words, lines, families and variables. What the words mean is catalogue.h's business.
namespace art {

/// The words of one layer. Quotes are already removed.
struct Clause {
    std::vector<std::string> words;
    std::string place;
};

/// An unindented line with the indented ones below it. A new clause begins after each "|", and at each line
/// that is indented by less than four.
using Statement = std::vector<Clause>;

std::vector<Statement> readStatements(const fs::path& file);

/// One statement for each member of a family. All its "{a,b,c}" and "{0001..0012}" advance together.
std::vector<Statement> expandFamily(const Statement& statement);

/// Replaces "$name" and "${name}". An unknown name is a `Mistake`, unless `keepUnknown` is set.
std::string substitute(std::string_view word, const Arguments& variables, bool keepUnknown = false);

/// The "key=value" words from position `first` on. A word without a key is filed under `mainKey`.
Arguments parseArguments(const std::vector<std::string>& words, size_t first, const std::string& mainKey);

}  // namespace art
