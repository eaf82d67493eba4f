#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/halves.h"
#include "core/value.h"

class EventDispatcher;

/// What a whole successful reply ({`method`, `params` (echoed), `return_code`, `data`, `server_now`}) changes in the
/// player's record and the game's state. It runs whatever became of the screen that asked, so it reaches no screen.
using RecordHalf = Detached<const Value&>;
/// What the same reply shows: bound with `drawOn` to the screen that asked, and run after the record half, only while
/// that screen is alive and on stage.
using DrawingHalf = OnStage<const Value&>;

/// What runs once when a request will never succeed: refused by the server, dropped as a duplicate, or forgotten. A
/// timeout or a broken connection is not yet that, because the player may resend. It undoes an optimistic change in the
/// record, and may redraw the screen that made it.
struct Undo {
    Undo() = default;
    Undo(Detached<> record) : record(std::move(record)) {}
    Undo(OnStage<> draw) : draw(std::move(draw)) {}
    template <class F>
    requires Halves::CapturesNothing<F> && std::is_invocable_v<const F&> Undo(F function) : record(function) {}
    Undo(Detached<> record, OnStage<> draw) : record(std::move(record)), draw(std::move(draw)) {}

    Detached<> record;
    OnStage<> draw;

    explicit operator bool() const { return record || draw; }
    void operator()() const {
        record();
        draw();
    }
};

/// The two halves of a reply's handling, and what undoes the request's change if it never succeeds.
struct ReplyHalves {
    RecordHalf record;
    DrawingHalf draw;
    Undo undo;
};

/// The events of `SendAndSelect::$SendServiceAMFDispatcher`, with the `data` of each.
namespace NetEvent {

/// A request went out, or went out again: {`method`, `nowLoading`}.
inline constexpr std::string_view EVENT_SEND = "event_send";
/// A pending request succeeded, and its handler is about to run: {`method`, `holdLoading`}.
inline constexpr std::string_view EVENT_RE = "event_re";
/// The server refused a request: the whole reply.
inline constexpr std::string_view ERROR_BROADCAST = "error_broadcast";
/// The gateway answered with a fault: the fault object, and in `actions` the pending methods.
inline constexpr std::string_view ERROR_SERVICE = "error_service";
/// A request is still unanswered 60 seconds after the last send.
inline constexpr std::string_view NET_TIMEOUT = "net_timeout";

}  // namespace NetEvent

/// The single road of every server operation. Screens send through net/operations.h.
namespace SendAndSelect {

// What every request's envelope carries.
extern std::string $uid;
extern std::string $sessionid;
extern std::string $appVersion;
extern std::string $cfgVersion;

/// The zone of the current login.
extern std::string $serviceId;
/// The device id that the edition chose, and the advertising id.
extern std::string $MACID;
extern std::string $IDFA;

/// 0 unless a request outside the ignore list is being timed; then 1 more than the seconds waited.
extern int $serviceTimeOutNum;

/// Dispatches the `NetEvent`s.
extern EventDispatcher* const $SendServiceAMFDispatcher;

/// What the layer needs from the game above it. The application sets these; each may stay empty.
struct Hooks {
    /// While it answers true, requests are answered on the spot from `guideData` and nothing is sent.
    std::function<bool()> isForcedGuide;
    std::function<Value(std::string_view method)> guideData;
    /// Writes a line of the test console.
    std::function<void(const std::string& line, std::uint32_t color)> console;
    /// While it answers true, about half of the replies are thrown away, to try out resending.
    std::function<bool()> losesReplies;
    /// Runs as a successful reply arrives, before its halves.
    std::function<void(std::string_view method)> beforeReply;
    /// Runs as a request goes out for the first time; `params` holds its `actionID`. A resend does not run it.
    std::function<void(std::string_view method, const Value& params)> firstSending;
};
extern Hooks hooks;

/// Opens the connection to the gateway.
void setConnectNet(const std::string& gatewayUrl, const std::string& functionName);
/// The connection, which dispatches `RemotingConnect::NET_ERROR`. Null until it is opened.
EventDispatcher* getConnectNetRemoting();

/// Sends a request. `params` gains an `actionID` in place. While a request of the same method is pending, and that
/// includes the time its handler runs, the new one is dropped.
void sendAndSelectService(std::string_view method, const Value& params, ReplyHalves halves);

/// Sends every pending request again under its first id; background requests are forgotten instead.
void reSend();
/// Forgets every pending request.
void reSetServiceData();
/// Forgets the pending requests of the ignore list.
void forgetBackgroundRequests();
std::vector<std::string> pendingMethods();
/// The method of the pending request of this id, or nothing when none is pending.
std::string pendingMethod(std::string_view id);
/// How many successful replies have been handled, counting the one whose handler is running. A reply whose request
/// went out when this stood at N, and whose handler reads N + 1, came before any other reply; otherwise the server may
/// have carried out the calls of those others after it read what the reply holds.
unsigned long repliesHandled();

/// Runs the timeout and the server clock. Call it every frame, after `Http::poll`.
void poll();
/// Back to the state at launch: no connection, requests, listeners, hooks or clock. No handler runs.
void reset();

}  // namespace SendAndSelect
