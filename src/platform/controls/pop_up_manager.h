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

/// Shows one pop-up at a time, centred, and centres it again when it dispatches `Events::kResize`. A tap outside the
/// content and the back key close it.
class PopUpContentManager : public Owner {
public:
    /// Throws `std::logic_error` while other content is open.
    void open(DisplayObject* content, bool modal = true);
    /// Takes the content off the stage. Content that leaves the stage by itself counts as closed without this call.
    virtual void close();
    bool isOpen() const { return content() != nullptr; }
    DisplayObject* content() const;

protected:
    /// Gets every touch that reaches the stage while content is open. By default it closes at an outside tap.
    virtual void onStageTouch(TouchEvent& touch);
    /// By default it closes.
    virtual void onBackKey();
    /// Feed it every step of a touch: true at the end of one that began and ended outside the content now open.
    bool isOutsideTap(const TouchEvent& touch);
    void onDispose() override;

private:
    Ref<DisplayObject> forget();

    Ref<DisplayObject> mContent;
    Scope mWhileOpen;
    bool mBeganOutside = false;
};
