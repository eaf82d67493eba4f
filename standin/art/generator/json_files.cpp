/*
 * Reads the icon set and the world's tables and texts, and hands them out as maps from name to
 * text. `IconSet` parses its file once and answers from memory. `World` keeps the English texts
 * after their first use but reads the JSON tables again for each selection. A name, selection or
 * id that finds nothing ends in a `Mistake`, while JSON that cannot be parsed ends in an error
 * with the file's path.
 */
#include "art/generator/json_files.h"

#include <fnmatch.h>

#include <nlohmann/json.hpp>

#include "art/generator/files.h"
#include "art/generator/mistake.h"
#include "art/generator/words.h"

namespace art {
namespace {

using Json = nlohmann::json;

Json readJson(const fs::path& file) {
    try {
        // The last argument lets the files contain comments, which plain JSON forbids.
        return Json::parse(readFile(file), nullptr, true, true);
    } catch (const Json::exception& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

Arguments variablesOf(const std::string& key, const Json& row) {
    Arguments variables;
    const auto add = [&](const std::string& name, const std::string& text) {
        variables[name] = text;
        int number = 0;
        // Pieces count from 1: a `res` of "hero_12" also gives `res1` as "hero" and `res2` as
        // "12".
        for (const auto& piece : split(text, '_')) variables[name + std::to_string(++number)] = piece;
    };
    add("key", key);
    add("res", key);  // a hero without a picture of its own is shown by its key
    // Runs after the defaults above, so a row's own `res` replaces the key. An empty text is
    // skipped and leaves the default; booleans, nulls, lists and objects are left out.
    for (const auto& [name, value] : row.items()) {
        if (value.is_number())
            add(name, value.dump());
        else if (value.is_string() && value != "")
            add(name, value.get<std::string>());
    }
    return variables;
}

/// Each line of a text file is an id, the Chinese and the English, apart by tabs; "\\n" stands for a line break.
Arguments readEnglishTexts(const fs::path& folder) {
    Arguments texts;
    for (const auto& file : listFiles(folder, ".tsv")) {
        for (const auto& line : split(readFile(file), '\n')) {
            const auto columns = split(line, '\t');
            // Blank lines fall out here as well, since they do not have three columns.
            if (line.starts_with('#') || columns.size() != 3) continue;
            std::string english = columns[2];
            // The line break takes one character, so the search goes on right behind it.
            for (size_t at = english.find("\\n"); at != english.npos; at = english.find("\\n", at + 1)) {
                english.replace(at, 2, "\n");
            }
            // `emplace` keeps the first text when an id comes twice.
            texts.emplace(columns[0], std::move(english));
        }
    }
    return texts;
}

}  // namespace

const Arguments& IconSet::all() const {
    // If reading throws, the flag stays unset and the next call tries again. After a success the
    // map no longer changes, so references to its texts last as long as the set.
    std::call_once(mRead, [this] {
        const Json set = readJson(mFile);
        for (const auto& [name, icon] : set.at("icons").items()) mIcons[name] = icon.at("body").get<std::string>();
    });
    return mIcons;
}

const std::string& IconSet::svg(std::string_view name) const {
    const auto found = all().find(name);
    if (found == all().end()) throw Mistake("unknown icon '" + std::string(name) + "'");
    return found->second;
}

std::vector<std::string> IconSet::namesContaining(std::string_view word) const {
    std::vector<std::string> names;
    for (const auto& [name, svg] : all()) {
        // Case counts, an empty word matches each icon, and no match gives an empty list instead
        // of a `Mistake`.
        if (name.find(word) != name.npos) names.push_back(name);
    }
    return names;
}

std::vector<Arguments> World::rows(const std::string& selection) const {
    const auto parts = split(selection, '/');
    const std::string& table = parts[0];
    const std::string pattern = parts.size() > 1 ? parts[1] : "*";
    std::vector<Arguments> rows;
    for (const auto& file : listFiles(mFolder, ".json")) {
        const Json tables = readJson(file);
        // The constant `tables` must not be indexed with a key it lacks, so this check has to come
        // first.
        if (!tables.contains(table)) continue;
        for (const auto& [key, row] : tables[table].items()) {
            // The pattern has to match the whole key. A key that stands in two files gives two
            // rows.
            if (fnmatch(pattern.c_str(), key.c_str(), 0) == 0) rows.push_back(variablesOf(key, row));
        }
    }
    // A mistyped table or pattern stops here instead of quietly yielding no pictures.
    if (rows.empty()) throw Mistake("the world has no rows of '" + selection + "'");
    return rows;
}

const std::string& World::englishText(std::string_view id) const {
    if (!mEnglishTexts) mEnglishTexts = readEnglishTexts(mFolder);
    const auto found = mEnglishTexts->find(id);
    if (found == mEnglishTexts->end()) throw Mistake("the world has no text " + std::string(id));
    return found->second;
}

}  // namespace art
