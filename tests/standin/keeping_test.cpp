#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/files.h"
#include "harness/server_process.h"

namespace {

namespace fs = std::filesystem;

/// The permission bits of each file in the folder, and of the folder itself under ".".
std::map<std::string, int> modesIn(const std::string& folder) {
    std::map<std::string, int> modes{{".", int(fs::status(folder).permissions())}};
    for (const auto& entry : fs::directory_iterator(folder)) {
        modes[entry.path().filename().string()] = int(entry.status().permissions());
    }
    return modes;
}

}  // namespace

TEST(Keeping, OnlyTheServersOwnerMayReadItsData) {
    ServerProcess server;
    server.makeAccount(ServerProcess::Start::named);
    const std::map<std::string, int> owned{
        {".", 0700},        {"chat.port", 0600}, {"server.db", 0600}, {"server.db-shm", 0600}, {"server.db-wal", 0600},
        {"store.key", 0600}};
    EXPECT_EQ(modesIn(server.folder()), owned);

    // What an earlier version left open is closed at the next start.
    server.stop();
    for (const auto& [name, mode] : owned) {
        if (name == "." || fs::exists(server.folder() + "/" + name)) {
            fs::permissions(server.folder() + "/" + name, fs::perms(mode | 0055), fs::perm_options::replace);
        }
    }
    server.restart();
    server.makeAccount(ServerProcess::Start::named);
    EXPECT_EQ(modesIn(server.folder()), owned);
}

TEST(Keeping, ARegistrationResentAfterARestartGetsItsFirstAnswer) {
    ServerProcess server;
    const Value own =
        Value::object({{"session_key", "ann"}, {"sessionid", "secret1"}, {"pf", "local"}, {"actionID", "a1"}});
    const Value guest = Value::object({{"pf", "local"}, {"actionID", "a2"}});
    const Value registered = server.call("user.register", own);
    const Value madeGuest = server.call("user.default_register", guest);
    ASSERT_EQ(registered["return_code"], 0);
    ASSERT_EQ(madeGuest["return_code"], 0);

    server.kill();
    server.restart();
    EXPECT_EQ(server.call("user.register", own)["data"], registered["data"]);
    EXPECT_EQ(server.call("user.register", own)["return_code"], 0);
    EXPECT_EQ(server.call("user.default_register", guest)["data"], madeGuest["data"]);

    // The guest's password is kept only where its call can open it.
    const std::string password = madeGuest["data"]["sessionid"].text();
    for (const auto& entry : std::filesystem::directory_iterator(server.folder())) {
        EXPECT_EQ(Files::read(entry.path().string()).value_or("").find(password), std::string::npos) << entry.path();
    }
}
