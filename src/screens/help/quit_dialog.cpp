/*
 * Asks the player a question and runs the handler of the button that was chosen. The meaning of
 * the two buttons depends on platform and edition, so askToQuit settles them before the dialog
 * opens, and logOut picks the way out only when it is tapped.
 */
#include "screens/help/quit_dialog.h"

#include "editions/ane_events_dispatcher.h"
#include "editions/global_pfane.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/global/quit_game.h"

using GlobalFunction::quitGame;
using GlobalLanguageStr::getLanguageStr;
using GlobalLocalStore::isEdition;

namespace {

constexpr MessageId kQuestion{90045};
constexpr MessageId kLogOut{20249};
constexpr MessageId kCloseGame{20250};
constexpr MessageId kStay{20251};

void logOut() {
    // On iOS the function ends here, so quitGame is not reached.
    if (GlobalStaticConst::$isIOS) return isEdition({"ed29"}) ? GlobalPFANE::changeLogin() : GlobalPFANE::outApp();
    if (GlobalStaticConst::$isAndroid && isEdition({"ed31", "ed32", "ed33", "ed34", "ed35", "ed36", "ed37", "ed38"})) {
        // These editions make this call as well as quitGame below, not instead of it.
        AneEventsDispatcher::pnExit();
    }
    quitGame();
}

}  // namespace

void askToQuit() {
    // The guard keeps the flag from being set on a value that is not an object.
    if (GlobalData::$userGuild.isObject()) GlobalData::$userGuild.set("guildFightGuide", false);

    DialogOptions options{.ok = DialogButton{logOut, getLanguageStr(kLogOut)},
                          .no = DialogButton{{}, getLanguageStr(kStay)},
                          .closeA = true};
    if (GlobalStaticConst::$isAndroid) {
        // Handlers and captions change places together, so in this edition ok means stay and no
        // means log out.
        if (isEdition({"ed08"})) std::swap(options.ok, options.no);
    } else if (!GlobalStaticConst::$isIOS) {
        // On the desktop, closing the game takes the place of the button for staying.
        options.no = DialogButton{GlobalPFANE::extPF_quit, getLanguageStr(kCloseGame)};
    }
    GlobalFunction::popQuestion("", getLanguageStr(kQuestion), std::move(options));
}
