#include <gmock/gmock.h>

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

    const Value zones = server.call("sys.get_user_zone", credentials(account.name, account.password))["data"];
    ASSERT_EQ(zones.size(), 1);
    EXPECT_EQ(zones[0]["zone"], "1-01");
    EXPECT_EQ(zones[0]["name"], "Ann");
}

TEST_F(Accounts, BindingMovesAGuestsProgressAndClosesTheGuestAccount) {
    const Value guest = server.call("user.default_register", Value::object({{"pf", "local"}}))["data"];
    const Value uid = login(guest["session_key"], guest["sessionid"])["data"]["uid"];
    ASSERT_TRUE(uid);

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
    EXPECT_NE(uidOf("u2", "token2"), uid);
    EXPECT_FALSE(uidOf("", ""));
}

TEST_F(Accounts, AResentRegistrationGetsItsFirstAnswer) {
    const Value params = Value::object({{"pf", "local"}, {"actionID", "a1"}});
    EXPECT_EQ(server.call("user.default_register", params)["data"],
              server.call("user.default_register", params)["data"]);
}

TEST_F(Accounts, NamesWithHiddenCharactersAreRefusedAndPlaceholdersKeptAsTyped) {
    using namespace std::string_literals;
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

}  // namespace
