#include "platform/controls/pop_up_manager.h"

#include "platform/scene/quad.h"
#include "platform/scene/stage.h"

namespace PopUpManager {

void addPopUp(DisplayObject* popUp, Ref<DisplayObject> overlay) {
    Stage* stage = Stage::current();
    if (overlay) {
        overlay->setSize(stage->size().width, stage->size().height);
        stage->addChild(overlay);
        popUp->once(Events::kRemovedFromStage, overlay, [overlay = overlay.get()] { overlay->dispose(); });
    }
    centerPopUp(popUp);
    stage->addChild(popUp);
}

void centerPopUp(DisplayObject* popUp) {
    const Size stage = Stage::current()->size();
    popUp->setPosition(std::round((stage.width - popUp->width()) / 2), std::round((stage.height - popUp->height()) / 2));
}

}  // namespace PopUpManager
