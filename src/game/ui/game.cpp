/*
 * Runs the root of the scene: one background image at the bottom, the layers above it, alerts and
 * the busy veil. Alerts pass through `openPopUp`, which shows one at once or puts it into `mlist`;
 * `dismissPopUp` and `openNext` bring up the waiting ones in order of arrival. Panels take another
 * path, through the pop-up layer, and do nothing while that layer is absent. The constructor
 * registers the object globally, and `game()` depends on that.
 */
#include "game/ui/game.h"

#include <cmath>

#include "game/global/app_state.h"
#include "game/global/logout.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/ports/battle_stage.h"
#include "game/ports/guide.h"
#include "game/ui/alert_queue.h"
#include "game/ui/layout_ui_loading.h"
#include "game/ui/layout_ui_pop.h"
#include "game/ui/router.h"
#include "platform/scene/image.h"

using namespace GlobalConstUIName;

namespace {

constexpr double kDesignHeight = 960;
constexpr double kHubBackgroundY = 86;

/// What they ask, such as whether to take the guide, concerns the player who is leaving; answered on the login screen,
/// it would start the guide there.
const Logout::Reset kForgetAlerts{Logout::Step::selections, [] {
                                      if (!GlobalData::$mGameClassObject) return;
                                      // The waiting alerts go first, so that closing the shown one
                                      // cannot bring up the next.
                                      game().discardWaitingPopUps();
                                      game().closePopUp();
                                  }};

Texture backgroundTexture(const std::string& name) {
    const bool fromPack = name == UI_IMG_BACKGROUND || name == PNG_BG_AVATAR || name == PNG_BG_CENTER_MAIN;
    return fromPack ? GlobalFunction::getTextureByBD(name) : GlobalFunction::getTexture(name);
}

}  // namespace

// Dereferences without a check, so a `Game` must exist; code that may run without one tests the
// pointer first, as the reset above does.
Game& game() {
    return *GlobalData::$mGameClassObject;
}

Game::Game() : mPopUpContentManager(std::make_unique<AlertQueue>()) {
    GlobalData::$mGameClassObject = this;
}

Game::~Game() {
    // Only its own registration is cleared; if another `Game` has registered since, that one
    // stays.
    if (GlobalData::$mGameClassObject == this) GlobalData::$mGameClassObject = nullptr;
}

void Game::onDispose() {
    discardWaitingPopUps();
    mPopUpContentManager->dispose();
    discard(mLayoutUIService);
    clearGameUI();
    Container::onDispose();
}

void Game::setBgImg(const std::string& name) {
    if (!mBgImg) {
        mBgImg = make<Image>(Texture());
        mBgImg->setTouchable(false);
        mBgImg->setBlend(Blend::none());
        addChildAt(mBgImg, 0);
    }
    // The image's name records which background is loaded, so asking for the same one again
    // fetches no texture.
    if (mBgImg->name() != name) {
        mBgImg->setName(name);
        const Texture next = backgroundTexture(name);
        // Has to be taken before `setTexture` replaces it. Only one earlier texture is held,
        // enough for two backgrounds that alternate.
        mPreviousBackground = mBgImg->texture();
        mBgImg->setTexture(next);
        mBgImg->readjustSize();
    }
    // Runs even when the name is unchanged, so a changed stage size is taken into account.
    placeBackground();
}

void Game::placeBackground() {
    const Point centered{std::trunc((GlobalData::$mStageWidth - mBgImg->width()) / 2),
                         std::trunc((GlobalData::$mStageHeight - mBgImg->height()) / 2)};
    const std::string& name = mBgImg->name();
    if (name == UI_IMG_BACKGROUND) {
        mBgImg->setPosition(centered);
    } else if (name == UI_IMG_INDEX_BG) {
        mBgImg->setPosition(0, 0);
    } else if (name == PNG_BG_CENTER_MAIN) {
        // Shifts by half of what the stage has beyond the design height: on a stage 1100 high, 86
        // + 70 = 156.
        mBgImg->setPosition(0, kHubBackgroundY + std::trunc((GlobalData::$mStageHeight - kDesignHeight) / 2));
    } else {
        if (centered.x < 0) mBgImg->setX(centered.x);
        if (centered.y < 0) mBgImg->setY(centered.y);
    }
}

void Game::setBgImgToBACKGROUND() {
    setBgImg(UI_IMG_BACKGROUND);
}

void Game::removeLayers() {
    for (const Ref<DisplayObject>& child : children()) {
        if (child.get() != mBgImg.get()) removeChild(child);
    }
}

void Game::addGameLayers() {
    addChild(mLayoutUICenter);
    addChild(mLayoutUITop);
    addChild(mLayoutUIBottom);
    // Later children cover earlier ones, so the pop-up layer comes last.
    addChild(mLayoutUIPop);
}

void Game::clearGameUI() {
    // The screens that go may still ask for the layers, so the fields are emptied last.
    for (LayoutUI* layer :
         std::initializer_list<LayoutUI*>{mLayoutUITop, mLayoutUICenter, mLayoutUIBottom, mLayoutUIPop}) {
        if (layer) layer->dispose();
    }
    mLayoutUITop = nullptr;
    mLayoutUICenter = nullptr;
    mLayoutUIBottom = nullptr;
    mLayoutUIPop = nullptr;
}

void Game::firstMap() {
    guide().startGuide("B");
}

void Game::openPopUp(DisplayObject* alert, bool modal) {
    // Happens even if the alert only joins the queue.
    battleStage().stopAutoFighting();
    if (isPopUp_Open()) {
        // The queue holds a reference, which keeps the alert alive until its turn.
        mlist.push_back({alert, modal});
    } else {
        mPopUpContentManager->addOne(alert, modal);
    }
}

void Game::openNext() {
    if (mlist.empty()) return;
    const WaitingAlert next = std::move(mlist.front());
    // Taken out before it is shown, so a call made while it opens cannot show it twice.
    mlist.pop_front();
    mPopUpContentManager->addOne(next.content, next.modal);
}

void Game::closePopUp() {
    mPopUpContentManager->close();
}

void Game::dismissPopUp(const DisplayObject* alert) {
    if (mPopUpContentManager->content() == alert) closePopUp();
    // With B waiting, dismissing the shown A closes it and opens B. If C has already replaced A, C
    // stays and B goes on waiting.
    if (!isPopUp_Open()) openNext();
}

bool Game::isPopUp_Open() const {
    return mPopUpContentManager->isOpen();
}

void Game::discardWaitingPopUps() {
    mlist.clear();
}

int Game::openPopForPanel(PanelBase* panel) {
    if (mLayoutUIPop) {
        // `removeLayers` may have taken the layer off the root; adding it again puts it on top.
        if (!mLayoutUIPop->parent()) addChild(mLayoutUIPop);
        panel->mPop_currID = kTopPopUp;
        mLayoutUIPop->addPop(panel);
    }
    return kTopPopUp;
}

void Game::closePopForPanel(int id, Callback closed) {
    // Without the layer, `closed` does not run.
    if (mLayoutUIPop) mLayoutUIPop->closePop(id, std::move(closed));
}

void Game::closePanel(PanelBase* panel, Callback closed) {
    if (mLayoutUIPop) mLayoutUIPop->closePanel(panel, std::move(closed));
}

void Game::setLoading() {
    if (mLayoutLoading) return;
    mLayoutLoading = make<LayoutUILoading>();
    // Whatever takes the veil away, such as a change of layers, ends the wait.
    mLayoutLoading->once(Events::kRemovedFromStage, this, [this] {
        // Emptying the field here lets the next `setLoading` build a new veil, however this one
        // went.
        mLayoutLoading = nullptr;
        setTouchable(true);
    });
    addChild(mLayoutLoading);
}

void Game::delLoading() {
    // Only removes the veil; the listener set in `setLoading` does the rest.
    if (mLayoutLoading) mLayoutLoading->removeFromParent();
}
