/*
 * Removes the login layer's weather when a guide starts, and after an opening guide brings the
 * game back to the naming panel, over the existing login layer or over a newly built interface.
 */
#include "screens/guide/opening.h"

#include "game/global/app_state.h"
#include "game/global/screen_ids.h"
#include "game/ui/game.h"
#include "game/ui/layout_ui_pop.h"
#include "screens/login/layout_ui_service.h"

void Opening::stopWeather() {
    if (loginLayer()) loginLayer()->removeWeather();
}

void Opening::showNamingScreen() {
    game().removeLayers();
    game().setTouchable(true);
    if (loginLayer()) {
        game().addChild(game().mLayoutUIService);
        game().addChild(game().mLayoutUIPop);
    } else {
        game().initUILayout();
    }
    loginLayer()->showPanel(GlobalConstUIName::SERVICE_MASTERNAME);
    GlobalData::$traceRollInfoB = true;
}
