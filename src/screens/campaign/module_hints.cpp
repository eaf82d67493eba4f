/*
 * Sets the overlay's arrowhead at a fixed spot on the bottom menu, in the arena's case only when
 * the first team is large enough.
 */
#include "screens/campaign/module_hints.h"

#include "core/tools.h"
#include "game/global/player.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "rules/player_record.h"

namespace {

constexpr int kArenaTeamSize = 3;

void pointAtMenu(double x) {
    constexpr double kMenuY = 890;
    constexpr double kWholeExtraHeight = 100;
    overlay().addArrowhead(x, kMenuY, kWholeExtraHeight);
}

}  // namespace

void ModuleHints::pointAtHub() {
    pointAtMenu(59);
}

void ModuleHints::pointAtArena() {
    // A count of 3 is enough; at 2 nothing is drawn.
    if (Tools::getArrayNum(GlobalData::$userData()[PlayerRecord::team][0]) >= kArenaTeamSize) pointAtMenu(269);
}
