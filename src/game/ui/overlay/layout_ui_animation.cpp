/*
 * Holds the overlay above the game's screens: an animation layer with a guide layer over it, each
 * on its own clock, and both clocks driven by one frame listener. An animation that covers the
 * stage hides the screens beneath, which are remembered in mCovered and shown again when the layer
 * is hidden or cleared. The guide and the animations are cleared separately, by clear and
 * clearAnimationLayer, and a logout needs both.
 */
#include "game/ui/overlay/layout_ui_animation.h"

#include "game/global/app_state.h"
#include "game/global/logout.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/ui/game.h"
#include "game/ui/overlay/guide_layer.h"
#include "game/ui/overlay/staging.h"
#include "game/ui/router.h"
#include "platform/scene/one_per_stage.h"

namespace {

constexpr double kDesignHeight = 960;
constexpr int kDrawsTab = 0;

const Logout::Reset kClearOverlay{Logout::Step::overlay, [] { overlay().clearForLogout(); }};

}  // namespace

LayoutUIAnimation& LayoutUIAnimation::getOnlyExample() {
    return onePerStage<LayoutUIAnimation>();
}

LayoutUIAnimation::LayoutUIAnimation()
    : mAnimationClock(make<AnimationClock>()), mAnimationLayer(add<Container>()), mGuideLayer(add<GuideLayer>()) {
    setName("overlay");
    setTouchable(true);
    mAnimationLayer->setTouchable(false);
    on(Events::kEnterFrame, this, [this](const FrameEvent& frame) {
        // A pause stops both clocks at once, and clear lifts it.
        if (!mIsPlay) return;
        mAnimationClock->advance(frame.passedSeconds);
        mGuideLayer->guideClock().advance(frame.passedSeconds);
    });
}

LayoutUIAnimation::~LayoutUIAnimation() = default;

bool LayoutUIAnimation::show() {
    Game* root = GlobalData::$mGameClassObject;
    if (root) root->addChild(this);
    // Brought to the front, it may now stand over layers that were above it.
    if (root && mCoversStage) hideCovered();
    return root != nullptr;
}

void LayoutUIAnimation::coverStage() {
    mCoversStage = true;
    hideCovered();
}

bool LayoutUIAnimation::coversStage() const {
    // While the layer is hidden the flag stays set, so that showAnimationLayer can cover the stage
    // again.
    return mCoversStage && mAnimationLayer->visible();
}

void LayoutUIAnimation::hideCovered() {
    Container* root = parent();
    if (!root || !mAnimationLayer->visible()) return;
    // The walk stops at the overlay itself, because layers in front of it are not covered.
    for (int i = 0; i < root->numChildren() && root->childAt(i) != this; ++i) {
        DisplayObject* below = root->childAt(i);
        // What is already hidden is not recorded. showCovered would otherwise reveal screens that
        // someone else had hidden, and repeated calls would record the same ones twice.
        if (!below->visible()) continue;
        below->setVisible(false);
        mCovered.emplace_back(below);
    }
}

void LayoutUIAnimation::showCovered() {
    // The references are weak, since a screen may be disposed while it is covered.
    for (const Weak<DisplayObject>& below : std::exchange(mCovered, {})) {
        if (below) below->setVisible(true);
    }
}

Container* LayoutUIAnimation::addCentred(double y) {
    return mAnimationLayer->add(make<Container>(), {Staging::screen().width / 2, y});
}

void LayoutUIAnimation::addArrowhead(double x, double y, double yOffset) {
    // A running guide owns the guide layer, and the arrowhead would replace its step.
    if (!GlobalData::$currentGuide.empty()) return;
    // The offset is a percentage of the height beyond 960: on a screen 1160 high, a yOffset of 50
    // moves the arrowhead down by 100.
    y += yOffset * (Staging::screen().height - kDesignHeight) / 100;
    mGuideLayer->addMaskAndStory(
        Value::object({{"t", static_cast<int>(GuideLayer::kPointerOnly)}, {"x", x}, {"y", y}}));
}

void LayoutUIAnimation::clear() {
    mGuideLayer->clear();
    mIsPlay = true;
}

void LayoutUIAnimation::clearIfNoGuide() {
    if (GlobalData::$currentGuide.empty()) clear();
}

void LayoutUIAnimation::clearAnimationLayer() {
    // The flag goes first, so that a later show does not hide the screens again.
    mCoversStage = false;
    showCovered();
    mAnimationLayer->disposeChildren();
    mAnimationLayer->setTouchable(false);
    mAnimationLayer->setVisible(true);
    // Before the screens are opened, so that what they start here is not cut off.
    mAnimationClock->purge();

    // Taken first, because opening a screen clears this layer again.
    const std::string drawScreen = std::exchange(mTempUIName, {});
    if (drawScreen.empty()) return;
    GlobalData::$shopHubTab = kDrawsTab;
    showScreen(GlobalConstUIName::CENTER_SHOPANDVIP);
    showPopUp(drawScreen);
}

bool LayoutUIAnimation::keepsAnimations() const {
    // Decides whether hiding the layer keeps its animations for later or disposes them.
    return mAnimationLayer->touchable() || GlobalData::$userData()["isInActivityTime"].truthy();
}

void LayoutUIAnimation::hideAnimationLayer() {
    // A cover raised for what is still to be built stays raised over the screen shown under it.
    if (mCoversStage && mAnimationLayer->numChildren() == 0) return;
    if (!keepsAnimations()) return clearAnimationLayer();
    // The children stay and their clock keeps running while they are out of sight.
    mAnimationLayer->setVisible(false);
    showCovered();
}

void LayoutUIAnimation::showAnimationLayer() {
    // If they were not to be kept, hiding has already disposed them and there is nothing to bring
    // back.
    if (!keepsAnimations()) return;
    mAnimationLayer->setVisible(true);
    if (mCoversStage) hideCovered();
}

void LayoutUIAnimation::clearForLogout() {
    // Emptied first, because clearAnimationLayer would otherwise open the waiting draw screen
    // during the logout.
    mTempUIName.clear();
    clear();
    clearAnimationLayer();
}

void LayoutUIAnimation::heartbeat(DisplayObject* object, double scale1, double scale2, double time, double wait,
                                  AnimationClock& clock) {
    if (!object) return;
    // This removes every motion of the object on this clock, so a fade of the same object has to
    // be started after the heartbeat.
    clock.removeAllOf(object);
    // One call makes half a beat and its end starts the other half. With 1.3 and 1.6, an object at
    // 1.3 waits and grows to 1.6. From there it shrinks back without waiting.
    const bool grows = object->scaleX() <= scale1;
    clock.tween(object, time)
        .scaleTo(grows ? scale2 : scale1)
        .ease(Ease::inOut)
        .delay(grows ? wait : 0)
        .onComplete(object, [=, &clock] { heartbeat(object, scale1, scale2, time, wait, clock); });
}

void LayoutUIAnimation::onDispose() {
    // The guide's clock is not touched here, as the guide layer disposes its own.
    mAnimationClock->dispose();
    BaseLayer::onDispose();
}
