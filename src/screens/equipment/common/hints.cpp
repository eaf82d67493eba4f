/*
 * Compares the guide's current hint with a given one, and puts the arrowhead on a control or
 * clears it.
 */
#include "screens/equipment/common/hints.h"

#include "game/global/stage_metrics.h"
#include "game/ports/guide.h"
#include "game/ui/game.h"
#include "game/ui/layout_ui_pop.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/panel_base.h"

namespace EquipHints {

bool isDue(std::string_view hint) {
    return guide().checkGuideType() == hint;
}

void pointAt(const DisplayObject* control) {
    if (!control) return overlay().clearIfNoGuide();
    Point place = control->boundsIn(&game()).center();
    if (const PanelBase* popUp = game().mLayoutUIPop->top(); popUp && popUp->contains(control)) {
        // Measured inside the pop-up, then moved down as for a centred one: on a stage 960 high, a
        // 580 pop-up adds 190.
        place = control->boundsIn(popUp).center() + Point{0, (GlobalData::$mStageHeight - popUp->_height) / 2};
    }
    overlay().addArrowhead(place.x, place.y);
}

}  // namespace EquipHints
