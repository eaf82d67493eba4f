/*
 * Keeps a table of requests on their way to the server, at most one per method, and matches a
 * reply to its request by the id that comes back in `params.actionID`. A request enters the table
 * in `sendAndSelectService` and goes out through `transmit`, or is answered at once from guide
 * data. `succeed` removes it after running its reply handlers, and `forget` removes it and runs
 * its undo. A timeout or a gateway fault leaves foreground requests in the table, so that `reSend`
 * can send them again under the same ids. `poll` drives the timeouts and the clock.
 */
#include "net/request_layer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/clock.h"
#include "core/log.h"
#include "core/random.h"
#include "net/operations.h"
#include "net/remoting_connect.h"
#include "net/server_clock.h"

namespace SendAndSelect {
namespace {

using RpcStaticCall::$remoting;
using SendServiceAMFFun::isIgnored;

constexpr double kTimeoutMs = 60 * Clock::kSecondMs;
constexpr std::uint32_t kSentColor = 0x00ff00;
constexpr std::uint32_t kReturnedColor = 0xffff00;
constexpr std::uint32_t kLostColor = 0xff0000;

struct Request {
    std::string id;
    std::string method;
    Value params;
    ReplyHalves halves;
    double sentAtMs = 0;
    /// Its reply is being handled: it still blocks its method, but can no longer be resent or fail.
    bool answered = false;
};

EventDispatcher events;
std::vector<Request> pending;
unsigned long handled = 0;
// One timer serves all foreground requests: each send restarts it, and it is empty when nothing is
// being timed.
std::optional<double> timedSinceMs;

void trace(std::string_view what, std::string_view method, std::string_view id, std::uint32_t color) {
    const std::string line = concat(what, " >>> ", method, "  ", id);
    Log::debug(line);
    if (hooks.console) hooks.console(line, color);
}

Request* findPending(std::string_view id) {
    const auto found = std::ranges::find(pending, id, &Request::id);
    return found == pending.end() ? nullptr : &*found;
}

std::string newRequestId() {
    return concat("a", Clock::wallMs(), Random::below(1'000'000'000));
}

void stopTimeout() {
    timedSinceMs.reset();
    $serviceTimeOutNum = 0;
}

void stopTimeoutWhenIdle() {
    // An empty table counts as idle too, since `all_of` is true for no elements.
    if (std::ranges::all_of(pending, isIgnored, &Request::method)) stopTimeout();
}

/// Takes the matching requests out of the table, then tells their senders.
void forget(const std::function<bool(const Request&)>& matches) {
    // The undo handlers are collected first and run last, because one may send a new request: its
    // method must be free by then, and the timer it starts must not be stopped again.
    std::vector<Undo> handlers;
    std::erase_if(pending, [&](const Request& request) {
        if (request.answered || !matches(request)) return false;
        if (request.halves.undo) handlers.push_back(request.halves.undo);
        return true;
    });
    stopTimeoutWhenIdle();
    for (const Undo& handler : handlers) Log::guarded("failure handler", handler);
}

void forget(const std::string& id) {
    forget([&](const Request& request) { return request.id == id; });
}

/// Runs a request's handler while its record still blocks the method, then removes the record.
void succeed(Request& record, const Value& reply, bool announce) {
    record.answered = true;
    ++handled;
    // `record` lies in the table, which a handler can reallocate by sending another request, so
    // the rest works on a copy and the removal below goes by id.
    const Request request = record;
    Log::guarded(request.method, [&] {
        if (hooks.beforeReply) hooks.beforeReply(request.method);
        if (announce) {
            const bool hold = reply["params"]["holdLoading"].truthy();
            events.dispatch(NetEvent::EVENT_RE, Value::object({{"holdLoading", hold}, {"method", request.method}}));
        }
        request.halves.record(reply);
        request.halves.draw(reply);
    });
    std::erase_if(pending, [&](const Request& other) { return other.id == request.id; });
    stopTimeoutWhenIdle();
}

void loseReply(const std::string& method, const std::string& id) {
    trace("Lost", method, id, kLostColor);
    // A lost foreground reply sends the unanswered foreground requests again, not just this one; a
    // lost background reply ends its request.
    if (!isIgnored(method)) return reSend();
    trace("Ignore", method, id, kLostColor);
    forget(id);
}

void reCheckFun(const Value& reply) {
    if (!reply.isObject()) return;
    const std::string method = reply["method"].text();
    const std::string id = reply["params"]["actionID"].text();
    if (hooks.losesReplies && hooks.losesReplies() && Random::unit() > 0.5) return loseReply(method, id);

    trace("Return", method, id, kReturnedColor);
    const Value now = reply["server_now"];
    // Set before the handlers run, so that they read the new time. Milliseconds become seconds:
    // 1,700,000,000,000 gives 1,700,000,000.
    if (now.isDate() && std::isfinite(now.number())) setSystem(now.number() * 0.001);

    // A refusal is broadcast even when its request is no longer pending; `forget` then finds
    // nothing to undo.
    if (reply["return_code"].integer() != 0) {
        Log::guarded(method, [&] { events.dispatch(NetEvent::ERROR_BROADCAST, reply); });
        forget(id);
    } else if (Request* request = findPending(id)) {
        // A second answer to a request that was sent twice finds no record and does not get here,
        // so the handlers run once.
        succeed(*request, reply, true);
    }
}

void reErrorCheckFun(const Value& fault) {
    const Value data = fault.isObject() ? fault : Value::object();
    data.set("actions", Value::arrayOf(pendingMethods()));
    events.dispatch(NetEvent::ERROR_SERVICE, data);
}

bool isAnsweredByGuide(std::string_view method) {
    return hooks.isForcedGuide && hooks.isForcedGuide() && method != SendServiceAMFFun::send_get_config.method &&
           method != SendServiceAMFFun::send_user_do_guide.method;
}

void answerFromGuide(const Request& request, const Value& callersParams) {
    // Shaped like a server reply so that the same halves can handle it. It does not set the clock
    // and is not announced, just as no send event was dispatched.
    const Value reply = Value::object({{"server_now", Value::date(Clock::wallMs())},
                                       {"method", request.method},
                                       {"data", hooks.guideData ? hooks.guideData(request.method) : Value()},
                                       {"return_code", 0},
                                       {"params", callersParams}});
    if (Request* record = findPending(request.id)) succeed(*record, reply, false);
}

void transmit(const Request& request) {
    // The login fields are read at each send, so a resend carries the session of that moment, not
    // the one of the first try.
    const Value envelope = Value::object({{"method", request.method},
                                          {"params", request.params},
                                          {"uid", $uid},
                                          {"sessionid", $sessionid},
                                          {"app_version", $appVersion},
                                          {"cfg_version", $cfgVersion}});
    RpcStaticCall::callService(envelope, reCheckFun, reErrorCheckFun);
    if (!isIgnored(request.method)) {
        timedSinceMs = Clock::steadyMs();
        $serviceTimeOutNum = 1;
    }
    trace("Send", request.method, request.id, kSentColor);
    const Value nowLoading = request.params["nowLoading"].orElse(nullptr);
    events.dispatch(NetEvent::EVENT_SEND, Value::object({{"method", request.method}, {"nowLoading", nowLoading}}));
}

/// `request` is a copy of the record, because listeners and handlers may change the table.
void send(const Request& request, const Value& callersParams) {
    if (isAnsweredByGuide(request.method)) return answerFromGuide(request, callersParams);
    transmit(request);
}

void runTimeout() {
    if (!timedSinceMs) return;
    const double waitedMs = Clock::steadyMs() - *timedSinceMs;
    if (waitedMs < kTimeoutMs) {
        // After 2,500 ms this gives 1 + 2 = 3.
        $serviceTimeOutNum = 1 + cutToInt(waitedMs / Clock::kSecondMs);
        return;
    }
    // Stopped before the event, so that it fires once for each wait and a listener that calls
    // `reSend` keeps the new timer.
    stopTimeout();
    events.dispatch(NetEvent::NET_TIMEOUT);
}

}  // namespace

std::string $uid;
std::string $sessionid;
std::string $appVersion;
std::string $cfgVersion;
std::string $serviceId;
std::string $MACID;
std::string $IDFA;
int $serviceTimeOutNum = 0;
EventDispatcher* const $SendServiceAMFDispatcher = &events;
Hooks hooks;

void setConnectNet(const std::string& gatewayUrl, const std::string& functionName) {
    RpcStaticCall::connectNet(gatewayUrl, functionName);
}

EventDispatcher* getConnectNetRemoting() {
    return $remoting ? &*$remoting : nullptr;
}

void sendAndSelectService(std::string_view method, const Value& params, ReplyHalves halves) {
    if (std::ranges::find(pending, method, &Request::method) != pending.end()) {
        halves.undo();
        return;
    }
    const Request request{.id = newRequestId(),
                          .method = std::string(method),
                          .params = params.isObject() ? params : Value::object(),
                          .halves = std::move(halves),
                          .sentAtMs = Clock::steadyMs()};
    request.params.set("actionID", request.id);
    // It has to be in the table before it is sent: a guide answer looks its record up at once, and
    // so may hooks and listeners.
    pending.push_back(request);
    if (hooks.firstSending) hooks.firstSending(request.method, request.params);
    send(request, params);
}

void reSend() {
    forgetBackgroundRequests();
    // The loop walks a copy, because sending runs listeners that may change the table; a request
    // that has gone since is skipped.
    for (const Request& request : std::vector(pending)) {
        if (request.answered || !findPending(request.id)) continue;
        // The sender may have used its parameter object for another request since.
        request.params.set("actionID", request.id);
        send(request, request.params);
    }
}

void reSetServiceData() {
    // A request whose handler is running stays even so, because `forget` passes over answered
    // ones.
    forget([](const Request&) { return true; });
}

void forgetBackgroundRequests() {
    forget([](const Request& request) {
        if (!isIgnored(request.method)) return false;
        trace("Ignore", request.method, request.id, kLostColor);
        return true;
    });
}

std::vector<std::string> pendingMethods() {
    std::vector<std::string> methods;
    for (const Request& request : pending) methods.push_back(request.method);
    return methods;
}

std::string pendingMethod(std::string_view id) {
    const Request* request = findPending(id);
    return request ? request->method : std::string();
}

unsigned long repliesHandled() {
    return handled;
}

void poll() {
    tickClock();
    runTimeout();
    // Nothing else would ever free the method of a background request whose reply was lost.
    forget([](const Request& request) {
        // `sentAtMs` is the time of the first send, which suffices because background requests are
        // never resent.
        return isIgnored(request.method) && Clock::steadyMs() - request.sentAtMs >= kTimeoutMs;
    });
}

void reset() {
    $remoting.reset();
    // Cleared directly instead of through `forget`, so no undo runs.
    pending.clear();
    events.removeListeners();
    hooks = {};
    stopTimeout();
    resetClock();
    for (std::string* text : {&$uid, &$sessionid, &$appVersion, &$cfgVersion, &$serviceId, &$MACID, &$IDFA}) {
        text->clear();
    }
}

}  // namespace SendAndSelect
