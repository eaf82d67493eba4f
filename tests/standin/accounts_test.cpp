/*
 * Starts a server process and checks which names and passwords open an account, which character a
 * login gives in a zone, and which names are refused. The fixture turns replies into plain codes
 * or hands them over whole. The tests of kept passwords also reach behind the server: they stop
 * it, read or overwrite the hash in its database file, and restart it so that the next login meets
 * the changed value.
 */
#include <gmock/gmock.h>
#include <sodium.h>

#include "core/sqlite.h"
#include "harness/server_process.h"

namespace {

constexpr int kWrongCredentials = 72101;
constexpr int kAccountExists = 72102;
constexpr int kBadAccountName = 72103;
constexpr int kZoneClosed = 72106;

Value credentials(const Value& name, const Value& password, std::initializer_list<Value::Member> more = {}) {
    const Value params = Value::object({{"session_key", name}, {"sessionid", password}, {"pf", "local"}});
    for (const auto& [key, value] : more) params.set(key, value);
    return params;
}

class Accounts : public testing::Test {
protected:
    // A reply without an integer code gives -1, which matches neither 0 nor a code above, so a
    // broken reply cannot pass for success.
    int codeOf(const char* method, const Value& params) {
        return server.call(method, params)["return_code"].integerOr(-1);
    }
    Value login(const Value& name, const Value& password, const char* zone = "1-01") {
        return server.call("user.login", credentials(name, password, {{"zone", zone}}));
    }

    ServerProcess server;
};

TEST_F(Accounts, OnlyTheRightPasswordOpensAnAccount) {
    EXPECT_EQ(codeOf("user.register", credentials("ann@example.org", "secret1")), 0);
    // The capital does not make it another name, and the refused call leaves the first password in
    // force, as the next login shows.
    EXPECT_EQ(codeOf("user.register", credentials("Ann@example.org", "other")), kAccountExists);
    EXPECT_EQ(codeOf("user.llogin", credentials("ann@example.org", "secret1")), 0);
    EXPECT_EQ(codeOf("user.llogin", credentials("ann@example.org", "other")), kWrongCredentials);
    EXPECT_EQ(codeOf("user.llogin", credentials("nobody@example.org", "")), kWrongCredentials);
    // Claiming to come through an SDK is no way round the password.
    EXPECT_EQ(codeOf("user.login", credentials("ann@example.org", "x", {{"pf", "ed11"}, {"zone", "1-01"}})),
              kWrongCredentials);

    EXPECT_EQ(codeOf("user.change_password", credentials("ann@example.org", "x", {{"new_sessionid", "secret2"}})),
              kWrongCredentials);
    EXPECT_EQ(codeOf("user.change_password", credentials("ann@example.org", "secret1", {{"new_sessionid", "secret2"}})),
              0);
    EXPECT_EQ(login("ann@example.org", "secret1")["return_code"], kWrongCredentials);
    EXPECT_EQ(login("ann@example.org", "secret2")["return_code"], 0);
}

TEST_F(Accounts, EachOpenZoneHasItsOwnCharacter) {
    const ServerProcess::Account account = server.makeAccount(ServerProcess::Start::named, "Ann");
    EXPECT_EQ(login(account.name, account.password)["data"]["uid"], account.uid);

    const Value elsewhere = login(account.name, account.password, "1-02")["data"];
    EXPECT_NE(elsewhere["uid"], account.uid);
    EXPECT_EQ(elsewhere["name"], "");
    EXPECT_EQ(login(account.name, account.password, "2-02")["return_code"], kZoneClosed);
    EXPECT_EQ(login(account.name, account.password, "7-77")["return_code"], kZoneClosed);

    // The character just made in 1-02 has no name and is not listed, so one zone comes back though
    // the account has been in two.
    const Value zones = server.call("sys.get_user_zone", credentials(account.name, account.password))["data"];
    ASSERT_EQ(zones.size(), 1);
    EXPECT_EQ(zones[0]["zone"], "1-01");
    EXPECT_EQ(zones[0]["name"], "Ann");
}

TEST_F(Accounts, BindingMovesAGuestsProgressAndClosesTheGuestAccount) {
    const Value guest = server.call("user.default_register", Value::object({{"pf", "local"}}))["data"];
    const Value uid = login(guest["session_key"], guest["sessionid"])["data"]["uid"];
    // Without this a failed guest login would give an empty uid, and the comparison after the
    // binding could hold between two empty values.
    ASSERT_TRUE(uid);

    // The account to be made goes in the usual fields and the guest's own credentials in the def_
    // ones.
    const Value bind = credentials("ann@example.org", "secret1",
                                   {{"def_session_key", guest["session_key"]}, {"def_sessionid", guest["sessionid"]}});
    EXPECT_EQ(codeOf("user.bind", bind), 0);
    EXPECT_EQ(login("ann@example.org", "secret1")["data"]["uid"], uid);
    EXPECT_EQ(login(guest["session_key"], guest["sessionid"])["return_code"], kWrongCredentials);
}

TEST_F(Accounts, APlatformsUserKeepsTheirCharacterAcrossTokens) {
    const auto uidOf = [this](const char* user, const char* token) {
        return server.call("user.login", credentials(user, token, {{"pf", "ed11"}, {"zone", "1-01"}}))["data"]["uid"];
    };
    const Value uid = uidOf("u1", "token1");
    EXPECT_TRUE(uid);
    EXPECT_EQ(uidOf("u1", "token2"), uid);
    // The token is the one that u1 has just used, so the user and not the token decides which
    // character is opened.
    EXPECT_NE(uidOf("u2", "token2"), uid);
    EXPECT_FALSE(uidOf("", ""));
}

TEST_F(Accounts, AResentRegistrationGetsItsFirstAnswer) {
    // Both calls carry the same actionID, which marks the second as a repeat; its data must name
    // the same guest and not a new one.
    const Value params = Value::object({{"pf", "local"}, {"actionID", "a1"}});
    EXPECT_EQ(server.call("user.default_register", params)["data"],
              server.call("user.default_register", params)["data"]);
}

TEST_F(Accounts, NamesWithHiddenCharactersAreRefusedAndPlaceholdersKeptAsTyped) {
    using namespace std::string_literals;
    // The s suffix keeps the text after the zero byte; as a plain literal the first name would end
    // at "Ann" and lose what it tests. The rest hold control characters, invisible ones and marks
    // of writing direction.
    const std::string hidden[] = {"Ann\0Bea"s, "Ann\nBea",  "Ann\tBea",  "An\u200Bn",    "\u202EnnA",
                                  "Ann\u2066", "\uFEFFAnn", "An\u00ADn", "Ann\U000E0041"};
    const ServerProcess::Account account = server.makeAccount(ServerProcess::Start::unnamed);
    const auto nameCharacter = [&](const std::string& name) {
        return server
            .callAs(account, "user.init_user", Value::object({{"name", name}, {"aid", "A_1001_2"}}))["return_code"]
            .integerOr(-1);
    };
    for (const std::string& name : hidden) {
        EXPECT_EQ(nameCharacter(name), 90122) << name;
        EXPECT_EQ(codeOf("user.register", credentials(name + "@example.org", "secret1")), kBadAccountName) << name;
    }
    EXPECT_EQ(codeOf("user.register", credentials("@0", "secret1")), 0);
    EXPECT_EQ(nameCharacter("@0"), 0);
    EXPECT_EQ(server.player(account.uid)["name"], "@0");
}

/// The password hash kept in the account's stored value, which may be put back as one of the same length.
class KeptHash {
public:
    KeptHash(const ServerProcess& server, const std::string& account)
        : mDatabase(server.folder() + "/server.db"), mKey("account/" + account) {
        // The whole value is read once. Each replace later writes this copy back, so anything the
        // server has put in the row since then is lost.
        mContent = mDatabase.run("SELECT content FROM shared WHERE key = ?", {mKey}).at(0).at(0);
        mStart = mContent.find("$argon2");
        // The hash ends at the first character that an encoded hash cannot contain. Both ends are
        // found once and stay right because replace accepts the same length alone.
        mEnd = mContent.find_first_not_of(
            "$argon2idv=19mtp,+/"
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
            mStart);
    }
    std::string text() const { return mContent.substr(mStart, mEnd - mStart); }
    void replace(const std::string& hash) {
        ASSERT_EQ(hash.size(), mEnd - mStart);
        mContent.replace(mStart, hash.size(), hash);
        mDatabase.run("UPDATE shared SET content = ? WHERE key = ?", {mContent, mKey});
    }

private:
    Sqlite mDatabase;
    std::string mKey;
    std::string mContent;
    std::size_t mStart = 0;
    std::size_t mEnd = 0;
};

TEST(KeptPasswords, HashesOfEitherStrengthCheckAlikeWithTheHashLibraryUsedBefore) {
    ASSERT_GE(sodium_init(), 0);
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "cheap");
        ServerProcess server({.fullHashes = full});
        ASSERT_EQ(server.call("user.register", credentials("ann", "secret1"))["return_code"], 0);
        server.stop();

        KeptHash kept(server, "ann");
        const std::string made = kept.text();
        // The memory cost m counts KiB: 65536 is 64 MiB, the library's interactive limit, and 8 is
        // its minimum. The hash made below uses the same limits and so has the same length, as
        // replace demands.
        EXPECT_THAT(made,
                    testing::StartsWith(full ? "$argon2id$v=19$m=65536,t=2,p=1$" : "$argon2id$v=19$m=8,t=1,p=1$"));
        EXPECT_EQ(crypto_pwhash_str_verify(made.c_str(), "secret1", 7), 0);
        EXPECT_NE(crypto_pwhash_str_verify(made.c_str(), "secret2", 7), 0);

        // As an account made before would have it.
        char before[crypto_pwhash_STRBYTES];
        ASSERT_EQ(crypto_pwhash_str(before, "secret2", 7,
                                    full ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN,
                                    full ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN),
                  0);
        kept.replace(before);
        server.restart();
        const auto loginCode = [&](const char* password) {
            return server.call("user.login", credentials("ann", password, {{"zone", "1-01"}}))["return_code"];
        };
        // The account was registered with secret1, so this shows that the server checks against
        // the hash put in its place.
        EXPECT_EQ(loginCode("secret2"), 0);
        EXPECT_EQ(loginCode("secret1"), kWrongCredentials);
    }
}

TEST(KeptPasswords, ADamagedHashOpensNothing) {
    ServerProcess server;
    ASSERT_EQ(server.call("user.register", credentials("ann", "secret1"))["return_code"], 0);
    server.stop();
    KeptHash kept(server, "ann");
    const std::string made = kept.text();
    // Each one keeps the length of the sound hash: the first swaps nine characters for nine, the
    // next two change a cost, then come a lost comma, an invalid ending and nothing but dollar
    // signs.
    const std::vector<std::string> damaged = {
        std::string(made).replace(0, 9, "$argon2x$"),         std::string(made).replace(made.find("m="), 3, "m=9"),
        std::string(made).replace(made.find("t="), 3, "t=2"), std::string(made).replace(made.find(",p"), 2, "$p"),
        std::string(made).replace(made.size() - 2, 2, "!!"),  std::string(made.size(), '$')};
    for (const std::string& hash : damaged) {
        kept.replace(hash);
        server.restart();
        // The password is the right one, so the damage alone can be the reason for the refusal.
        EXPECT_EQ(server.call("user.login", credentials("ann", "secret1", {{"zone", "1-01"}}))["return_code"],
                  kWrongCredentials)
            << hash;
        server.stop();
    }
}

}  // namespace
