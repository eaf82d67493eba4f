/*
 * Reads, writes and lists files, with errors that name the path.
 */
#include "art/generator/files.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace art {

std::string readFile(const fs::path& path) {
    // Binary mode keeps the bytes as they are on platforms that translate line ends.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

void writeFile(const fs::path& path, std::string_view content) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // Flushing here brings a late write error to light, which the destructor would swallow.
    if (!(file << content << std::flush)) throw std::runtime_error("cannot write " + path.string());
}

std::vector<fs::path> listFiles(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (item.is_regular_file() && (extension.empty() || item.path().extension() == extension)) {
            files.push_back(item.path());
        }
    }
    // Directories are listed in no particular order, and callers rely on a fixed one.
    std::ranges::sort(files);
    return files;
}

}  // namespace art
