#include "server/frame/realm.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "core/files.h"
#include "server/frame/secrets.h"

namespace standin {
namespace {

/// The folder holds password hashes and session digests, so only its owner may read it. SQLite gives its log the
/// database's own permissions.
std::string databasePath(const std::string& dataFolder) {
    namespace fs = std::filesystem;
    if (dataFolder.empty()) return ":memory:";
    fs::create_directories(dataFolder);
    fs::permissions(dataFolder, fs::perms::owner_all, fs::perm_options::replace);
    const std::string path = dataFolder + "/server.db";
    if (const int made = open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600); made >= 0) close(made);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code absent;
        fs::permissions(path + suffix, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                        absent);
    }
    return path;
}

/// Made once a data folder, readable only by its owner.
std::string storeKeyIn(const std::string& dataFolder) {
    constexpr std::size_t kLength = 64;
    if (dataFolder.empty()) return Secrets::randomToken(kLength);
    const std::string path = dataFolder + "/store.key";
    std::error_code absent;
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, absent);
    if (const auto kept = Files::read(path); kept && kept->size() == kLength) return *kept;
    const std::string key = Secrets::randomToken(kLength);
    const int file = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
    if (file < 0 || write(file, key.data(), key.size()) != ssize_t(key.size()) || fsync(file) != 0) {
        throw std::runtime_error("cannot keep the store's key in " + path);
    }
    close(file);
    return key;
}

}  // namespace

Realm::Realm(Options commandLine, World loadedWorld)
    : options(std::move(commandLine)),
      world(std::move(loadedWorld)),
      clock(options.clockMs),
      dice(options.seed.value_or(std::stoull(Secrets::randomToken(16), nullptr, 16))),
      actDice(options.seed.value_or(0) ^ 0x5eed'ac75ULL),
      database(databasePath(options.dataFolder)),
      storeKey(storeKeyIn(options.dataFolder)) {
    // Records, shared values and replies are AMF3.
    database.run("CREATE TABLE IF NOT EXISTS characters (uid PRIMARY KEY, zone, name, content)");
    database.run("CREATE TABLE IF NOT EXISTS shared (key PRIMARY KEY, content)");
    database.run("CREATE TABLE IF NOT EXISTS replies (uid, action, content, PRIMARY KEY (uid, action))");
    // The answers to operations without a login, by a digest of the call, and sealed with the call itself.
    database.run("CREATE TABLE IF NOT EXISTS open_replies (call PRIMARY KEY, content)");
    // What lists of players are read from, and the ledgers that several features read.
    database.run(
        "CREATE TABLE IF NOT EXISTS people (uid PRIMARY KEY, zone, name, lv, vip_lv, power, login_ms, guild, rank, "
        "heroes, simulated)");
    database.run("CREATE INDEX IF NOT EXISTS people_of_zone ON people (zone, name)");
    database.run("CREATE TABLE IF NOT EXISTS coin_spent (uid, zone, time, amount, method)");
    database.run("CREATE INDEX IF NOT EXISTS coin_spent_of_zone ON coin_spent (zone, time)");
    database.run("CREATE TABLE IF NOT EXISTS top_ups (uid, zone, time, money, window)");
    database.run("CREATE TABLE IF NOT EXISTS fights (id PRIMARY KEY, time, content)");
    database.run("CREATE TABLE IF NOT EXISTS acts (time, zone, uid, act, method, code)");
}

}  // namespace standin
