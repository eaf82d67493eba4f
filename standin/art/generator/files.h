#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace art {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path);
void writeFile(const fs::path& path, std::string_view content);
/// The files in and below a folder that have the extension, sorted. None for a missing folder.
std::vector<fs::path> listFiles(const fs::path& folder, std::string_view extension = {});

}  // namespace art
