#pragma once

#include "platform/scene/container.h"

namespace PopUpManager {

/// Shows an object on top of a layer that lies over the whole stage, centred. With an overlay it is modal: that is
/// stretched over the stage behind it, takes every other touch, and goes when the pop-up leaves the stage.
void addPopUp(Container& layer, DisplayObject* popUp, DisplayObject* overlay = nullptr);
/// Sets the position to half of what the stage has to spare around `width()` and `height()`, in whole units.
void centerPopUp(DisplayObject* popUp);

}  // namespace PopUpManager
