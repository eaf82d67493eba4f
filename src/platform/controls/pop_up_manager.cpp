/*
 * Puts pop-ups on the stage, with an overlay beneath the modal ones, and manages content that
 * closes by a tap outside it or the back key. `PopUpContentManager` holds at most one content at a
 * time, and `open` ties its listeners to `mWhileOpen`. When the content goes, `forget` drops these
 * listeners and the reference together, ready for the next `open`.
 */
#include "platform/controls/pop_up_manager.h"

#include <stdexcept>

#include "platform/controls/control.h"
#include "platform/host/host.h"
#include "platform/scene/quad.h"

namespace PopUpManager {

namespace {
OverlayFactory overlayFactory;
}

void setOverlayFactory(OverlayFactory factory) {
    overlayFactory = std::move(factory);
}

void addPopUp(DisplayObject* popUp, bool modal, bool centered) {
    Stage* stage = Stage::current();
    if (modal) {
        // Without a factory the overlay is an invisible quad, stretched over the stage.
        const Ref<DisplayObject> overlay =
            overlayFactory ? overlayFactory() : Ref<DisplayObject>(make<Quad>(1, 1, 0, 0));
        overlay->setSize(stage->size().width, stage->size().height);
        stage->addChild(overlay);
        // Tied to the removal itself, so the overlay goes however the pop-up is taken away.
        popUp->once(Events::kRemovedFromStage, overlay, [overlay = overlay.get()] { overlay->dispose(); });
    }
    stage->addChild(popUp);
    if (centered) centerPopUp(popUp);
}

void removePopUp(DisplayObject* popUp) {
    popUp->removeFromParent();
}

void centerPopUp(DisplayObject* popUp) {
    const Size stage = Stage::current()->size();
    // Rounded to whole positions: a pop-up 301 wide on a stage of 800 stands at 250, not 249.5.
    popUp->setPosition(std::round((stage.width - popUp->width()) / 2),
                       std::round((stage.height - popUp->height()) / 2));
}

}  // namespace PopUpManager

void PopUpContentManager::open(DisplayObject* content, bool modal) {
    if (isOpen()) {
        throw std::logic_error(
            "Pop-up content is already open. Close the previous content before opening new content.");
    }
    mContent = content;
    Stage* stage = Stage::current();
    stage->on(Events::kTouch, &mWhileOpen, [this](TouchEvent& touch) { onStageTouch(touch); });
    stage->on(HostEvents::kKeyDown, &mWhileOpen, [this](KeyEvent& event) {
        if (event.key == Key::back && !std::exchange(event.handled, true)) onBackKey();
    });
    content->on(Events::kResize, &mWhileOpen, [content] { PopUpManager::centerPopUp(content); });
    // Covers removal by other code than `close`.
    content->on(Events::kRemovedFromStage, &mWhileOpen, [this] { forget(); });
    PopUpManager::addPopUp(content, modal);
}

void PopUpContentManager::close() {
    // Forgets before removing, so the removal listener is already gone, while the local reference
    // holds the content until it is off the stage. With nothing open this does nothing.
    if (const Ref<DisplayObject> closing = forget()) PopUpManager::removePopUp(closing);
}

Ref<DisplayObject> PopUpContentManager::forget() {
    mWhileOpen.reset();
    mBeganOutside = false;
    return std::exchange(mContent, nullptr);
}

DisplayObject* PopUpContentManager::content() const {
    return mContent;
}

void PopUpContentManager::onStageTouch(TouchEvent& touch) {
    if (isOutsideTap(touch)) close();
}

void PopUpContentManager::onBackKey() {
    close();
}

bool PopUpContentManager::isOutsideTap(const TouchEvent& touch) {
    if (!mContent) return false;
    const bool outside = !mContent->hitTest(mContent->globalToLocal(touch.position));
    if (touch.began()) mBeganOutside = outside;
    // The touch must both begin and end outside, so a drag from the content to beside it does not
    // close it.
    return touch.ended() && std::exchange(mBeganOutside, false) && outside;
}

void PopUpContentManager::onDispose() {
    PopUpContentManager::close();
    Owner::onDispose();
}
