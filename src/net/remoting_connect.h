#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/events.h"

/// A connection to an AMF3 remoting gateway. It calls one remote function, never retries and knows no operations.
class RemotingConnect : public EventDispatcher {
public:
    /// Trouble with the connection, once for each call that it hits. That call's handlers never run.
    static constexpr std::string_view NET_ERROR = "NET_ERROR";
    using Handler = std::function<void(const Value&)>;

    RemotingConnect(std::string url, std::string mainFunName);

    /// The handlers run from `Http::poll`, unless the connection is disposed first.
    void call_service(const Value& argument, Handler onResult, Handler onFault);

    const std::string& url() const { return mUrl; }

private:
    void deliver(std::string_view packet, const std::string& callId, const Handler& onResult, const Handler& onFault);

    std::string mUrl;
    std::string mMainFunName;
    int mCallCount = 0;
};

/// The one connection of the run. Only the request layer uses it.
namespace RpcStaticCall {

/// Empty until it is opened.
extern std::optional<RemotingConnect> $remoting;

/// Replaces the connection; the calls that were under way on the old one are never answered.
void connectNet(const std::string& url, const std::string& mainFunName);
/// Does nothing without a connection.
void callService(const Value& envelope, RemotingConnect::Handler onResult, RemotingConnect::Handler onFault);

}  // namespace RpcStaticCall
