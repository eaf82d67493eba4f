/*
 * Sends one AMF message per call over HTTP and routes the reply to one of two handlers.
 * call_service encodes and posts, deliver decodes and picks the handler by the reply's target, and
 * an unusable answer raises NET_ERROR instead. RpcStaticCall holds the one connection that its
 * callers share.
 */
#include "net/remoting_connect.h"

#include "core/amf.h"
#include "core/log.h"
#include "platform/http/http.h"

RemotingConnect::RemotingConnect(std::string url, std::string mainFunName)
    : mUrl(std::move(url)), mMainFunName(std::move(mainFunName)) {}

void RemotingConnect::call_service(const Value& argument, Handler onResult, Handler onFault) {
    // Each call gets its own number, so a count of 4 gives /5, and deliver accepts only targets
    // built from it.
    const std::string callId = concat("/", ++mCallCount);
    std::string packet;
    try {
        packet = Amf::encodePacket({{mMainFunName, callId, Value::array({argument})}});
    } catch (const Amf::Error& error) {
        Log::fault("request cannot be encoded: ", error.what());
        return;
    }
    Http::post(this, mUrl, Amf::kContentType, std::move(packet), [=, this](const Http::Response& response) {
        if (response.ok()) return deliver(response.body, callId, onResult, onFault);
        Log::info("gateway unreachable: ", response.error);
        dispatch(NET_ERROR);
    });
}

void RemotingConnect::deliver(std::string_view packet, const std::string& callId, const Handler& onResult,
                              const Handler& onFault) {
    std::vector<Amf::Message> messages;
    try {
        messages = Amf::decodePacket(packet);
    } catch (const Amf::Error& error) {
        // The list stays empty, so the loop is skipped and NET_ERROR follows.
        Log::warn("damaged reply: ", error.what());
    }
    for (const Amf::Message& message : messages) {
        if (message.target == concat(callId, Amf::kOnResult)) return onResult(message.body);
        if (message.target == concat(callId, Amf::kOnStatus)) return onFault(message.body);
    }
    dispatch(NET_ERROR);
}

std::optional<RemotingConnect> RpcStaticCall::$remoting;

void RpcStaticCall::connectNet(const std::string& url, const std::string& mainFunName) {
    // A repeated call replaces the connection held so far.
    $remoting.emplace(url, mainFunName);
}

void RpcStaticCall::callService(const Value& envelope, RemotingConnect::Handler onResult,
                                RemotingConnect::Handler onFault) {
    if ($remoting) $remoting->call_service(envelope, std::move(onResult), std::move(onFault));
}
