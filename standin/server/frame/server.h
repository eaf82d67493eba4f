#pragma once

#include <condition_variable>
#include <mutex>

#include "core/amf.h"
#include "server/frame/control.h"
#include "server/frame/gateway.h"
#include "server/http/listener.h"

namespace standin {

/// Answers HTTP requests, one at a time but for the hashing of passwords: the gateway, the pages and, when it is on,
/// the control interface.
class Server {
public:
    Server(Options options, World world);

    void setAddress(std::string address) { mRealm.address = std::move(address); }
    HttpReply answer(const HttpRequest& request);
    /// {`uid`, `zone`, `guild`} of the character whose session `key` is, or absent.
    Value chatIdentity(const std::string& uid, const std::string& key);
    void placeChatServer(int port);

private:
    using Lock = std::unique_lock<std::mutex>;

    std::optional<std::string> page(const std::string& path);
    HttpReply answerGateway(const std::string& packet, Lock& lock);
    Amf::Message answerCall(const Amf::Message& call, const Mishap& mishap, Lock& lock);
    Value callHashingApart(const Value& envelope, Lock& lock);
    HttpReply answerControl(std::string_view command, const std::string& json);
    void waitForRelease(int ticket, Lock& lock);
    void waitWhileStalled(Lock& lock);
    void waitWhileFrozen(Lock& lock);

    std::mutex mMutex;
    std::condition_variable mControlled;
    Realm mRealm;
    Gateway mGateway{mRealm};
    Control mControl{mRealm};
};

}  // namespace standin
