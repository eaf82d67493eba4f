#pragma once

#include <string>
#include <vector>

#include "core/events.h"
#include "core/value.h"

class Game;
class StageWebViewBase;

/// What outlives a screen. This header holds the roots and the flags of the run; the rest is in stage_metrics.h,
/// config_tables.h, player.h, fight_state.h and selections.h.
namespace GlobalData {

// Roots

/// The global bus, made at start-up; see main_event.h.
extern Ref<EventDispatcher> $mEventDispatcher;
/// The scene root, null while there is none.
extern Game* $mGameClassObject;
/// The one open web view.
extern Ref<StageWebViewBase> $stageWebViewBase;

// Settings and the edition

/// "cn" or "tw".
extern std::string $gameLanguage;
/// The switches "music" and "sound": 1 is on.
extern Value $localMusic;
/// Both switches on, as a device that never stored them has them.
Value soundSwitchesAtLaunch();
/// The banned words, separated by "/".
extern std::string sensitiveWords;
extern std::string $notificationsIOS_token;
/// True once the edition's SDK has been initialised.
extern bool $pf_init;
extern bool $weiboBinding;
/// Whether a first hero of five or six stars may be offered for sharing.
extern bool isShow_ShareBtn;

// Start-up and background

/// The assets are loaded; a configuration has been applied; both, and the game has started.
extern bool $isAssets;
extern bool $isService;
extern bool $isGameing;
/// 1 once the login layer's own assets have loaded.
extern int $load2Status;
extern bool $mEnqueue_isLoading;
/// True while the app is in the background.
extern bool $gameIsOut;
/// `Clock::steadyMs` when it went there.
extern double $gameGetTimer;
/// Set by logout: the screens of an earlier login exist and must be torn down.
extern bool $reLoginGame;

// Reset at logout

/// The scrolling notice moves only while this is set.
extern bool $traceRollInfoB;
/// The last two screen ids that were opened with saving.
extern std::vector<std::string> $panelSortArr;

/// Joined to the player's name, they mark on the device that the share offer was made.
inline constexpr char First_Get_5Star_Avatar[] = "first_get_5star_avatar";
inline constexpr char First_Get_6Star_Avatar[] = "first_get_6star_avatar";

/// The pseudo sender of system mails and chat lines.
const Value& $mSYS();

}  // namespace GlobalData
