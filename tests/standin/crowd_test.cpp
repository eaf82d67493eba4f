#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>

#include "core/strings.h"
#include "harness/server_process.h"

namespace {

/// Starts connecting to the server without waiting; -1 when no socket can be had.
int startConnecting(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) return -1;
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return socket;
}

/// Waits for the handshake until the deadline.
bool isConnected(int socket, std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd polled{.fd = socket, .events = POLLOUT};
    if (poll(&polled, 1, std::max<int>(0, left.count())) != 1) return false;
    int error = 0;
    socklen_t size = sizeof error;
    getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size);
    return error == 0;
}

int portOf(const ServerProcess& server) {
    return std::stoi(field(server.url(), ":", 2));
}

}  // namespace

TEST(Crowd, TwoHundredConnectionsAtOnceAllWaitTheirTurn) {
    constexpr int kCrowd = 200;
    ServerProcess server;
    // A server that is busy elsewhere accepts none, so each one is queued or turned away.
    server.pause();
    std::vector<int> sockets;
    for (int i = 0; i < kCrowd; ++i) sockets.push_back(startConnecting(portOf(server)));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    const auto connected =
        std::ranges::count_if(sockets, [deadline](int socket) { return isConnected(socket, deadline); });
    server.resume();
    for (const int socket : sockets) close(socket);
    EXPECT_EQ(connected, kCrowd);
    EXPECT_EQ(server.get("/notice/").status, 200);
}

TEST(Crowd, PlayersArrivingTogetherDoNotHoldUpEveryoneElse) {
    ServerProcess server({.fullHashes = true});
    std::atomic<int> registrations = 0;
    const auto registerOne = [&] {
        const Value params = Value::object(
            {{"session_key", concat("player", ++registrations)}, {"sessionid", "secret1"}, {"pf", "local"}});
        return server.call("user.register", params)["return_code"].integerOr(-1);
    };

    // Were the hashes made one at a time under the server's lock, hardly a call would pass between them. A page
    // waits for the same lock and costs a tenth of a game call, so a loaded machine slows the count far less than
    // a hash held under the lock would.
    constexpr int kArriving = 12;
    std::vector<std::future<int>> arriving;
    for (int i = 0; i < kArriving; ++i) arriving.push_back(std::async(std::launch::async, registerOne));
    const auto isArriving = [&] {
        return std::ranges::any_of(arriving, [](const std::future<int>& registration) {
            return registration.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
        });
    };
    int answered = 0;
    while (isArriving()) {
        ASSERT_EQ(server.get("/notice/").status, 200);
        ++answered;
    }
    for (auto& registration : arriving) EXPECT_EQ(registration.get(), 0);
    EXPECT_GE(answered, 2 * kArriving);
}
