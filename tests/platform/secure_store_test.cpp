/*
 * Puts its own fsync and rename in front of the C library's, so that a test can note the store's
 * disk steps through gDiskSteps before each call is passed on. Most checks open a second
 * SecureStore on the same temporary folder, so that what is read back has to come from the disk.
 */
#include "platform/storage/secure_store.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "core/files.h"
#include "core/strings.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

/// What reached the disk, and in which order, while a test watches.
std::vector<std::string>* gDiskSteps = nullptr;

template <class Function>
Function* next(const char* name) {
    // RTLD_NEXT looks past this program's definitions to the library's; calling by plain name from
    // the wrappers below would recurse without end.
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int handle) {
    static const auto real = next<int(int)>("fsync");
    // Reading the /proc link gives the name the file has at this moment, so a draft synced before
    // its rename shows up as the draft.
    if (gDiskSteps) gDiskSteps->push_back("sync " + fs::read_symlink(concat("/proc/self/fd/", handle)).string());
    return real(handle);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto real = next<int(const char*, const char*)>("rename");
    if (gDiskSteps) {
        // Who may read the draft before it takes its place.
        std::error_code ignored;
        const auto others = fs::perms::group_all | fs::perms::others_all;
        // Has to be looked at before the real rename, which leaves nothing under the old name.
        // Mode 0600 leaves no group or other bits; 0644 leaves 044 and earns the suffix.
        const bool isPrivate = (fs::status(from, ignored).permissions() & others) == fs::perms::none;
        gDiskSteps->push_back(concat("rename ", from, " ", to, isPrivate ? "" : " (readable by others)"));
    }
    return real(from, to);
}

namespace {

TEST(SecureStore, KeepsValuesEncryptedUnderAPrivateKey) {
    const TempFolder folder;
    SecureStore(folder.path()).set("password", "correct horse");
    SecureStore(folder.path()).set("empty", "");

    for (const std::string& file : Files::list(folder.path())) {
        EXPECT_THAT(*Files::read(file), testing::Not(testing::HasSubstr("correct horse"))) << file;
    }
    EXPECT_EQ(fs::status(folder / "store.key").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    SecureStore store(folder.path());
    EXPECT_EQ(store.get("password"), "correct horse");
    EXPECT_EQ(store.get("empty"), "");
    store.remove("password");
    EXPECT_EQ(store.get("password"), std::nullopt);
}

TEST(SecureStore, ItsKeyIsWholeOnTheDiskBeforeItTakesItsPlace) {
    const TempFolder folder;
    // The /proc links show resolved paths, while rename is noted with its arguments as passed,
    // hence two spellings of one folder below.
    const std::string where = fs::canonical(folder.path()).string();
    std::vector<std::string> steps;
    gDiskSteps = &steps;
    SecureStore(folder.path()).set("password", "correct horse");
    gDiskSteps = nullptr;
    // A power cut would otherwise leave an empty key in place of the one that every entry needs.
    const std::string key = folder / "store.key";
    ASSERT_GE(steps.size(), 3u);
    // The draft's bytes must be on the disk before the name points at them, and the folder's sync
    // makes the new name itself last. Later steps are not compared.
    EXPECT_THAT(std::vector(steps.begin(), steps.begin() + 3),
                testing::ElementsAre("sync " + where + "/store.key.new", concat("rename ", key, ".new ", key),
                                     "sync " + where));
    EXPECT_EQ(SecureStore(folder.path()).get("password"), "correct horse");
}

TEST(SecureStore, ADamagedOrSwappedEntryCostsOnlyItself) {
    const TempFolder folder;
    SecureStore store(folder.path());
    for (const char* key : {"cut", "swapped", "sound"}) store.set(key, key);
    Sqlite file(folder / "store.db");
    file.run("UPDATE entries SET sealed = x'00' WHERE key = ?", {"cut"});
    // The moved blob is intact and sealed by the same store, so it is refused only if sealing is
    // tied to the entry's key.
    file.run("UPDATE entries SET sealed = (SELECT sealed FROM entries WHERE key = ?) WHERE key = ?",
             {"sound", "swapped"});

    EXPECT_EQ(store.get("cut"), std::nullopt);
    EXPECT_EQ(store.get("swapped"), std::nullopt);
    EXPECT_EQ(store.get("sound"), "sound");
}

TEST(SecureStore, WorksOnAfterItsFilesAreRuined) {
    for (const char* ruined : {"store.db", "store.key"}) {
        const TempFolder folder;
        SecureStore(folder.path()).set("old", "1");
        Files::write(folder / ruined, std::string(5000, 'x'));
        SecureStore(folder.path()).set("new", "2");
        EXPECT_EQ(SecureStore(folder.path()).get("old"), std::nullopt) << ruined;
        EXPECT_EQ(SecureStore(folder.path()).get("new"), "2") << ruined;
    }
    // /dev/null is no folder, so nothing can be created below it and the value has to live in
    // memory.
    SecureStore homeless("/dev/null/store");
    homeless.set("key", "for this run");
    EXPECT_EQ(homeless.get("key"), "for this run");
}

}  // namespace
