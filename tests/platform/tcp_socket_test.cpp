/*
 * Takes one TcpSocket through a whole life against a plain loopback listener on the same thread:
 * connect, exchange, hang-up and a refused second attempt. Events are queued by the handlers
 * during poll and checked one at a time, so their order is tested too.
 */
#include "platform/socket/tcp_socket.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <thread>

namespace {

TEST(TcpSocket, ReportsConnectionDataHangUpAndRefusal) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    // The system completes a connection into this backlog by itself, so the client can report it
    // before accept is called.
    listen(listener, 1);

    const auto socket = make<TcpSocket>();
    std::deque<std::string> events;
    for (const auto name : {TcpSocket::kConnected, TcpSocket::kData, TcpSocket::kClosed, TcpSocket::kError}) {
        socket->on(name, socket, [&events](const Event& event) {
            events.push_back(event.type == TcpSocket::kData ? event.data.text() : std::string(event.type));
        });
    }
    const auto nextEvent = [&events] {
        // Polls only when the queue is empty, since one poll may deliver several events.
        for (; events.empty(); std::this_thread::yield()) TcpSocket::poll();
        const std::string event = events.front();
        events.pop_front();
        return event;
    };

    socket->connect("127.0.0.1", ntohs(address.sin_port));
    socket->write("ping");
    EXPECT_EQ(nextEvent(), TcpSocket::kConnected);
    EXPECT_TRUE(socket->connected());
    const int peer = accept(listener, nullptr, nullptr);
    std::string received(4, ' ');
    // MSG_WAITALL keeps a split delivery from ending the read before all four bytes are in.
    EXPECT_EQ(recv(peer, received.data(), received.size(), MSG_WAITALL), 4);
    EXPECT_EQ(received, "ping");
    send(peer, "pong", 4, 0);
    close(peer);
    close(listener);
    EXPECT_EQ(nextEvent(), "pong");
    EXPECT_EQ(nextEvent(), TcpSocket::kClosed);
    EXPECT_FALSE(socket->connected());

    socket->connect("127.0.0.1", ntohs(address.sin_port));
    EXPECT_EQ(nextEvent(), TcpSocket::kError);
}

}  // namespace
