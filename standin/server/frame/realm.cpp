#include "server/frame/realm.h"

#include <filesystem>

#include "server/frame/secrets.h"

namespace standin {
namespace {

std::string databasePath(const std::string& dataFolder) {
    if (dataFolder.empty()) return ":memory:";
    std::filesystem::create_directories(dataFolder);
    return dataFolder + "/server.db";
}

}  // namespace

Realm::Realm(Options commandLine, World loadedWorld)
    : options(std::move(commandLine)),
      world(std::move(loadedWorld)),
      clock(options.clockMs),
      dice(options.seed.value_or(std::stoull(Secrets::randomToken(16), nullptr, 16))),
      database(databasePath(options.dataFolder)) {
    // Records, shared values and replies are AMF3.
    database.run("CREATE TABLE IF NOT EXISTS characters (uid PRIMARY KEY, zone, name, content)");
    database.run("CREATE TABLE IF NOT EXISTS shared (key PRIMARY KEY, content)");
    database.run("CREATE TABLE IF NOT EXISTS replies (uid, action, content, PRIMARY KEY (uid, action))");
}

}  // namespace standin
