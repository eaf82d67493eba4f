/*
 * Checks what a server keeps in its folder across a stop or a kill and a restart: uids, file
 * permissions and the answers to registrations. Each test runs a ServerProcess of its own and
 * looks at it both through calls and through the files on disk. The uid test also rewrites the
 * stopped server's database: giveOldUid changes the keys and passes the stored content through
 * renamed, and the restarted server must then work with the result.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/amf.h"
#include "core/files.h"
#include "core/json.h"
#include "core/sqlite.h"
#include "core/strings.h"
#include "harness/server_process.h"

namespace {

namespace fs = std::filesystem;

/// The permission bits of each file in the folder, and of the folder itself under ".".
std::map<std::string, int> modesIn(const std::string& folder) {
    // The folder's own entry goes in by hand, since directory_iterator skips dot and dot-dot. The
    // tests compare the whole map, so a file too many or too few fails them as well as a wrong
    // mode.
    std::map<std::string, int> modes{{".", int(fs::status(folder).permissions())}};
    for (const auto& entry : fs::directory_iterator(folder)) {
        modes[entry.path().filename().string()] = int(entry.status().permissions());
    }
    return modes;
}

/// The value with every text and member name that is `from` made `to`.
Value renamed(const Value& value, const std::string& from, const std::string& to) {
    // Only a whole text counts as a match: a longer text that merely contains the uid stays as it
    // is. Containers are built anew at each level, so the value passed in is not altered.
    if (value.isText()) return value.text() == from ? Value(to) : value;
    if (value.isArray()) {
        const Value copy = Value::array();
        for (const Value& element : value.elements()) copy.push(renamed(element, from, to));
        return copy;
    }
    if (!value.isObject()) return value;
    const Value copy = Value::object();
    for (const auto& [key, member] : value.members()) copy.set(key == from ? to : key, renamed(member, from, to));
    return copy;
}

/// Gives a character, in a stopped server's data, the uid that the server numbered characters by before.
void giveOldUid(const std::string& folder, const std::string& uid, const std::string& old) {
    Sqlite database(folder + "/server.db");
    for (const char* table : {"characters", "people", "replies", "coin_spent", "top_ups", "acts"}) {
        database.run(concat("UPDATE ", table, " SET uid = ? WHERE uid = ?").c_str(), {old, uid});
    }
    // Here the uid may be part of a longer key, so it is replaced inside it. In SQLite replace()
    // yields text, and a text never equals a blob, so without the cast a lookup by blob would miss
    // the row.
    database.run("UPDATE shared SET key = CAST(replace(key, ?, ?) AS BLOB)", {uid, old});
    for (const char* table : {"characters", "shared"}) {
        // The string_view makes this compare characters; two plain pointers would be compared by
        // address.
        const char* key = table == std::string_view("shared") ? "key" : "uid";
        // Runs after the keys are changed, so row[0] is already the new key. Every row is
        // rewritten and not just the character's own, because other records may name the uid too.
        for (const auto& row : database.run(concat("SELECT ", key, ", content FROM ", table).c_str())) {
            database.run(concat("UPDATE ", table, " SET content = ? WHERE ", key, " = ?").c_str(),
                         {Amf::encode(renamed(Amf::decode(row[1]), uid, old)), row[0]});
        }
    }
}

}  // namespace

TEST(Keeping, ACharacterStoredBeforeKeepsHisUidAndNoNewOneTakesAUidThatIsTaken) {
    ServerProcess server;
    const ServerProcess::Account ann = server.makeAccount(ServerProcess::Start::named, "Ann");
    // The uids below rest on this start: Ann has 10000001, the next character would get 10000002,
    // which is given away further down, and so must end up with 10000003.
    ASSERT_EQ(ann.uid, "10000001");
    const Value someone = server.call("user.get_consume_ranks")["data"]["rank_list"][0];
    ASSERT_TRUE(someone["uid"].truthy());
    server.stop();
    giveOldUid(server.folder(), ann.uid, "10001");
    // Someone of the zone was drawn the uid that the next character would get.
    giveOldUid(server.folder(), someone["uid"].text(), "10000002");
    server.restart();

    // The request names no uid, so the server has to find the character under the changed uid from
    // the account alone.
    const Value login = server.call(
        "user.login",
        Value::object({{"session_key", ann.name}, {"sessionid", ann.password}, {"pf", "local"}, {"zone", ann.zone}}));
    ASSERT_EQ(login["return_code"], 0) << Json::stringify(login);
    EXPECT_EQ(server.player("10001")["name"], "Ann");
    EXPECT_EQ(server.player("10000002")["name"], someone["name"]);
    const ServerProcess::Account next = server.makeAccount(ServerProcess::Start::named);
    EXPECT_EQ(next.uid, "10000003");
    EXPECT_EQ(server.player(next.uid)["name"], "勇者10000003");
}

TEST(Keeping, OnlyTheServersOwnerMayReadItsData) {
    ServerProcess server;
    server.makeAccount(ServerProcess::Start::named);
    // The -shm and -wal files are SQLite's companions to a database in write-ahead mode and stand
    // there while it is open, so the folder is read with the server running.
    const std::map<std::string, int> owned{
        {".", 0700},        {"chat.port", 0600}, {"server.db", 0600}, {"server.db-shm", 0600}, {"server.db-wal", 0600},
        {"store.key", 0600}};
    EXPECT_EQ(modesIn(server.folder()), owned);

    // What an earlier version left open is closed at the next start.
    server.stop();
    for (const auto& [name, mode] : owned) {
        // SQLite removes its -wal and -shm files when the last connection closes cleanly, so they
        // may be absent after a stop, and fs::permissions would throw on a missing path.
        if (name == "." || fs::exists(server.folder() + "/" + name)) {
            // Adds read and execute for group and others: 0600 becomes 0655, and 0700 becomes
            // 0755.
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

    // What the first process held only in memory is gone after this, so the same answers can come
    // only from what it had written by then. The requests are resent with their first actionID.
    server.kill();
    server.restart();
    EXPECT_EQ(server.call("user.register", own)["data"], registered["data"]);
    EXPECT_EQ(server.call("user.register", own)["return_code"], 0);
    EXPECT_EQ(server.call("user.default_register", guest)["data"], madeGuest["data"]);

    // The guest's password is kept only where its call can open it.
    const std::string password = madeGuest["data"]["sessionid"].text();
    // The server is still running, so the search also covers what lies in the write-ahead file and
    // has not reached server.db yet.
    for (const auto& entry : std::filesystem::directory_iterator(server.folder())) {
        EXPECT_EQ(Files::read(entry.path().string()).value_or("").find(password), std::string::npos) << entry.path();
    }
}
