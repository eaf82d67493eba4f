#include "app/request_watch.h"

#include <algorithm>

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
    if (isIgnored(method)) return;
    if (method == send_get_config.method || method == send_get_token.method) return;

    if (event.data["nowLoading"]) {
        game().setLoading();
    } else {
        mVeilDelay.start();
    }
    game().setTouchable(false);
}

void RequestWatch::onReply(const Event& event) {
    mVeilDelay.stop();
    if (isIgnored(event.data["method"].text())) return;
    if (!event.data["holdLoading"]) game().delLoading();
    game().setTouchable(true);
}

void RequestWatch::restoreRoot() {
    mVeilDelay.stop();
    game().delLoading();
    game().setTouchable(true);
}
