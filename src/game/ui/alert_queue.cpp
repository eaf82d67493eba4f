/*
 * Swaps alerts and pauses the overlay and the battle around them, then sorts each finished touch
 * into dismissing the alert, moving on, or nothing. The time of showing feeds the unhurried rule.
 */
#include "game/ui/alert_queue.h"

#include <cmath>

#include "core/clock.h"
#include "game/ports/battle_stage.h"
#include "game/ui/game.h"
#include "game/ui/overlay/layout_ui_animation.h"

namespace {

constexpr double kUnhurriedMs = 800;

void setOthersPlaying(bool playing) {
    overlay().setIsPlay(playing);
    battleStage().setPlaying(playing);
}

}  // namespace

void AlertQueue::addOne(DisplayObject* alert, bool modal) {
    // An alert's close callback may show another, which has to make way in its turn.
    while (isOpen()) close();
    // This must follow the loop, because `close` sets the others playing again.
    setOthersPlaying(false);
    lastTime = Clock::wallMs();
    open(alert, modal);
}

void AlertQueue::close() {
    setOthersPlaying(true);
    // The reference keeps the alert alive until it is disposed, after the manager has let go of
    // it.
    const Ref<DisplayObject> closing = content();
    PopUpContentManager::close();
    if (closing) closing->dispose();
}

Alert::TapRule AlertQueue::tapRule() const {
    if (!isRandomTouchClose) return Alert::TapRule::never;
    const auto* alert = dynamic_cast<const Alert*>(content());
    return alert ? alert->tapRule() : Alert::TapRule::outside;
}

bool AlertQueue::mayClose() const {
    // The absolute difference keeps an alert closable after the device's clock is set back.
    if (tapRule() == Alert::TapRule::unhurried) return std::abs(Clock::wallMs() - lastTime) > kUnhurriedMs;
    return tapRule() == Alert::TapRule::outside;
}

void AlertQueue::onStageTouch(TouchEvent& touch) {
    const bool outside = isOutsideTap(touch);
    if (touch.began()) mTouchedAlert = content();
    // The remembered alert is cleared by the end of the touch. If another alert has come up since
    // it began, the two differ and the touch is dropped.
    if (!touch.ended() || std::exchange(mTouchedAlert, nullptr).get() != content() || !mayClose()) return;

    if (outside || tapRule() == Alert::TapRule::unhurried) {
        game().dismissPopUp(content());
    } else {
        game().openNext();
    }
}

void AlertQueue::onBackKey() {
    if (mayClose()) game().dismissPopUp(content());
}
