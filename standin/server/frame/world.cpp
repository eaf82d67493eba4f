/*
 * Builds a world in memory from a folder of JSON tables and tab-separated texts, and later reads
 * its pages from the same folder. Loading runs in a fixed order: tables, texts, the hooks for
 * dated tables, the conversion to traditional characters, then the clients' share and its version,
 * each step working on what the one before left. Values are handles to shared data, so a table in
 * the clients' share is the very one in the full set. Conflicts between files do not stop the
 * loading; they are collected as lines, which `problems` puts before what the checks find.
 */
#include "server/frame/world.h"

#include <SimpleConverter.hpp>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/amf.h"
#include "core/clock.h"
#include "core/files.h"
#include "core/json.h"
#include "core/strings.h"
#include "server/frame/registry.h"
#include "server/frame/secrets.h"

namespace standin {
namespace {

constexpr const char* kTextTable = "return_msg_config";
/// The words that English texts have given up, each with the name that the game uses in its place.
constexpr const char* kRetiredWords = "_retired_words";

std::string readFile(const std::string& path) {
    auto content = Files::read(path);
    if (!content) throw std::runtime_error("cannot read " + path);
    return std::move(*content);
}

// Copies at every level, because the clients' tables share their data with the full set and
// converting in place would change both. Keys stay unconverted, since lookups go by them.
Value traditionalCopy(const Value& value) {
    if (value.isText()) return toTraditional(value.text());
    if (!value.identity()) return value;
    const Value copy = value.shallowCopy();
    for (const auto& [key, member] : value.members()) copy.set(key, traditionalCopy(member));
    return copy;
}

Value valueAt(Value value, std::string_view path) {
    for (const std::string& key : split(path, "/")) value = value[key];
    return value;
}

/// Whether a lower-case text holds a word as a whole: "wash" is in "wash it", not in "washes" or "swash".
bool holdsWord(std::string_view text, std::string_view word) {
    // A position past the end counts as no letter, so a word that ends the text is found. Digits
    // are no letters either: "wash2" holds "wash".
    const auto isLetter = [&](std::size_t at) {
        return at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]));
    };
    // A hit inside a longer word does not end the search: in "swash wash" the one at 1 fails for
    // the "s" before it, and the one at 6 counts.
    for (auto at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        if ((at == 0 || !isLetter(at - 1)) && !isLetter(at + word.size())) return true;
    }
    return false;
}

void findRetiredWords(WorldCheck& check, const Value& retired, const Value& value, const std::string& path) {
    if (value.isText()) {
        // Only the text is lowered here, so the retired words must themselves be written in lower
        // case.
        const std::string text = toLower(value.text());
        for (const auto& [word, name] : retired.members()) {
            if (holdsWord(text, word)) check.report(path, concat("says \"", word, "\" for \"", name.text(), "\""));
        }
    } else if (value.isArray()) {
        for (int i = 0; i < value.size(); ++i) findRetiredWords(check, retired, value[i], concat(path, "/", i));
    } else if (value.isObject()) {
        for (const auto& [key, member] : value.members()) {
            findRetiredWords(check, retired, member, concat(path, "/", key));
        }
    }
}

// Neither a dot nor a slash passes, which keeps a requested name inside the pages folder. The
// empty name fails too, and `page` relies on that for paths it does not know.
bool isPageName(std::string_view name) {
    return !name.empty() && std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

// Rounding down also holds before 1970, where cutting off the fraction would give the next day's
// start: -1 becomes -86400000, not 0.
double startOfDay(double epochMs) {
    return std::floor(epochMs / Clock::kDayMs) * Clock::kDayMs;
}

std::string toTraditional(const std::string& text) {
    if (std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; })) return text;
    // Made when the first text beyond ASCII arrives, then shared by all later calls.
    static const opencc::SimpleConverter converter("s2tw.json");
    return converter.Convert(text);
}

void WorldCheck::expectRow(std::string_view path, std::string_view table, const Value& id) {
    if (!tables()[table].has(id)) report(path, concat("names ", id, ", which ", table, " does not have"));
}

void WorldCheck::expectList(std::string_view path, int length) {
    const Value list = valueAt(tables(), path);
    if (!list.isArray() || list.size() < length) report(path, concat("must be a list of at least ", length));
}

void WorldCheck::expectText(std::string_view path, const Value& id) {
    expectRow(path, kTextTable, id);
}

class World::Check : public WorldCheck {
public:
    // Takes a copy of the loading problems, so `problems` can run again without piling up lines.
    explicit Check(const World& world) : problems(world.mReadingProblems), mWorld(world) {}

    const Value& tables() const override { return mWorld.tables(); }
    void report(std::string_view path, std::string_view problem) override {
        problems.push_back(concat(mWorld.fileOf(path), ": ", path, ": ", problem));
    }

    std::vector<std::string> problems;

private:
    const World& mWorld;
};

World::World(std::string folder, bool english, bool traditional, double nowMs)
    : mFolder(std::move(folder)), mEnglish(english), mTraditional(traditional), mDayMs(startOfDay(nowMs)) {
    if (!Files::exists(mFolder)) throw std::runtime_error("no world at " + mFolder);
    // Tables come before texts, so a text whose id a table file has already given is reported, and
    // the table's wording stays.
    for (const std::string& file : Files::list(mFolder + "/tables", ".json")) readTables(file);
    for (const std::string& file : Files::list(mFolder + "/texts", ".tsv")) readTexts(file);
    runHooks(Registry::get().datedTables, mTables, mDayMs);
    // Everything that the world says, the names of its people among it, reads as the editions' players write.
    if (mTraditional) mTables = traditionalCopy(mTables);
    for (const auto& [name, table] : mTables.members()) {
        if (!name.starts_with('_')) mClientTables.set(name, table);
    }
    // Tables with a leading underscore do not count here. A relative date in a client's table
    // does, so the version can differ from one day to the next.
    mVersion = Secrets::digest(Amf::encode(mClientTables)).substr(0, 12);
}

// Computes the version again, so one given to `setVersion` before this call is lost.
void World::placeChatServer(int port) {
    const Value chatServer = Value::object({{"default", Value::array({"127.0.0.1", port})}});
    if (!mTables["client_config"].isObject()) mTables.set("client_config", Value::object());
    mTables["client_config"].set("chat_server", chatServer);
    // Needed when `client_config` was made just now, for then the clients' tables do not hold it
    // yet.
    mClientTables.set("client_config", mTables["client_config"]);
    // The cached conversion lacks the new port; the next call for "tw" makes it again.
    mTraditionalTables = {};
    mVersion = Secrets::digest(Amf::encode(mClientTables)).substr(0, 12);
}

const Value& World::clientTables(std::string_view language) {
    if (language != "tw") return mClientTables;
    // This writes the cache, so calls from several threads must take turns.
    if (mTraditionalTables.isAbsent()) mTraditionalTables = traditionalCopy(mClientTables);
    return mTraditionalTables;
}

std::optional<std::string> World::page(std::string_view path) const {
    constexpr std::string_view kHelpFolder = "/help/";
    constexpr std::string_view kExtension = ".html";
    if (path.ends_with('/')) path.remove_suffix(1);
    std::string_view name;
    if (path == "/notice") {
        name = "notice";
    } else if (path.starts_with(kHelpFolder) && path.ends_with(kExtension)) {
        // "/help/heroes.html" has 17 characters, and 17 - 6 - 5 leaves the 6 of "heroes". Prefix
        // and extension cannot overlap, so the length never falls below zero.
        name = path.substr(kHelpFolder.size(), path.size() - kHelpFolder.size() - kExtension.size());
    }
    if (!isPageName(name)) return std::nullopt;
    const std::string stem = concat(mFolder, "/pages/", name);
    const auto body = Files::read(stem + (mEnglish && Files::exists(stem + ".en.html") ? ".en.html" : ".html"));
    const auto layout = Files::read(mFolder + "/pages/layout.template");
    if (!body) return std::nullopt;
    // A body that is a whole document of its own goes out without the layout, as does any body
    // when the layout cannot be read.
    const std::string page = layout && !body->starts_with("<!DOCTYPE") ? replaceAll(*layout, "{body}", *body) : *body;
    return mTraditional ? toTraditional(page) : page;
}

std::vector<std::string> World::problems() const {
    Check check(*this);
    runHooks(Registry::get().worldChecks, check);
    if (const Value retired = mTables[kRetiredWords]; mEnglish && retired.isObject()) {
        for (const auto& [name, table] : mTables.members()) {
            // Passing over the underscore tables also keeps the list of retired words from being
            // reported for its own entries.
            if (!name.starts_with('_')) findRetiredWords(check, retired, table, name);
        }
    }
    for (const std::string& method : Registry::get().repeatedOperations) {
        // Added directly, since an operation has no path from which `report` could find a file.
        check.problems.push_back(concat("two features handle ", method));
    }
    return check.problems;
}

void World::readTables(const std::string& file) {
    try {
        const Value tables = Json::parse(readFile(file));
        if (!tables.isObject()) throw Json::Error("must hold an object of tables");
        // Notations are resolved before merging, so files are compared by what this edition shows:
        // a difference in the "cn" text alone is no conflict in English.
        merge(mTables, resolved(tables), "", shortName(file));
    } catch (const Json::Error& error) {
        throw std::runtime_error(concat(shortName(file), ": ", error.what()));
    }
}

void World::readTexts(const std::string& file) {
    const Value texts = mTables.ensureObject(kTextTable);
    const std::string name = shortName(file);
    for (const std::string& line : split(readFile(file), "\n")) {
        if (trim(line).empty() || line.starts_with('#')) continue;
        const std::vector<std::string> columns = split(line, "\t");
        const std::string& id = columns[0];
        const std::string path = concat(kTextTable, '/', id);
        if (columns.size() != 3) {
            mReadingProblems.push_back(concat(name, ": ", id, ": needs three columns"));
        } else if (texts.has(id)) {
            mReadingProblems.push_back(concat(name, ": ", id, ": is already in ", fileOf(path)));
        } else {
            // The columns are id, Chinese and English. A line break is written as a backslash and
            // an "n", because a real one would end the row.
            texts.set(id, replaceAll(columns[mEnglish ? 2 : 1], "\\n", "\n"));
            mOrigins[path] = name;
        }
    }
}

Value World::resolved(const Value& written) const {
    if (written.isArray()) {
        for (int i = 0; i < written.size(); ++i) written.set(i, resolved(written[i]));
    } else if (written.size() == 2 && written["cn"].isText() && written["en"].isText()) {
        // Only an object with exactly these two texts is a notation; with a third member it stays
        // an ordinary object.
        return written[mEnglish ? "en" : "cn"];
    } else if (written.size() == 1 && written["$days"].isNumber()) {
        // With {"$days": 1.5} the date is 129600000 ms after the start of the day, so noon of the
        // next day; a negative number lies in the past.
        return Value::date(mDayMs + roundHalfUp(written["$days"].number() * Clock::kDayMs));
    } else if (written.isObject()) {
        for (const auto& [key, member] : written.members()) written.set(key, resolved(member));
    }
    return written;
}

void World::merge(const Value& target, const Value& addition, const std::string& path, const std::string& file) {
    for (const auto& [key, member] : addition.members()) {
        const Value existing = target[key];
        if (existing.isAbsent()) {
            target.set(key, member);
            // Only the top of a new branch is noted. If one file brings "heroes" and a later one
            // adds "heroes/2", each path has its own origin, and "heroes/1" is found through
            // "heroes".
            mOrigins[path + key] = file;
        } else if (existing.isObject() && member.isObject()) {
            merge(existing, member, concat(path, key, '/'), file);
        } else if (existing != member) {
            // The value read first stays. Equal values in two files are no conflict.
            mReadingProblems.push_back(concat(file, ": ", path, key, ": is set differently in ", fileOf(path + key)));
        }
    }
}

std::string World::fileOf(std::string_view path) const {
    // Tries the whole path, then drops one part at a time from the end: "heroes/2/name",
    // "heroes/2", "heroes". What a hook added at the top has no origin and ends as "no file".
    for (std::size_t end = path.size(); end != std::string_view::npos; end = path.rfind('/')) {
        path = path.substr(0, end);
        if (const auto origin = mOrigins.find(path); origin != mOrigins.end()) return origin->second;
    }
    return "no file";
}

}  // namespace standin
