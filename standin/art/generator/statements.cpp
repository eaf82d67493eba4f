/*
 * Turns the text of a catalogue file into statements and prepares their words for use.
 * readStatements groups the lines, and readClauses cuts them into clauses that remember their file
 * and line. expandFamily then makes one statement per list member, while substitute and
 * parseArguments fill in variables and file the words by key. The last two throw a bare Mistake,
 * so their caller has to add the place.
 */
#include "art/generator/statements.h"

#include <fmt/core.h>

#include <utility>

#include "art/generator/files.h"
#include "art/generator/mistake.h"
#include "art/generator/words.h"

namespace art {
namespace {

constexpr std::string_view kContinuation = "    ";
constexpr std::string_view kNameLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

void readClauses(std::string_view line, const std::string& place, Statement& statement) {
    // Four blanks continue the last clause; a smaller indent opens a new one. The first line of a
    // statement has nothing to continue, so it opens a clause whatever its indent.
    if (statement.empty() || !line.starts_with(kContinuation)) statement.push_back({{}, place});
    bool quoted = false;
    bool inWord = false;
    for (const char letter : line) {
        // A '#' starts a comment only between words, so that F#3 stays whole.
        if (!quoted && letter == '#' && !inWord) break;
        if (!quoted && (letter == ' ' || letter == '|')) {
            inWord = false;
            if (letter == '|') statement.push_back({{}, place});
            continue;
        }
        // The word is opened before the quote is looked at, so "" yields an empty word, and a="b
        // c" becomes one word with a blank in it.
        if (!std::exchange(inWord, true)) statement.back().words.emplace_back();
        if (letter == '"')
            quoted = !quoted;
        else
            statement.back().words.back() += letter;
    }
    if (quoted) throw Mistake("a quotation is not closed");
    std::erase_if(statement, [](const Clause& clause) { return clause.words.empty(); });
}

/// Items are separated by commas, or by semicolons when there are any, so that they can be gradients.
std::vector<std::string> listItems(std::string_view list) {
    std::vector<std::string> items;
    for (const auto& item : split(list, list.find(';') == list.npos ? ',' : ';')) {
        const size_t dots = item.find("..");
        // In 0001..0012 the dots stand at position 4, which is also the width the numbers are
        // padded to. 8..10 has width 1 and gives 8, 9, 10.
        if (dots == item.npos || dots == 0 || item.find_first_not_of("0123456789.") != item.npos) {
            items.push_back(item);
            continue;
        }
        const auto last = static_cast<int>(toNumber(item.substr(dots + 2)));
        for (auto number = static_cast<int>(toNumber(item.substr(0, dots))); number <= last; ++number) {
            items.push_back(fmt::format("{:0{}}", number, dots));
        }
    }
    if (items.empty()) throw Mistake("a range runs backwards");
    return items;
}

/// The word with each list replaced by its item number `member`. `members` is 0 until the first list is met.
std::string pickMember(std::string word, size_t member, size_t& members) {
    for (size_t open = word.find('{'); open != word.npos; open = word.find('{', open)) {
        const size_t close = word.find('}', open);
        if (close == word.npos) throw Mistake("a '{' is not closed");
        // This brace belongs to a variable, which is substitute's task, so the search goes on
        // behind it.
        if (open > 0 && word[open - 1] == '$') {
            open = close;
            continue;
        }
        const auto items = listItems(std::string_view(word).substr(open + 1, close - open - 1));
        // The caller keeps members from word to word, so every list must be as long as the first
        // one met. This also keeps items[member] in range.
        if (members != 0 && items.size() != members) {
            throw Mistake(fmt::format("a list of {} in a family of {}", items.size(), members));
        }
        members = items.size();
        word.replace(open, close - open + 1, items[member]);
    }
    return word;
}

}  // namespace

std::vector<Statement> readStatements(const fs::path& file) {
    std::vector<Statement> statements;
    int number = 0;
    for (const auto& line : split(readFile(file), '\n')) {
        const auto place = fmt::format("{}:{}", file.filename().string(), ++number);
        if (line.empty() || line.starts_with('#')) continue;
        if (!line.starts_with(' ') || statements.empty()) statements.emplace_back();
        reportAt(place, [&] { readClauses(line, place, statements.back()); });
    }
    // This waits until the end, because a statement whose first line holds no words can still get
    // clauses from the indented lines below it.
    std::erase_if(statements, [](const Statement& statement) { return statement.empty(); });
    return statements;
}

std::vector<Statement> expandFamily(const Statement& statement) {
    std::vector<Statement> family;
    size_t members = 0;
    // The first pass finds the size: {a,b,c} sets members to 3, and two more passes follow.
    // Without a list it stays 0, and the family is one copy.
    do {
        Statement member = statement;
        for (Clause& clause : member) {
            for (auto& word : clause.words) {
                word = reportAt(clause.place, [&] { return pickMember(word, family.size(), members); });
            }
        }
        family.push_back(std::move(member));
    } while (family.size() < members);
    return family;
}

std::string substitute(std::string_view word, const Arguments& variables, bool keepUnknown) {
    std::string result;
    // Inserted values are not searched again, so a '$' in a value stays. For icon${n}x with n=3,
    // start is 6, end 7 and after 8, which gives icon3x.
    for (size_t dollar = word.find('$'); dollar != word.npos; dollar = word.find('$')) {
        const bool braced = word.substr(dollar + 1).starts_with('{');
        const size_t start = dollar + (braced ? 2 : 1);
        const size_t end =
            std::min(braced ? word.find('}', start) : word.find_first_not_of(kNameLetters, start), word.size());
        const auto name = word.substr(start, end - start);
        const size_t after = std::min(end + (braced ? 1 : 0), word.size());
        const auto found = variables.find(name);
        if (found == variables.end() && !keepUnknown) throw Mistake(fmt::format("unknown variable ${}", name));
        result += word.substr(0, dollar);
        result += found == variables.end() ? word.substr(dollar, after - dollar) : found->second;
        word.remove_prefix(after);
    }
    return result += word;
}

Arguments parseArguments(const std::vector<std::string>& words, size_t first, const std::string& mainKey) {
    Arguments arguments;
    for (size_t index = first; index < words.size(); ++index) {
        const std::string& word = words[index];
        const size_t sign = word.find_first_not_of(kNameLetters);
        // The first character that is no letter or digit must be the '=', so a=b=c gives a the
        // value b=c. A repeated key overwrites the earlier value.
        const bool hasKey = sign != word.npos && sign > 0 && word[sign] == '=';
        if (!hasKey && (index != first || mainKey.empty())) throw Mistake("'" + word + "' needs a key before it");
        arguments[hasKey ? word.substr(0, sign) : mainKey] = hasKey ? word.substr(sign + 1) : word;
    }
    return arguments;
}

}  // namespace art
