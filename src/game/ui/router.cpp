/*
 * Turns a requested id into what the centre layer shows. The hub is built once and kept by a
 * strong reference, while other screens are built anew for each opening and replace the panel in
 * their slot. Slots hold panels weakly, so a panel that has gone reads as null. mCurrPanel filters
 * out repeated requests, and mScreen_ID and mLastPanel_ID together tell whether something lies
 * over the current screen.
 */
#include "game/ui/router.h"

#include "core/log.h"
#include "game/global/app_state.h"
#include "game/global/dialogs.h"
#include "game/global/global_config.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/navigation.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/ports/edition_sdk.h"
#include "game/ports/guide.h"
#include "game/ui/game.h"
#include "game/ui/layout_ui_pop.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/screen_table.h"
#include "platform/animation/animation_clock.h"

using GlobalConstUIName::CENTER_MAIN;

void LayoutUICenter::init() {
    setY(GlobalConfig::TOP_HEIGHT_NORMAL);
    if (const Screen* hub = ScreenTable::find(CENTER_MAIN)) {
        mPanelCenterMain = hub->build({});
        mPanelCenterMain->setName(CENTER_MAIN);
        mSlots[CENTER_MAIN] = mPanelCenterMain.get();
    }
    showPanel(CENTER_MAIN, true);
}

void LayoutUICenter::onDispose() {
    mAhead.clear();
    discard(mPanelCenterMain);
    LayoutUI::onDispose();
}

void LayoutUICenter::showPanel(std::string id, bool isF, bool noSave, const std::any& data, bool closePopAll) {
    GlobalData::$reLoginGame = false;
    // A request with noSave leaves mCurrPanel alone, so a pop-up can be asked for again and is
    // then built anew.
    if (!id.empty() && id == mCurrPanel) return;

    const bool isHub = id.empty() || id == CENTER_MAIN;
    const Screen* screen = ScreenTable::find(id);
    // Stands before the current id is changed and pop-ups are closed, so a refused request leaves
    // the player where he was.
    if (screen && screen->refused && screen->refused()) return;

    if (id.empty()) {
        mCurrPanel = CENTER_MAIN;
    } else if (!noSave) {
        GlobalFunction::set_panelIDsort(id);
        mCurrPanel = id;
    }
    editionSdk().showToolbar(false);
    if (closePopAll) game().closePopForPanel();

    overlay().clearIfNoGuide();
    overlay().hideAnimationLayer();
    // A pop-up shows the screen below it.
    if (noSave) uncoverHub();
    if (isHub) {
        showHub(isF, !id.empty());
    } else if (screen) {
        open(*screen, data);
    }
    // Set last, so code that runs while the panel is built and placed still sees the previous ids.
    // After a request with noSave the two differ, and checkPanelIsCurrentScreen gives false until
    // reSetLastPanel_ID evens them out.
    mScreen_ID = mCurrPanel;
    mLastPanel_ID = std::move(id);
}

void LayoutUICenter::reopen(std::string id, const std::any& data) {
    // Without this, showPanel would return at once for the current id.
    mCurrPanel.clear();
    showPanel(std::move(id), false, false, data);
}

void LayoutUICenter::showHub(bool isF, bool advanceGuide) {
    addAt(mPanelCenterMain);
    // Under a cover the update is put off, and the mark lets uncoverHub make up for it later.
    mHubStale = overlay().coversStage();
    if (!mHubStale) refreshHub(isF);
    editionSdk().showToolbar(true);
    if (advanceGuide) guide().nextGuideStep();
}

void LayoutUICenter::refreshHub(bool isF) {
    if (mPanelCenterMain) mPanelCenterMain->update();
    if (!isF) GlobalData::$mEventDispatcher->dispatch(MainEvent::UPDATE_CENTER_MAIN_TEAMSET);
}

void LayoutUICenter::uncoverHub() {
    // The mark is cleared even if the hub is no longer the current screen. Nothing is lost, since
    // showHub decides afresh the next time the hub is shown.
    if (!std::exchange(mHubStale, false)) return;
    if (mCurrPanel == CENTER_MAIN && mPanelCenterMain && mPanelCenterMain->parent() == this) refreshHub(false);
}

void LayoutUICenter::open(const Screen& screen, const std::any& data) {
    // The slot's old panel is disposed of before the new one is built. If the build then gives
    // null, the old one is gone all the same.
    releaseSlot(screen.slot);
    // The slot is only a weak reference, so this one keeps the panel alive until it has been
    // placed.
    const Ref<PanelBase> panel = screen.build(data);
    if (!panel) return;
    panel->setName(std::string(screen.id));
    mSlots[std::string(screen.slot)] = panel.get();
    subscribe(screen);

    if (screen.before) screen.before();
    if (screen.place == Screen::Place::centre) {
        addAt(panel);
    } else {
        game().openPopForPanel(panel);
    }
    if (screen.after) screen.after();
    // The panel's pictures now hold what was decoded ahead for it.
    mAhead.opened(screen.id);
}

void LayoutUICenter::askAhead(std::string_view id) {
    if (!isDisposed()) letGoLater(mAhead.askFor(id));
}

void LayoutUICenter::askAhead(std::string_view id, const std::vector<std::string>& pictures) {
    if (!isDisposed()) letGoLater(mAhead.askFor(id, pictures));
}

void LayoutUICenter::letGoLater(std::uint64_t asking) {
    // On the services' clock, which purging the screens' animations does not stop.
    if (asking)
        AnimationClock::system().after(this, PagesAhead::kHeldSeconds, [this, asking] { mAhead.letGoOf(asking); });
}

void LayoutUICenter::releaseSlot(std::string_view id) {
    if (PanelBase* previous = slotOf(id)) previous->dispose();
}

void LayoutUICenter::subscribe(const Screen& screen) {
    for (const auto& [event, action] : screen.subscriptions) {
        if (std::find(mSubscribed.begin(), mSubscribed.end(), event) != mSubscribed.end()) continue;
        mSubscribed.push_back(event);
        GlobalData::$mEventDispatcher->on(event, this, action);
    }
}

void LayoutUICenter::addAt(PanelBase* panel) {
    removeChildren();
    addChild(panel);
}

PanelBase* LayoutUICenter::slotOf(std::string_view id) const {
    const Screen* screen = ScreenTable::find(id);
    // An id that is not registered is tried as the name of a slot.
    const auto slot = mSlots.find(screen ? screen->slot : id);
    return slot == mSlots.end() ? nullptr : slot->second.get();
}

bool LayoutUICenter::wasBuilt(std::string_view id) const {
    return mSlots.contains(id);
}

LayoutUICenter* router() {
    // Tests the game object first, because game() is of use only once that exists.
    return GlobalData::$mGameClassObject ? game().mLayoutUICenter.get() : nullptr;
}

void showScreen(std::string id, const std::any& data) {
    if (router()) router()->showPanel(std::move(id), false, false, data);
}

void showPopUp(std::string id, const std::any& data) {
    if (router()) router()->showPanel(std::move(id), false, true, data);
}

void askAhead(std::string_view id) {
    if (router()) router()->askAhead(id);
}

void askAhead(std::string_view id, const std::vector<std::string>& pictures) {
    if (router()) router()->askAhead(id, pictures);
}
