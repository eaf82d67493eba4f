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

protected:
    void onDispose() override;

private:
    class Connection;
    std::shared_ptr<Connection> mConnection;
};
