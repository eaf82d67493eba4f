#pragma once

#include <mutex>
#include <optional>

#include "art/generator/entry.h"
#include "art/generator/files.h"

namespace art {

/// The icons: one SVG path each, in a square of `kSide`. The file is read on first use, from any thread.
class IconSet {
public:
    static constexpr int kSide = 512;

    explicit IconSet(fs::path file) : mFile(std::move(file)) {}

    /// The SVG element of an icon; a `Mistake` for an unknown name.
    const std::string& svg(std::string_view name) const;
    std::vector<std::string> namesContaining(std::string_view word) const;

private:
    const Arguments& all() const;

    fs::path mFile;
    mutable std::once_flag mRead;
    mutable Arguments mIcons;
};

/// The tables and texts of the stand-in world, for pictures that exist once for each hero or item, and for lettering
/// that says what the screens say.
class World {
public:
    explicit World(fs::path folder) : mFolder(std::move(folder)) {}

    /// The rows of a table, from whichever files hold some: their plain fields as text, and their key as `key`.
    /// The pieces of a text between underscores are there too: `key2` is "1001" for the key "A_1001_2".
    /// `selection` is the table's name, perhaps with a shell pattern for the keys: "avatar/A_1*".
    std::vector<Arguments> rows(const std::string& selection) const;

    /// The English form of a message of the world's texts (`texts/*.tsv`); a `Mistake` for an unknown id.
    const std::string& englishText(std::string_view id) const;

private:
    fs::path mFolder;
    mutable std::optional<Arguments> mEnglishTexts;  ///< read on first use
};

}  // namespace art
