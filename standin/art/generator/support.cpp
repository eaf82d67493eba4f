/*
 * Small helpers for text, repeatable random numbers, files and threads. They keep no state between
 * calls; inParallel shares a counter and the first failure among its threads, but only while it
 * runs.
 */
#include "support.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace art {

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // The "<=" lets an end at the separator count: "a," gives "a" and an empty piece, and an empty
    // text gives one empty piece. The result thus has at least one element.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(separator, start), text.size());
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

bool isAmong(std::string_view word, std::string_view words) {
    const auto all = split(words, ' ');
    return std::ranges::find(all, word) != all.end();
}

double toNumber(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // Checking the end refuses "12px". Blanks and a '+' in front are refused as well, because
    // from_chars does not skip them.
    if (error != std::errc{} || end != text.end()) throw Mistake("'" + std::string(text) + "' is not a number");
    return number;
}

uint64_t hashOf(std::string_view text, uint64_t seed) {
    // The bytes must be unsigned, or those above 127 would be sign-extended and change the upper
    // bits of the hash.
    for (const unsigned char byte : text) seed = (seed ^ byte) * 0x100000001b3;
    return seed;
}

double randomOf(uint64_t seed, uint64_t index) {
    uint64_t bits = seed + (index + 1) * 0x9e3779b97f4a7c15;  // SplitMix64
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    // A double holds 53 bits exactly, so the upper 53 are kept and scaled, which leaves the
    // largest result just below 1.
    return static_cast<double>((bits ^ (bits >> 31)) >> 11) * 0x1p-53;
}

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

void writeFile(const fs::path& path, std::string_view content) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // Flushing before the test brings out errors, such as a full disk, that the destructor would
    // swallow.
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
    // Directories are listed in no particular order; sorting makes the result repeatable.
    std::ranges::sort(files);
    return files;
}

void inParallel(size_t count, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next = 0;
    std::exception_ptr failure;
    std::once_flag failed;
    const auto run = [&] {
        try {
            for (size_t index = next++; index < count; index = next++) work(index);
        } catch (...) {
            std::call_once(failed, [&] { failure = std::current_exception(); });
            // No further indexes are handed out after a failure, though work already begun on
            // other threads runs to its end.
            next = count;
        }
    };
    {
        std::vector<std::jthread> helpers;
        const size_t threads = std::min<size_t>(count, std::thread::hardware_concurrency());
        // The calling thread is the first worker, so counting starts at 1. If the number of cores
        // is unknown and reported as 0, it does all the work alone.
        for (size_t started = 1; started < threads; ++started) helpers.emplace_back(run);
        run();
    }
    // The helpers were joined at the end of the block above, so failure can be read without a
    // lock.
    if (failure) std::rethrow_exception(failure);
}

}  // namespace art
