/*
 * Holds the storage and launch values of the run-wide state: scene roots, settings, start-up flags
 * and the pseudo sender. The two variables made through perPlayer are the ones that return to
 * their start value at logout.
 */
#include "game/global/app_state.h"

#include "core/clock.h"
#include "game/global/logout.h"

namespace GlobalData {

Ref<EventDispatcher> $mEventDispatcher;
Game* $mGameClassObject = nullptr;
Ref<StageWebViewBase> $stageWebViewBase;

std::string $gameLanguage;
Value soundSwitchesAtLaunch() {
    return Value::object({{"music", 1}, {"sound", 1}});
}
Value $localMusic = soundSwitchesAtLaunch();
std::string sensitiveWords;
std::string $notificationsIOS_token;
bool $pf_init = false;
bool $weiboBinding = false;
bool isShow_ShareBtn = true;

bool $isAssets = false;
bool $isService = false;
bool $isGameing = false;
int $load2Status = 0;
bool $mEnqueue_isLoading = false;
bool $gameIsOut = false;
double $gameGetTimer = 0;
bool $reLoginGame = false;

bool $traceRollInfoB = perPlayer($traceRollInfoB, true);
std::vector<std::string> $panelSortArr = perPlayer($panelSortArr);

// The sender is built on the first call, so login_time is the moment of that call; later calls
// return the same object.
const Value& $mSYS() {
    static const Value sender =
        Value::object({{"uid", "sys"}, {"name", ""}, {"lv", 1}, {"login_time", Value::date(Clock::wallMs())}});
    return sender;
}

}  // namespace GlobalData
