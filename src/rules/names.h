#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Checks on what players type.
namespace Rules {

/// Each fault's value is the id of the message that explains it.
enum class NameFault { none = 0, empty = 90011, character = 90122, length = 10012, blank = 90123 };

/// Refuses characters that cannot be seen or that reorder or break the text around them, whatever `allowBlanks` says.
NameFault checkName(std::string_view name, bool allowBlanks);
/// True for a text with a control character, an invisible one (zero-width, soft hyphen, joiners, tags) or a mark that
/// changes the direction of writing. A name with one could pass for another, or spoil the lines it is shown in.
bool hasHiddenCharacters(std::string_view text);
/// The width that limits names and bugle lines: 1 for a character from U+0020 to U+007E, 2 for every other.
int widthUnits(std::string_view text);
/// True for a text that is empty or all white space.
bool isBlank(std::string_view text);

/// Masks banned words with asterisks. A word is a regular expression; one that is not valid is taken literally.
class WordFilter {
public:
    WordFilter() = default;
    /// The words are separated by "/", and are applied in their order.
    explicit WordFilter(std::string_view words);

    std::string apply(std::string text) const;

private:
    std::vector<std::string> mWords;
};

/// A player's name from outside, as far as the widest that a player may choose and then "…": what a server sends
/// past that is never read, however long it is.
std::string shownName(std::string_view name);

}  // namespace Rules
