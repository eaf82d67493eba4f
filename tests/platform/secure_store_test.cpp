#include "platform/storage/secure_store.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "core/files.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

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

TEST(SecureStore, ADamagedOrSwappedEntryCostsOnlyItself) {
    const TempFolder folder;
    SecureStore store(folder.path());
    for (const char* key : {"cut", "swapped", "sound"}) store.set(key, key);
    Sqlite file(folder / "store.db");
    file.run("UPDATE entries SET sealed = x'00' WHERE key = ?", {"cut"});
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
    SecureStore homeless("/dev/null/store");
    homeless.set("key", "for this run");
    EXPECT_EQ(homeless.get("key"), "for this run");
}

}  // namespace
