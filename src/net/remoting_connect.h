#pragma once

#include <functional>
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
