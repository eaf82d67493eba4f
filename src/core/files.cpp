#include "core/files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

std::optional<std::string> Files::read(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return std::nullopt;
    std::string content(size, '\0');
    std::ifstream file(path, std::ios::binary);
    if (!file.read(content.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return content;
}

bool Files::write(const std::string& path, std::string_view content) {
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    const std::string draft = path + ".new";
    std::ofstream file(draft, std::ios::binary);
    file << content;
    file.close();
    if (!file) return false;
    fs::rename(draft, path, error);
    return !error;
}

bool Files::exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

std::vector<std::string> Files::list(const std::string& folder, std::string_view extension) {
    std::vector<std::string> paths;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
        std::string path = entry.path().string();
        if (entry.is_regular_file(error) && path.ends_with(extension)) paths.push_back(std::move(path));
    }
    std::ranges::sort(paths);
    return paths;
}

std::string Files::stem(std::string_view path) {
    return fs::path(path).stem().string();
}

std::string Files::makeTemporaryFolder(std::string_view purpose) {
    std::string path = (fs::temp_directory_path() / ("trilane-" + std::string(purpose) + "-XXXXXX")).string();
    if (!mkdtemp(path.data())) throw std::runtime_error("cannot make " + path);
    return path;
}

std::string Files::programFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path().string();
}

std::string Files::shareFolder() {
    return (fs::path(programFolder()).parent_path() / "share").string();
}
