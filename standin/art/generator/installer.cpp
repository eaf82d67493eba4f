/*
 * Builds each product once into a cache folder named by a hash, then links the cached files into
 * the output tree. Missing folders are made in parallel, and linking starts when all of them are
 * there. Linking also collects the wanted paths, which the removal of other files needs in full.
 * Old cache folders go last.
 */
#include "art/generator/installer.h"

#include <fmt/core.h>
#include <unistd.h>

#include <atomic>
#include <set>

#include "art/generator/files.h"
#include "art/generator/hashing.h"
#include "art/generator/parallel.h"

namespace art {
namespace {

// Counted from the last use, because `install` renews the time of each folder it finds.
constexpr auto kCacheLife = std::chrono::days(7);

/// Under another name until it is complete, so that nobody sees half of it.
void store(const Product& product, const fs::path& folder) {
    // The process id keeps builds that share the cache apart, and a sibling path lets the rename
    // stay within one file system.
    const fs::path unfinished = fmt::format("{}.{}", folder.string(), getpid());
    for (const auto& [name, content] : product.make()) writeFile(unfinished / name, content);
    std::error_code someoneWasFaster;
    // A folder with files in it cannot be replaced by a rename, so the build that comes second
    // drops its own copy.
    fs::rename(unfinished, folder, someoneWasFaster);
    if (someoneWasFaster) fs::remove_all(unfinished);
}

void link(const fs::path& cached, const fs::path& target) {
    std::error_code failure;
    // True when the target is already a hard link to the cached file, which then stays untouched.
    if (fs::equivalent(cached, target, failure)) return;
    fs::create_directories(target.parent_path());
    // Neither the link nor the copy below accepts an existing target.
    fs::remove(target);
    fs::create_hard_link(cached, target, failure);
    // Hard links cannot cross file systems. A copy is not equivalent to its source, so it is made
    // again on each run.
    if (failure) fs::copy_file(cached, target);
}

void removeOthers(const std::set<fs::path>& wanted, const fs::path& output) {
    for (const char* root : {"assets", "assets-english", "assets-traditional"}) {
        for (const auto& file : listFiles(output / root)) {
            if (!wanted.contains(file)) fs::remove(file);
        }
    }
}

void forgetUnused(const fs::path& cache) {
    const auto limit = fs::file_time_type::clock::now() - kCacheLife;
    for (const auto& item : fs::directory_iterator(cache)) {
        std::error_code goneAlready;
        // On failure the time reads as the earliest possible, which is below the limit, so the
        // error has to be checked too.
        if (item.last_write_time(goneAlready) < limit && !goneAlready) fs::remove_all(item, goneAlready);
    }
}

}  // namespace

size_t install(const std::vector<Product>& products, const fs::path& cache, const fs::path& output) {
    // Another generator may draw the same entry differently.
    const uint64_t generator = hashOf(readFile("/proc/self/exe"));
    const auto folderOf = [&](const Product& product) {
        return cache / fmt::format("{:016x}", hashOf(std::to_string(product.fingerprint), generator));
    };

    std::atomic<size_t> made = 0;
    inParallel(products.size(), [&](size_t index) {
        const fs::path folder = folderOf(products[index]);
        if (fs::exists(folder)) return fs::last_write_time(folder, fs::file_time_type::clock::now());
        store(products[index], folder);
        ++made;
    });

    std::set<fs::path> wanted;
    for (const Product& product : products) {
        for (const auto& file : listFiles(folderOf(product))) {
            const fs::path target = output / product.folder / file.filename();
            // Paths are compared before linking, so a second product cannot replace the file of
            // the first.
            if (!wanted.insert(target).second) throw std::runtime_error("two entries make " + target.string());
            link(file, target);
        }
    }
    removeOthers(wanted, output);
    forgetUnused(cache);
    return made;
}

}  // namespace art
