#include "game/global/quit_game.h"

#include "game/global/app_state.h"
#include "game/global/logout.h"
#include "game/ui/game.h"
#include "net/request_layer.h"
#include "platform/animation/animation_clock.h"

namespace {

/// Lets the handler that logged out finish before its screen is torn down.
constexpr double kLoginLayerDelay = 0.1;

/// A late reply must not reach the next player's record, nor a resend go out under that player's id.
const Logout::Reset kForgetRequests{Logout::Step::requests, [] {
                                        SendAndSelect::$uid.clear();
                                        SendAndSelect::reSetServiceData();
                                    }};

void showLoginLayer() {
    game().setTouchable(true);
    game().closePopForPanel();
    game().initUILayout();
    Logout::run(Logout::Step::screens, Logout::Step::sound);
}

}  // namespace

void GlobalFunction::quitGame() {
    GlobalData::$reLoginGame = true;
    Logout::run(Logout::Step::requests, Logout::Step::overlay);
    if (!GlobalData::$mGameClassObject) return;

    game().delLoading();
    // Whatever a tap began now would be cut off halfway.
    game().setTouchable(false);
    // Logging out twice within the delay shows the login layer once.
    static Weak<Animation> pending;
    if (!pending) pending = after(&game(), kLoginLayerDelay, showLoginLayer);
}
