/*
 * Runs all sockets on one shared asio context, which only `poll` advances, so every event is
 * dispatched inside that call. A connection resolves its host, connects, then keeps one read
 * pending while queued bytes go out one write at a time. Pending operations share ownership of
 * their connection, so it can outlive its socket. The counters are plain integers that all
 * connections share without a lock.
 */
#include "platform/socket/tcp_socket.h"

#include <array>
#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include "core/log.h"

using asio::ip::tcp;

namespace {

/// Made with the first socket, so that a game without any pays nothing.
std::unique_ptr<asio::io_context> context;

int liveConnections = 0;
int operationsUnderWay = 0;
unsigned long trafficSeen = 0;

asio::io_context& sharedContext() {
    if (!context) context = std::make_unique<asio::io_context>(1);
    return *context;
}

}  // namespace

/// Operations under way keep it alive; once it is closed their outcomes are ignored.
class TcpSocket::Connection : public std::enable_shared_from_this<Connection> {
    // The captured pointer keeps the connection alive until the operation ends. Once `close` has
    // cleared the owner, neither the step nor `fail` runs, so a step may start out using `mOwner`
    // unchecked.
    template <class Step>
    auto then(Step step) {
        return [self = shared_from_this(), step](const asio::error_code& error, const auto& result) {
            if (!self->mOwner) return;
            error ? self->fail(error) : step(result);
        };
    }

public:
    explicit Connection(TcpSocket* owner) : mOwner(owner), mResolver(sharedContext()), mSocket(sharedContext()) {
        ++liveConnections;
    }
    ~Connection() {
        --liveConnections;
        // A connection closed halfway never runs the steps that lower the count, so what is still
        // counted is taken off here.
        if (mOpening) --operationsUnderWay;
        if (!mSending.empty()) --operationsUnderWay;
    }

    void open(const std::string& host, int port) {
        mOpening = true;
        ++operationsUnderWay;
        mResolver.async_resolve(host, concat(port), then([this](const tcp::resolver::results_type& endpoints) {
                                    asio::async_connect(mSocket, endpoints, then([this](const auto&) { begin(); }));
                                }));
    }

    bool isOpen() const { return mIsOpen; }

    void write(std::string_view bytes) {
        ++trafficSeen;
        mQueued += bytes;
        flush();
    }

    void close() {
        // Cancelled operations still complete with an error in a later `poll`; without an owner
        // they are ignored, and then release the connection.
        mOwner = nullptr;
        asio::error_code ignored;
        mResolver.cancel();
        mSocket.close(ignored);
    }

private:
    void begin() {
        opened();
        ++trafficSeen;
        // Must come before `flush`, which sends nothing until the connection is open. Bytes
        // written while connecting go out there.
        mIsOpen = true;
        asio::error_code ignored;
        mSocket.set_option(tcp::no_delay(true), ignored);
        read();
        flush();
        mOwner->dispatch(kConnected);
    }

    void read() {
        mSocket.async_read_some(asio::buffer(mInbox), then([this](std::size_t count) {
                                    // Copied first, since the next read fills the same inbox. The
                                    // dispatch comes last, because a handler may close the socket
                                    // and so clear `mOwner`.
                                    const Value bytes(std::string(mInbox.data(), count));
                                    read();
                                    mOwner->dispatch(kData, bytes);
                                }));
    }

    void flush() {
        // Text in `mSending` marks a write under way, and must stay unchanged until that ends, as
        // asio only refers to it. With "ab" on its way, a written "cd" waits in `mQueued` until
        // the completion flushes again.
        if (!mIsOpen || !mSending.empty() || mQueued.empty()) return;
        mSending.swap(mQueued);
        ++operationsUnderWay;
        asio::async_write(mSocket, asio::buffer(mSending), then([this](std::size_t) {
                              mSending.clear();
                              --operationsUnderWay;
                              flush();
                          }));
    }

    void opened() {
        // The exchange lowers the count once, though a connection that opened and later fails
        // comes here twice.
        if (std::exchange(mOpening, false)) --operationsUnderWay;
    }

    void fail(const asio::error_code& error) {
        opened();
        // Kept aside because closing clears `mOwner`. Closing before the dispatch lets the handler
        // find the socket closed and connect again at once.
        TcpSocket* owner = mOwner;
        owner->close();
        owner->dispatch(error == asio::error::eof ? kClosed : kError, error.message());
    }

    TcpSocket* mOwner;
    tcp::resolver mResolver;
    tcp::socket mSocket;
    bool mIsOpen = false;
    bool mOpening = false;
    std::array<char, 16384> mInbox;
    std::string mSending;
    std::string mQueued;
};

TcpSocket::TcpSocket() = default;

TcpSocket::~TcpSocket() {
    close();
}

void TcpSocket::connect(const std::string& host, int port) {
    close();
    mConnection = std::make_shared<Connection>(this);
    mConnection->open(host, port);
}

bool TcpSocket::connected() const {
    return mConnection && mConnection->isOpen();
}

void TcpSocket::write(std::string_view bytes) {
    if (mConnection) mConnection->write(bytes);
}

void TcpSocket::close() {
    if (const auto connection = std::exchange(mConnection, nullptr)) connection->close();
}

void TcpSocket::poll() {
    if (!context) return;
    // A context that ran out of work counts as stopped, and would run nothing more without this.
    context->restart();
    Log::guarded("socket", [] { context->poll(); });
}

int TcpSocket::live() {
    return liveConnections;
}

int TcpSocket::underWay() {
    return operationsUnderWay;
}

unsigned long TcpSocket::traffic() {
    return trafficSeen;
}

void TcpSocket::onDispose() {
    close();
    EventDispatcher::onDispose();
}
