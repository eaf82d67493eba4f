/*
 * Reads the options from the command line and a settings file, then does one of four jobs: find
 * icons, list the entries, write a contact sheet, or install the products. `run` tests for them in
 * that order, and the first one asked for ends the run. Only the last job touches the cache and
 * the assets. Errors from any step reach `main`, which prints them and returns 1.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "art/generator/catalogue.h"
#include "art/generator/contact_sheet.h"
#include "art/generator/files.h"
#include "art/generator/installer.h"

namespace {

using namespace art;

// The values set here hold when neither the command line nor the settings file gives an option. An
// empty list means that its option was not used.
struct Options {
    std::string source, world, icons, cache, output;
    std::vector<std::string> sheet;
    std::vector<std::string> only;
    std::vector<std::string> find;
    int largest = 700;
    bool english = false;
    bool list = false;
};

void describe(CLI::App& app, Options& options) {
    // Goes up two levels from the running program: /b/bin/tool gives /b, and so the settings file
    // /b/art/settings.ini.
    const auto buildFolder = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    // Options on the command line win over those in the file, and the file can supply the required
    // ones, so a bare call works after a build.
    app.set_config("--settings", buildFolder / "art/settings.ini", "A file of these options; the build writes one");
    app.add_option("--source", options.source, "The folder that holds recipes/ and catalogue/")->required();
    app.add_option("--world", options.world, "The folder of the world's tables");
    app.add_option("--icons", options.icons, "The icon set's JSON file")->required();
    app.add_option("--cache", options.cache, "Where finished files are kept between builds")->required();
    app.add_option("--output", options.output,
                   "Where assets/ and its overlays assets-english/ and assets-traditional/ are written")
        ->required();
    // Takes exactly two values, so `writeSheet` may read both once the list is not empty.
    app.add_option("--sheet", options.sheet, "FEATURE FILE.png: only write a contact sheet of one catalogue file")
        ->expected(2);
    app.add_option("--only", options.only, "Limit the sheet to names that contain one of these words");
    app.add_option("--largest", options.largest, "Reduce larger pictures on the sheet")->check(CLI::PositiveNumber);
    app.add_flag("--english", options.english, "Put the English lettering on the sheet");
    app.add_option("--find", options.find, "Only list the icons whose names contain one of these words");
    app.add_flag("--list", options.list, "Only list every entry with its size and place");
}

void writeSheet(const Options& options, const std::vector<Entry>& entries, const IconSet& icons) {
    // Drops folder and extension, so that a path like catalogue/heroes.json selects the feature
    // "heroes".
    const std::string feature = fs::path(options.sheet[0]).stem();
    // Holds pointers into `entries`, which must neither move nor change until the sheet is drawn.
    Entries pictures;
    for (const Entry& entry : entries) {
        const auto isInName = [&](const std::string& word) { return entry.name.find(word) != word.npos; };
        // Without `--only` no name is ruled out; otherwise one matching word is enough.
        const bool isWanted = options.only.empty() || std::ranges::any_of(options.only, isInName);
        if (entry.kind == Kind::picture && entry.feature == feature && isWanted) pictures.push_back(&entry);
    }
    // An empty sheet counts as an error, so a misspelt feature or word does not write a blank
    // picture.
    if (pictures.empty()) throw std::runtime_error("no such pictures in the catalogue file '" + feature + "'");
    writeFile(options.sheet[1], makeContactSheet(pictures, {icons, options.english}, options.largest).toPng());
}

void listEntries(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        const auto size = fmt::format("{}x{}", entry.scope.width, entry.scope.height);
        // Only pictures show their size; other kinds get a dash, which keeps the three
        // tab-separated columns.
        fmt::print("{}\t{}\t{}\n", entry.name, entry.kind == Kind::picture ? size : "-", entry.place);
    }
}

void run(const Options& options) {
    // This stores the path only. The file is read when the first icon is asked for.
    const IconSet icons(options.icons);
    for (const auto& word : options.find) {
        for (const auto& name : icons.namesContaining(word)) fmt::print("{}\n", name);
    }
    // Returns even if nothing matched, and before the catalogue is read, so icons can be looked up
    // while the catalogue has mistakes.
    if (!options.find.empty()) return;

    const auto entries = readCatalogue(options.source, options.world);
    if (options.list) return listEntries(entries);
    if (!options.sheet.empty()) return writeSheet(options, entries, icons);
    const auto products = planProducts(entries, icons);
    const size_t made = install(products, options.cache, options.output);
    fmt::print("{} entries; made {} of {} products anew\n", entries.size(), made, products.size());
}

}  // namespace

// The `try` spans the whole body, so failures while the options are set up are reported too.
// CLI11_PARSE handles parse errors and the help text itself and returns from `main` with its own
// code.
int main(int count, char** arguments) try {
    CLI::App app("Draws Trilane's stand-in art and sound from its catalogue. docs/assets.md is the manual.");
    Options options;
    describe(app, options);
    CLI11_PARSE(app, count, arguments);
    run(options);
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
