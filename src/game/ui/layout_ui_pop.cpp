/*
 * Keeps the open pop-ups in a stack, with one backdrop that moves to lie under the topmost. Both
 * ways of closing go through dismiss, which takes panels out of mArr at once but disposes of them
 * after the shrinking, so count() and top() already leave out a panel that is still visible. A
 * panel that leaves the stage in another way is dropped by forget.
 */
#include "game/ui/layout_ui_pop.h"

#include <algorithm>
#include <cmath>

#include "game/global/app_state.h"
#include "game/global/main_event.h"
#include "game/global/stage_metrics.h"
#include "game/ui/panel_base.h"
#include "platform/animation/animation_clock.h"
#include "platform/scene/quad.h"

namespace {

constexpr double kBackdropAlpha = 0.75;
constexpr double kFaintAlpha = 0.1;
constexpr double kGrowSeconds = 0.2;
constexpr double kGrowFromScale = 0.8;
constexpr double kShrinkSeconds = 0.1;
constexpr double kShrinkToScale = 0.6;

void growIn(PanelBase* popUp) {
    const Point middle{popUp->_width / 2, popUp->_height / 2};
    popUp->setPivot(middle.x, middle.y);
    // The position moves by as much as the pivot, so the panel stays in place and scales about its
    // middle. One of 600 by 400 at y 100 gets the pivot 300, 200 and the position 300, 300.
    popUp->setPosition(middle.x, popUp->y() + middle.y);
    popUp->setScale(kGrowFromScale);
    popUp->setAlpha(kFaintAlpha);
    tween(popUp, kGrowSeconds).scaleTo(1).fadeTo(1).ease(Ease::in);
}

void announceClose() {
    GlobalData::$mEventDispatcher->dispatch(MainEvent::CLOSE_POPBLACK_SELF);
}

}  // namespace

bool LayoutUIPop::_effect = true;

LayoutUIPop::LayoutUIPop()
    : mBackdrop(make<Quad>(GlobalData::$mStageWidth, GlobalData::$mStageHeight, 0x000000, kBackdropAlpha)) {}

LayoutUIPop::~LayoutUIPop() = default;

PanelBase* LayoutUIPop::top() const {
    return mArr.empty() ? nullptr : mArr.back().get();
}

void LayoutUIPop::addPop(PanelBase* popUp) {
    // Both handlers are attached before addChild below, which may put the panel on the stage at
    // once.
    popUp->once(Events::kAddedToStage, this, [this, popUp] { placeOnStage(popUp); });
    // A battle takes the whole layer off the stage, and the panels end with that.
    popUp->once(Events::kRemovedFromStage, this, [this, popUp] { forget(popUp); });
    mArr.emplace_back(popUp);
    addChild(mBackdrop);
    addChild(popUp);
}

void LayoutUIPop::placeOnStage(PanelBase* popUp) {
    if (const DisplayObject* frame = popUp->childAt(0)) {
        popUp->setY(std::trunc((GlobalData::$mStageHeight - frame->height()) / 2));
    }
    // Sent before growIn moves the pivot, so listeners still read y as the top edge.
    popUp->dispatch(MainEvent::POP_LAYOUT_Y_IS_OK);
    if (_effect) growIn(popUp);
}

void LayoutUIPop::closePop(int id, Callback closed) {
    if (id < 0) {
        if (!closeAll(std::move(closed))) return;
    } else if (id < count()) {
        // With two panels open, id 1 closes the top one and id 2 closes none; the event goes out
        // in both cases.
        dismiss({mArr.back()}, std::move(closed));
    }
    announceClose();
}

void LayoutUIPop::closePanel(PanelBase* popUp, Callback closed) {
    // For a panel no longer in the stack the callback is not run.
    if (std::find(mArr.begin(), mArr.end(), popUp) == mArr.end()) return;
    dismiss({popUp}, std::move(closed));
    announceClose();
}

bool LayoutUIPop::closeAll(Callback closed) {
    // Read before dismiss empties mArr. With effects on and an empty stack the callback still
    // runs, but no event follows.
    const bool announced = !_effect || !mArr.empty();
    mBackdrop->removeFromParent();
    dismiss(mArr, std::move(closed));
    return announced;
}

void LayoutUIPop::dismiss(std::vector<Ref<PanelBase>> panels, Callback closed) {
    for (const Ref<PanelBase>& panel : panels) {
        // The list is the function's own copy, so erasing from mArr does not disturb this loop
        // even when closeAll passes mArr itself.
        std::erase(mArr, panel);
        // A second tap on a close button would otherwise close the next pop-up as well.
        panel->setTouchable(false);
    }
    const auto finish = [this, panels, closed = std::move(closed)] {
        for (const Ref<PanelBase>& panel : panels) panel->dispose();
        placeBackdrop();
        if (closed) closed();
    };
    if (!_effect || panels.empty()) {
        finish();
        return;
    }
    // Ends a growth still under way, which would pull against the shrinking. When several close,
    // the others stand still until finish disposes of them all.
    stopAnimationsOf(panels.front());
    tween(panels.front(), kShrinkSeconds).scaleTo(kShrinkToScale).fadeTo(kFaintAlpha).ease(Ease::in);
    after(this, kShrinkSeconds, finish);
}

void LayoutUIPop::forget(const PanelBase* popUp) {
    // A panel that dismiss has already taken out is not found here, and the backdrop stays as it
    // is.
    if (std::erase(mArr, popUp) > 0) placeBackdrop();
}

void LayoutUIPop::placeBackdrop() {
    // Taken out first, so that the top panel's index is counted without it and inserting there
    // lands directly beneath that panel. With no panel left it stays off.
    mBackdrop->removeFromParent();
    if (const int index = indexOf(top()); index >= 0) addChildAt(mBackdrop, index);
}
