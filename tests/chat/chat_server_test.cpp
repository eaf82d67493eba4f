#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "core/json.h"
#include "core/strings.h"
#include "harness/server_process.h"

namespace {

using Clock = std::chrono::steady_clock;

/// A bare client of the chat server, as a program other than the game's could be.
class Peer {
public:
    explicit Peer(int port) : mSocket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        if (connect(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ADD_FAILURE() << "no chat";
    }
    Peer(const Peer&) = delete;
    ~Peer() { hangUp(); }

    void send(std::string_view bytes) { ::send(mSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    void sendLine(const Value& line) { send(Json::stringify(line) + "\r\n\n"); }
    void hangUp() {
        if (mSocket >= 0) close(mSocket);
        mSocket = -1;
    }

    /// The next whole line, or nothing when none comes in time or the server hangs up.
    std::optional<Value> nextLine(double seconds = 5) {
        const auto until = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (true) {
            if (const std::size_t end = mUnread.find("\r\n"); end != std::string::npos) {
                const Value line = Json::tryParse(std::string_view(mUnread).substr(0, end));
                mUnread.erase(0, end + 2);
                return line;
            }
            if (!waitForBytes(until)) return std::nullopt;
        }
    }

    /// True when the server closes the connection in time; lines that come first are read past.
    bool hungUpOn(double seconds = 5) {
        const auto until = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (waitForBytes(until)) {
        }
        return mClosed;
    }

private:
    bool waitForBytes(Clock::time_point until) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd watched{mSocket, POLLIN, 0};
        if (left <= 0 || poll(&watched, 1, static_cast<int>(left)) <= 0) return false;
        char bytes[4096];
        const ssize_t count = recv(mSocket, bytes, sizeof bytes, 0);
        if (count <= 0) {
            mClosed = true;
            return false;
        }
        mUnread.append(bytes, static_cast<std::size_t>(count));
        return true;
    }

    int mSocket;
    std::string mUnread;
    bool mClosed = false;
};

Value login(const ServerProcess::Account& account, std::string_view key) {
    return Value::object({{"uid", account.uid}, {"method", "login"}, {"key", key}});
}

/// Reads lines until one of this method comes.
std::optional<Value> lineOf(Peer& peer, std::string_view method, double seconds = 5) {
    while (const std::optional<Value> line = peer.nextLine(seconds)) {
        if ((*line)["method"].text() == method) return line;
    }
    return std::nullopt;
}

}  // namespace

TEST(ChatServer, TakesTheSessionsKeyOnlyAndSkipsWhatItCannotRead) {
    ServerProcess server;
    const ServerProcess::Account account = server.makeAccount(ServerProcess::Start::veteran);

    Peer stranger(server.chatPort());
    stranger.sendLine(login(account, "not the session"));
    EXPECT_EQ((*lineOf(stranger, "login"))["status"], Value("refused"));

    Peer player(server.chatPort());
    player.send("no json at all\r\n\n[1,2]\r\n\n");
    player.sendLine(login(account, account.sessionId));
    EXPECT_EQ((*lineOf(player, "login"))["status"], Value("ok"));

    // A client that goes away in the middle of a line harms nobody else.
    {
        Peer vanishing(server.chatPort());
        vanishing.sendLine(login(account, account.sessionId));
        vanishing.send(R"({"method":"heart)");
    }
    server.settleChat();
    server.act("talk_to_all_zones");
    const std::optional<Value> heard = lineOf(player, "chat_all_zone");
    ASSERT_TRUE(heard);
    EXPECT_FALSE((*heard)["s"].text().empty());
    // Only the refused client hears nothing.
    EXPECT_FALSE(lineOf(stranger, "chat_all_zone", 0.5));
}

TEST(ChatServer, DropsTheSilentTheOverlongAndEveryoneWhenCut) {
    ServerProcess::Options options;
    options.chatSilenceSeconds = 1;
    ServerProcess server(options);
    const ServerProcess::Account account = server.makeAccount(ServerProcess::Start::veteran);

    Peer overlong(server.chatPort());
    overlong.send(std::string(5000, 'x'));
    EXPECT_TRUE(overlong.hungUpOn());

    // The second of silence is counted from the logins on, so nothing else is waited for in between.
    Peer beating(server.chatPort());
    beating.sendLine(login(account, account.sessionId));
    Peer silent(server.chatPort());
    silent.sendLine(login(account, account.sessionId));
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::milliseconds(2500)) {
        beating.sendLine(Value::object({{"method", "heartbeat"}}));
        usleep(200'000);
    }
    EXPECT_TRUE(silent.hungUpOn(0.5));
    server.act("talk_to_all_zones");
    EXPECT_TRUE(lineOf(beating, "chat_all_zone"));

    server.cutChat();
    EXPECT_TRUE(beating.hungUpOn());
}
