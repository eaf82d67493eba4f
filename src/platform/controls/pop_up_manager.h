#pragma once

#include <functional>

#include "platform/scene/container.h"

/// Shows objects above all other children of the stage. A modal one stands on an overlay that takes every other touch.
namespace PopUpManager {

using OverlayFactory = std::function<Ref<DisplayObject>()>;

/// The overlay is stretched over the stage. Without a factory it is invisible.
void setOverlayFactory(OverlayFactory factory);

/// The overlay goes when the pop-up leaves the stage, however that happens.
void addPopUp(DisplayObject* popUp, bool modal = true, bool centered = true);
void removePopUp(DisplayObject* popUp);
/// Sets the position to half of what the stage has to spare around `width()` and `height()`, in whole units.
void centerPopUp(DisplayObject* popUp);

}  // namespace PopUpManager
