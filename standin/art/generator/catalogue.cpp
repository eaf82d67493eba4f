/*
 * Turns the text files of a source folder into one flat list of entries. One reader goes through
 * the recipe files, and each catalogue file is then read by a fresh copy of it, so a file sees the
 * shared definitions but not those of its neighbours. A statement either changes the reader's
 * state (recipes, palette, destination) or adds entries that take up that state as it stands, so
 * definitions must come before their use. Families and table rows are spelled out here. Names are
 * compared last, when the entries of all files are together.
 */
#include "art/generator/catalogue.h"

#include <fmt/core.h>

#include <set>
#include <span>

#include "art/generator/files.h"
#include "art/generator/hashing.h"
#include "art/generator/json_files.h"
#include "art/generator/mistake.h"
#include "art/generator/recipes.h"
#include "art/generator/words.h"

namespace art {
namespace {

constexpr double kMaxSide = 2046;

// A pack needs a name and the others stand alone, so "in pack" without a name is refused, and so
// is "in atlas map".
bool isDestination(std::span<const std::string> words) {
    if (words.size() == 2) return words[0] == "pack";
    return words.size() == 1 && isAmong(words[0], "atlas textures embedded loading effects");
}

// The order of the tests matters: "particles" also ends with an s and would be read as a sound's
// length if the named kinds did not come first. "90x60" sets a width of 90 and a height of 60,
// "0.5s" a width of 0.5, which for a sound is its length in seconds. A size without its second
// side, such as "90x", falls through to the last error.
void readKind(const std::string& word, Entry& entry) {
    static const std::map<std::string, Kind> kNamedKinds{
        {"font", Kind::font}, {"particles", Kind::particles}, {"skeleton", Kind::skeleton}};
    if (const auto named = kNamedKinds.find(word); named != kNamedKinds.end()) {
        entry.kind = named->second;
    } else if (const auto sides = split(word, 'x'); sides.size() == 2 && !sides[1].empty()) {
        entry.scope.width = toNumber(sides[0]);
        entry.scope.height = toNumber(sides[1]);
        const auto [shorter, longer] = std::minmax(entry.scope.width, entry.scope.height);
        if (shorter < 1 || longer > kMaxSide) throw Mistake(fmt::format("a side must be 1 to {} pixels", kMaxSide));
    } else if (word.ends_with('s')) {
        entry.kind = Kind::sound;
        entry.scope.width = toNumber(word.substr(0, word.size() - 1));
        if (entry.scope.width <= 0) throw Mistake("a sound must have a length");
    } else {
        throw Mistake("'" + word + "' is not a size (90x90), a length (0.5s), font, particles or skeleton");
    }
}

/// Reads files one after the other. A copy goes on from the same definitions without adding to the original's.
class Reader {
public:
    explicit Reader(World& world) : mWorld(world) {}

    // The file's stem becomes the feature of its entries, so "map.art" gives "map". Each statement
    // runs inside `reportAt` with its own place, which lets the methods below throw a plain
    // `Mistake` without knowing where they are.
    void read(const fs::path& file, std::vector<Entry>& entries) {
        mFeature = file.stem().string();
        for (const Statement& statement : readStatements(file)) {
            reportAt(statement[0].place, [&] { obey(statement, entries); });
        }
    }

private:
    // A statement that opens with none of the four keywords is taken for an entry, with its first
    // word as the name.
    void obey(const Statement& statement, std::vector<Entry>& entries) {
        const auto& words = statement[0].words;
        if (words[0] == "recipe")
            mRecipes.add(statement);
        else if (words[0] == "color")
            addColors(words);
        else if (words[0] == "in")
            setDestination(words);
        else if (words[0] == "each")
            addForRows(statement, entries);
        else
            addFamily(statement, entries);
    }

    // Entries made earlier keep a pointer to the palette of their time, so new colours go into a
    // copy that replaces the old one at the end. If a colour is refused, the current palette stays
    // as it was.
    void addColors(const std::vector<std::string>& words) {
        auto palette = std::make_shared<Palette>(*mPalette);
        for (const auto& [name, value] : parseArguments(words, 1, "")) {
            // Built only for the error it throws when the value cannot be read. It looks names up
            // in the palette from before this statement, so colours in one statement cannot build
            // on each other.
            const Gradient checked(value, *mPalette);
            if (!palette->emplace(name, value).second) throw Mistake("the colour '" + name + "' is already defined");
        }
        mPalette = palette;
    }

    // Holds for the entries that follow, until the next 'in'. "in pack map" is kept as "pack map",
    // the others as their single word.
    void setDestination(const std::vector<std::string>& words) {
        if (!isDestination(std::span(words).subspan(1))) {
            throw Mistake("'in' takes atlas, pack NAME, textures, embedded, loading or effects");
        }
        mDestination = words.size() == 3 ? "pack " + words[2] : words[1];
    }

    /// "each TABLE entry": the entry once for every row. Rows that give the same name share the first one's entry.
    void addForRows(Statement statement, std::vector<Entry>& entries) const {
        // The statement is a copy because "each TABLE" is cut off its front. The check for three
        // words makes sure that a name is left at the start for the rows to fill in.
        auto& words = statement[0].words;
        if (words.size() < 3) throw Mistake("'each' needs a table and an entry");
        const auto rows = mWorld.rows(words[1]);
        words.erase(words.begin(), words.begin() + 2);
        std::set<std::string> names;
        for (const Arguments& row : rows) {
            Statement filled = statement;
            for (Clause& clause : filled) {
                for (auto& word : clause.words) word = substitute(word, row);
            }
            // Names are compared after the row has been filled in. A later row with the same name
            // is dropped whole, even if its other words differ.
            if (names.insert(filled[0].words[0]).second) addFamily(filled, entries);
        }
    }

    // Makes one entry for each member, numbered from 0, so that expressions can tell the frames
    // apart.
    void addFamily(const Statement& statement, std::vector<Entry>& entries) const {
        const auto family = expandFamily(statement);
        // The hash is of the name as written, before the family is expanded. Renaming an entry
        // therefore changes its random numbers.
        Scope scope{.members = static_cast<int>(family.size())};
        // The frames of a clip must agree on their random numbers.
        scope.chance = scope.seed = hashOf(statement[0].words[0]);
        for (const Statement& member : family) {
            entries.push_back(makeEntry(member, scope));
            ++scope.member;
        }
    }

    // Name and size are removed from the first clause, and what is left of it is the first layer.
    // It may be empty, when all layers stand in later clauses. The kind must be read before the
    // layers, since `makeLayer` is given it.
    Entry makeEntry(Statement statement, const Scope& scope) const {
        auto& words = statement[0].words;
        if (words.size() < 2) throw Mistake("an entry needs a name and a size");
        Entry entry{words[0], statement[0].place, mFeature, mDestination, Kind::picture, scope, {}, mPalette};
        readKind(words[1], entry);
        words.erase(words.begin(), words.begin() + 2);
        for (const Clause& clause : statement) {
            if (!clause.words.empty()) entry.layers.push_back(mRecipes.makeLayer(clause, entry.kind));
        }
        if (entry.layers.empty()) throw Mistake("an entry needs at least one layer");
        useWorldTexts(entry.layers);
        return entry;
    }

    /// "en=@20467" letters the English text of message 20467, so that a picture says what its screen says. It is
    /// filled in before the fingerprint is taken, so that a changed text draws the picture again.
    void useWorldTexts(std::vector<Layer>& layers) const {
        // Recipes hold their layers as children, so the search goes down through every level.
        for (Layer& layer : layers) {
            const auto english = layer.arguments.find("en");
            if (english != layer.arguments.end() && english->second.starts_with('@')) {
                english->second = mWorld.englishText(std::string_view(english->second).substr(1));
            }
            useWorldTexts(layer.children);
        }
    }

    World& mWorld;
    RecipeBook mRecipes;
    // Points to a constant palette because entries and copied readers share it. It is replaced,
    // not altered.
    std::shared_ptr<const Palette> mPalette = std::make_shared<Palette>();
    std::string mFeature;
    // Where entries go if no 'in' has come before them.
    std::string mDestination = "atlas";
};

// The key is kind and name together, so a picture and a sound may share a name. The map points
// into `entries`, which must not change meanwhile. The error carries both places itself and so
// needs no `reportAt`.
void checkNamesAreUnique(const std::vector<Entry>& entries) {
    std::map<std::pair<Kind, std::string>, const Entry*> seen;
    for (const Entry& entry : entries) {
        const auto [first, isNew] = seen.try_emplace({entry.kind, entry.name}, &entry);
        if (isNew) continue;
        throw std::runtime_error(
            fmt::format("{}: '{}' is already defined at {}", entry.place, entry.name, first->second->place));
    }
}

}  // namespace

std::vector<Entry> readCatalogue(const fs::path& source, const fs::path& worldFolder) {
    World world(worldFolder);
    std::vector<Entry> entries;
    Reader shared(world);
    // The shared files must all be read before the first copy is made, or that copy would lack
    // some of their definitions. `listFiles` sorts, which keeps the order of the entries the same
    // from run to run.
    for (const auto& file : listFiles(source / "recipes", ".art")) shared.read(file, entries);
    for (const auto& file : listFiles(source / "catalogue", ".art")) Reader(shared).read(file, entries);
    checkNamesAreUnique(entries);
    return entries;
}

}  // namespace art
