#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Files {

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> read(const std::string& path);
/// Replaces the file in one step, making its folder when needed. False when it could not be written.
bool write(const std::string& path, std::string_view content);
/// The same for a secret: only the owner may read the file, from the moment it exists.
bool writePrivate(const std::string& path, std::string_view content);
bool exists(const std::string& path);
/// The paths of the files in a folder and below it that end in `extension`, sorted. Empty for a missing folder.
std::vector<std::string> list(const std::string& folder, std::string_view extension = {});
/// The file's name without folder and extension.
std::string stem(std::string_view path);
/// Makes a new empty folder in the system's temporary one, named "trilane-", `purpose` and a unique ending, and gives
/// its path. Throws when it cannot.
std::string makeTemporaryFolder(std::string_view purpose);

/// The folder of the running program.
std::string programFolder();
/// The folder of assets and other data that belongs to the programs: "share", beside their "bin".
std::string shareFolder();

}  // namespace Files
