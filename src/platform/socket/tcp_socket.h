#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/events.h"

/// A TCP connection that never blocks. Its events are dispatched from `poll`.
class TcpSocket : public EventDispatcher {
public:
    static constexpr std::string_view kConnected = "connect";
    /// Its `data` is a text of the bytes that arrived, which may end in the middle of a character.
    static constexpr std::string_view kData = "socketData";
    /// The other side hung up.
    static constexpr std::string_view kClosed = "close";
    /// Connecting failed, or the connection broke. Its `data` says why.
    static constexpr std::string_view kError = "ioError";

    TcpSocket();
    ~TcpSocket() override;

    /// Closes any earlier connection first.
    void connect(const std::string& host, int port);
    bool connected() const;
    /// Bytes written while connecting are sent once connected; those written while closed are dropped.
    void write(std::string_view bytes);
    /// Dispatches nothing.
    void close();

    /// Moves every socket on. Call it every frame.
    static void poll();

    /// For a run on a virtual clock, which waits for the sockets before it moves on. The connections that are open
    /// or on their way.
    static int live();
    /// Connections that are being made, and writes that have not gone out.
    static int underWay();
    /// Grows with every write and every connection made.
    static unsigned long traffic();

protected:
    void onDispose() override;

private:
    class Connection;
    std::shared_ptr<Connection> mConnection;
};
