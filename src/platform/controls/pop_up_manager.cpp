#include "platform/controls/pop_up_manager.h"

#include "platform/scene/stage.h"

namespace PopUpManager {

void addPopUp(Container& layer, DisplayObject* popUp, DisplayObject* overlay) {
    if (overlay) {
        overlay->setSize(Stage::current()->size().width, Stage::current()->size().height);
        layer.addChild(overlay);
        popUp->once(Events::kRemovedFromStage, overlay, [overlay] { overlay->dispose(); });
    }
    layer.addChild(popUp);
    centerPopUp(popUp);
}

void centerPopUp(DisplayObject* popUp) {
    const Size stage = Stage::current()->size();
    popUp->setPosition(std::round((stage.width - popUp->width()) / 2),
                       std::round((stage.height - popUp->height()) / 2));
}

}  // namespace PopUpManager
