/*
 * Calls the server's social methods directly, without a game in front, and checks the return_code
 * of the replies along with the state left behind. Two veteran accounts act on each other through
 * the fixture's call helper, which reduces a reply to its code; where the content matters, the
 * tests read the reply or the player record instead. The steps within a test build on one another,
 * since requests, friendships and used codes stay on the server until the test ends.
 */
#include <gmock/gmock.h>

#include "core/json.h"
#include "harness/server_process.h"

namespace {

// A reply without a usable code becomes -1, which matches none of the codes expected here, so it
// cannot pass for the 0 of success.
int codeOf(const Value& reply) {
    return reply["return_code"].integerOr(-1);
}

// GoogleTest builds a new fixture for each test, so friendships and redeemed codes do not carry
// over from one to the next.
class SocialServer : public ::testing::Test {
protected:
    /// Two players of one zone, and who is calling.
    ServerProcess server;
    // The accounts are made by the server member, so they have to be declared after it: members
    // are initialised in order of declaration.
    ServerProcess::Account ann = server.makeAccount(ServerProcess::Start::veteran);
    ServerProcess::Account bob = server.makeAccount(ServerProcess::Start::veteran);

    int call(const ServerProcess::Account& as, std::string_view method, const Value& params = Value::object()) {
        return codeOf(server.callAs(as, method, params));
    }
    // Names the other party, whichever side calls: the one asked in apply_friend, the asker in
    // add_friend and unapply_friend.
    Value fid(const ServerProcess::Account& other) { return Value::object({{"fid", other.uid}}); }
};

}  // namespace

TEST_F(SocialServer, FriendshipIsAskedAcceptedAndEndedOnBothSides) {
    // Accepting without a pending request is refused; the same code comes back below when a
    // request is turned down twice.
    EXPECT_EQ(call(ann, "user.add_friend", fid(bob)), 73003);
    EXPECT_EQ(call(ann, "user.apply_friend", fid(bob)), 0);
    EXPECT_EQ(server.player(bob.uid)["apply_num"], 1);
    EXPECT_EQ(call(bob, "user.add_friend", fid(ann)), 0);
    EXPECT_EQ(server.player(bob.uid)["apply_num"], 0);
    // Fetches the list anew at each call, so one helper serves both before and after the
    // friendship ends.
    const auto friendsOf = [this](const ServerProcess::Account& as) {
        std::vector<std::string> uids;
        for (const Value& entry : server.callAs(as, "user.get_friends")["data"]["friends_list"].elements())
            uids.push_back(entry["uid"].text());
        return uids;
    };
    EXPECT_THAT(friendsOf(ann), testing::Contains(bob.uid));
    EXPECT_THAT(friendsOf(bob), testing::Contains(ann.uid));
    EXPECT_EQ(call(ann, "user.apply_friend", fid(bob)), 72010);

    EXPECT_EQ(call(bob, "user.del_friend", fid(ann)), 0);
    EXPECT_THAT(friendsOf(ann), testing::Not(testing::Contains(bob.uid)));
    EXPECT_EQ(call(bob, "user.del_friend", fid(ann)), 73004);

    // A refused request is gone; a full friend list takes nobody.
    EXPECT_EQ(call(ann, "user.apply_friend", fid(bob)), 0);
    EXPECT_EQ(call(bob, "user.unapply_friend", fid(ann)), 0);
    EXPECT_EQ(call(bob, "user.unapply_friend", fid(ann)), 73003);
    EXPECT_EQ(call(ann, "user.apply_friend", fid(bob)), 0);
    // A veteran starts with a friend on the list, so a limit of 1 leaves no room, and accepting
    // fails although the request is pending.
    server.editPlayer(Value::object({{"attrs", Value::object({{"friend_len", 1}})}}), bob.uid);
    EXPECT_EQ(call(bob, "user.add_friend", fid(ann)), 73001);
}

// The veteran's list holds a robot of the campaign's helpers, whom the mail box offers to write to like anyone.
TEST_F(SocialServer, EveryFriendOnTheListTakesALetter) {
    const std::vector<Value> friends = server.callAs(ann, "user.get_friends")["data"]["friends_list"].elements();
    // Without this an empty list would skip the loop and the test would pass having sent nothing.
    ASSERT_FALSE(friends.empty());
    for (const Value& entry : friends) {
        SCOPED_TRACE(entry["uid"].text());
        EXPECT_EQ(call(ann, "user.send_msg", Value::object({{"ruid", entry["uid"]}, {"content", "hi"}})), 0);
    }
}

TEST_F(SocialServer, RefusesWhatNoPlayerCouldHaveDone) {
    struct Case {
        const char* method;
        const char* params;
        int code;
    };
    const std::vector<Case> cases{
        {"user.get_reward_by_code", R"({"code": "NO_SUCH"})", 73005},
        {"user.send_msg", R"({"ruid": "99999999", "content": "hi"})", 72012},
        {"user.send_msg", R"({"ruid": "sys", "content": ""})", 73007},
        {"user.del_msg", R"({"mnum": 0, "uid": "sys", "content": "not what it says"})", 73008},
        {"user.get_gift_msg", R"({"gk": "9"})", 73009},
        {"user.send_bugle_radio", R"({"msg": "<b>"})", 73010},
        {"user.change_name", R"({"name": "a;b"})", 90122},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.method);
        EXPECT_EQ(call(ann, one.method, Json::parse(one.params)), one.code);
    }
    // The server checks the length itself, and answers 49 letters with the same code as the markup
    // above.
    const Value longLine = Value::object({{"msg", std::string(49, 'a')}});
    EXPECT_EQ(call(ann, "user.send_bugle_radio", longLine), 73010);
    // A code is good once.
    EXPECT_EQ(call(ann, "user.get_reward_by_code", Json::parse(R"({"code": "WELCOME"})")), 0);
    EXPECT_EQ(call(ann, "user.get_reward_by_code", Json::parse(R"({"code": "WELCOME"})")), 73006);
    // The code is spent per player: it still works for bob after ann has used it.
    EXPECT_EQ(call(bob, "user.get_reward_by_code", Json::parse(R"({"code": "WELCOME"})")), 0);
}

TEST_F(SocialServer, OthersAcceptRequestsAndWriteToTheirFriends) {
    const Value asker =
        Json::parse(server.post("/control/act", R"({"act": "rise_in_level", "zone": ")" + ann.zone + R"("})").body);
    const std::string person = asker["uid"].text();
    ASSERT_FALSE(person.empty());
    EXPECT_EQ(call(ann, "user.apply_friend", Value::object({{"fid", person}})), 0);

    const std::string one = R"({"act": "ACT", "uid": ")" + person + R"("})";
    const auto act = [&](std::string_view name) {
        // Works on a copy of the template and replaces the first "ACT". The lower-case key "act"
        // does not match, because find is case-sensitive.
        std::string body = one;
        body.replace(body.find("ACT"), 3, name);
        return Json::parse(server.post("/control/act", body).body);
    };
    EXPECT_EQ(act("accept_friendship")["code"], 0);
    EXPECT_EQ(act("write_to_friend")["code"], 0);
    const Value box = server.callAs(ann, "user.get_msg")["data"];
    bool wrote = false;
    // The box may hold other letters too, so one from this sender anywhere in it is enough.
    for (const Value& letter : box["data"].elements()) wrote = wrote || letter["uid"].text() == person;
    EXPECT_TRUE(wrote);
}
