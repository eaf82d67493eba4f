#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace art {

namespace fs = std::filesystem;

/// Something wrong in the catalogue, told without its place. `reportAt` adds that.
struct Mistake : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Runs `work`, and turns a `Mistake` into an error that begins with `place` ("common.art:12").
template <class Work>
auto reportAt(const std::string& place, Work&& work) {
    try {
        return work();
    } catch (const Mistake& mistake) {
        throw std::runtime_error(place + ": " + mistake.what());
    }
}

std::vector<std::string> split(std::string_view text, char separator);
/// Whether `word` is one of the blank-separated `words`.
bool isAmong(std::string_view word, std::string_view words);
/// The number that the whole text spells; a `Mistake` when it spells none.
double toNumber(std::string_view text);

/// FNV-1a, continued from `seed`.
uint64_t hashOf(std::string_view text, uint64_t seed = 0xcbf29ce484222325);
/// A number from 0 to below 1 that depends on nothing but the arguments.
double randomOf(uint64_t seed, uint64_t index);

std::string readFile(const fs::path& path);
void writeFile(const fs::path& path, std::string_view content);
/// The files in and below a folder that have the extension, sorted. None for a missing folder.
std::vector<fs::path> listFiles(const fs::path& folder, std::string_view extension = {});

/// Calls `work` with 0 to `count` - 1 on all cores, and rethrows the first failure.
void inParallel(size_t count, const std::function<void(size_t)>& work);

}  // namespace art
