#include "drive/monkey.h"
#include "drive/scene_search.h"

#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "net/request_layer.h"
#include "screens/login/layout_ui_service.h"

// How the monkey comes back as the player of its own account, and how it buys.

/// Where the shop's buttons would be: in the game, outside the guides that hold the player's hand, and not while a
/// request holds the screens.
/// A player reaches the shop only from an open screen. Not while a request is out either: should its reply be lost
/// and the request sent again, the server answers with the reply that it kept, whose balances are older than the
/// purchase's.
bool Monkey::canShop() const {
    return router() && router()->isOnStage() && !GlobalData::$isForceGuide() && game().touchable() &&
           SendAndSelect::pendingMethods().empty();
}

/// A player comes home through the login screen's own button, which a page shown in front of it, such as the notice
/// that a login that is already under way opens, covers.
bool Monkey::canComeHome() const {
    using namespace GlobalConstUIName;
    if (!mDriver.account() || !GlobalData::$mGameClassObject || router() || !loginLayer()) return false;
    auto* panel = dynamic_cast<Container*>(loginLayer()->childByName(SERVICE_MAIN));
    DisplayObject* enter = panel ? panel->childByName("enter") : nullptr;
    return enter && game().touchable() && SendAndSelect::pendingMethods().empty() &&
           SceneSearch::reachablePoint(*enter);
}

/// The login screen's own request, with the account and zone that the player keeps. Whatever the server answers, the
/// player goes on from there as from any other login.
void Monkey::comeHome() {
    note("log in as the player himself");
    mDriver.sendLogInAgain();
}

/// Buys as a player does, on a package of the top-up pop-up, which it opens where it is, as the prompts for more gems
/// do, and closes again once it has bought, as a player goes back to what he was doing. A package that something
/// covers is left for a later act.
void Monkey::buySomething() {
    try {
        buyOnThePayPopUp();
    } catch (const std::runtime_error&) {
        note("the packages are covered");
    }
}

void Monkey::buyOnThePayPopUp() {
    using namespace GlobalConstUIName;
    if (mDriver.popUp() != CENTER_PVP_PAY) {
        note("to the top-up");
        showPopUp(CENTER_PVP_PAY);
        mDriver.settle();
    }
    std::vector<std::string> offered;
    for (const auto& [id, row] : GlobalData::$mConfig_pay.members()) {
        if (mDriver.shows(id + "/buy")) offered.push_back(id + "/buy");
    }
    if (offered.empty()) return note("nothing to buy");
    const std::string& chosen = offered[mDice() % offered.size()];
    note("buy " + chosen);
    mDriver.tap(chosen);
    mDriver.settle();
    if (mDriver.popUp() == CENTER_PVP_PAY && mDriver.shows("center_pvp_pay/close")) mDriver.tap("center_pvp_pay/close");
}
