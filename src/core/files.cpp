/*
 * Reads, replaces and lists files through POSIX calls and the standard library, and finds the
 * running program's folders. Both writing functions share one routine, which fills a draft beside
 * the target, syncs it, renames it over the target and then syncs the folder; the steps must stay
 * in that order.
 */
#include "core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
    // A file that cannot be opened, or has shrunk since its size was taken, fails here, so partial
    // content is never returned.
    if (!file.read(content.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return content;
}

namespace {

bool writeAll(int file, std::string_view content) {
    while (!content.empty()) {
        // A write may take only a part: of 10 bytes with 4 taken, the next round offers the other
        // 6.
        const ssize_t written = ::write(file, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool syncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    const int handle = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return false;
    const bool synced = ::fsync(handle) == 0;
    ::close(handle);
    return synced;
}

}  // namespace

namespace {

bool writeWithMode(const std::string& path, std::string_view content, mode_t mode) {
    // The draft reaches the disk before it takes the old file's place, and the folder's new entry after that, so that a
    // power cut leaves either the old file or the new one whole.
    const fs::path folder = fs::path(path).parent_path();
    std::error_code error;
    if (!folder.empty()) fs::create_directories(folder, error);
    const std::string draft = path + ".new";
    ::unlink(draft.c_str());
    // The mode counts only when this call creates the file, so a leftover draft is removed first
    // and O_EXCL refuses one that exists.
    const int file = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (file < 0) return false;
    const bool written = writeAll(file, content) && ::fsync(file) == 0;
    // The close stands first so that it runs even after a failed write; the rename is reached only
    // when everything before it succeeded.
    if (::close(file) != 0 || !written || ::rename(draft.c_str(), path.c_str()) != 0) {
        ::unlink(draft.c_str());
        return false;
    }
    return syncFolder(folder);
}

}  // namespace

bool Files::write(const std::string& path, std::string_view content) {
    return writeWithMode(path, content, 0666);
}

bool Files::writePrivate(const std::string& path, std::string_view content) {
    return writeWithMode(path, content, 0600);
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
    // Only the last extension goes: "a/b.tar.gz" gives "b.tar".
    return fs::path(path).stem().string();
}

std::string Files::makeTemporaryFolder(std::string_view purpose) {
    std::string path = (fs::temp_directory_path() / ("trilane-" + std::string(purpose) + "-XXXXXX")).string();
    // mkdtemp writes the unique ending over the X's in the string itself.
    if (!mkdtemp(path.data())) throw std::runtime_error("cannot make " + path);
    return path;
}

std::string Files::programFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path().string();
}

std::string Files::shareFolder() {
    // A program at /opt/game/bin/play gets /opt/game/share.
    return (fs::path(programFolder()).parent_path() / "share").string();
}
