#include "app/request_watch.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/ui/game.h"
#include "net/operations.h"
#include "net/request_layer.h"

using namespace SendServiceAMFFun;

namespace {

constexpr double kVeilDelaySeconds = 1;

/// A logout forgets the requests under way without a word, and nothing would then take the veil off the login screen.
bool isAwaitingReply() {
    return std::ranges::any_of(SendAndSelect::pendingMethods(),
                               [](const std::string& method) { return !isIgnored(method); });
}

/// The requests during which the screens take no touches.
bool locksTheScreens(std::string_view method) {
    return !isIgnored(method) && method != send_get_config.method && method != send_get_token.method;
}

/// Whether a request that locks the screens is still out besides `settled`, whose reply or failure is being handled
/// and which the request layer still holds. Were the screens given back then, a second claim could go out while the
/// first is under way, and the first's reply, handled last, would write its older record over the newer.
bool isAwaitingAnother(std::string_view settled) {
    std::vector<std::string> pending = SendAndSelect::pendingMethods();
    if (const auto found = std::ranges::find(pending, settled); found != pending.end()) pending.erase(found);
    return std::ranges::any_of(pending, locksTheScreens);
}

}  // namespace

RequestWatch::RequestWatch()
    : mVeilDelay(
          this, kVeilDelaySeconds,
          [] {
              if (isAwaitingReply()) game().setLoading();
          },
          1) {
    SendAndSelect::$SendServiceAMFDispatcher->on(NetEvent::EVENT_SEND, this, &RequestWatch::onSend);
    SendAndSelect::$SendServiceAMFDispatcher->on(NetEvent::EVENT_RE, this, &RequestWatch::onReply);
}

void RequestWatch::onSend(const Event& event) {
    // Any send, a background one too, cancels the veil that an earlier request is waiting to put up.
    mVeilDelay.stop();
    const std::string method = event.data["method"].text();
    if (!locksTheScreens(method)) return;

    if (event.data["nowLoading"]) {
        game().setLoading();
    } else {
        mVeilDelay.start();
    }
    game().setTouchable(false);
}

void RequestWatch::onReply(const Event& event) {
    const std::string method = event.data["method"].text();
    // The wait goes on, with its veil or the veil to come, for the request still out.
    if (isAwaitingAnother(method)) return;
    mVeilDelay.stop();
    if (isIgnored(method)) return;
    if (!event.data["holdLoading"]) game().delLoading();
    game().setTouchable(true);
}

void RequestWatch::restoreRoot(std::string_view failed) {
    mVeilDelay.stop();
    game().delLoading();
    // Taking the veil away gives the touches back, so this comes after it.
    game().setTouchable(!isAwaitingAnother(failed));
}
