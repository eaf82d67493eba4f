/*
 * Brings the game up along two tracks that run side by side, the asset load and the configuration
 * request, and then swaps the scene's layers as the player moves on. Both tracks end in
 * `initGame`, which goes on once a flag for each is set, whichever comes last. `initUILayout` then
 * builds the login layer, and is entered again after a logout; `initUIGroup` puts the game's
 * layers in its place. The progress flags are globals, so the constructor has to reset them for a
 * new scene.
 */
#include "app/root_scene.h"

#include <algorithm>

#include "app/asset_loading.h"
#include "app/configuration.h"
#include "app/loading_screen.h"
#include "core/log.h"
#include "editions/global_pay.h"
#include "game/global/app_state.h"
#include "game/global/global_config.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/quit_game.h"
#include "game/global/sound_manager.h"
#include "game/global/sound_switches.h"
#include "game/global/system_alert.h"
#include "game/global/ui_names.h"
#include "game/ports/guide.h"
#include "game/ports/top_bar.h"
#include "game/ui/layout_ui_pop.h"
#include "game/ui/router.h"
#include "platform/animation/animation_clock.h"
#include "platform/assets/asset_store.h"
#include "platform/controls/pop_up_manager.h"
#include "platform/host/host.h"
#include "platform/render/renderer.h"
#include "screens/guide/guide_master.h"
#include "screens/login/layout_ui_service.h"

using namespace GlobalData;

namespace {

/// The layers before login lie just above the background.
constexpr int kAboveBackground = 1;
/// How long after the login screen has its fonts the drawing's programs begin to be made ready.
constexpr double kProgramsAfterSeconds = 0.25;

Ref<DisplayObject> makeAlertOverlay() {
    const auto overlay = make<Quad>(1, 1, 0x111111, 0.75);
    overlay->setName(GlobalConfig::NAME_POP);
    return overlay;
}

}  // namespace

RootScene::RootScene() : mErrorPolicy(mRequestWatch, [this] { sendConfig(); }) {
    $isAssets = $isService = $isGameing = $pf_init = $mEnqueue_isLoading = $reLoginGame = false;
    $load2Status = 0;
    $mUserData = {};
    $gameLanguage = MainConfig::$gameLanguage;
    PopUpManager::setOverlayFactory(makeAlertOverlay);
    $mEventDispatcher->on(MainEvent::STAGE_CHANGEUSERDATAFORSTAGE, this, &RootScene::onChangeUserDataForStage);
}

RootScene::~RootScene() = default;

void RootScene::onAddedToStage() {
    setBgImg(GlobalConstUIName::UI_IMG_INDEX_BG);
    GuideMaster::getOnlyExample();
    // It has to exist before `loadAssets`, which relies on it. The configuration is asked for
    // first, so that the request is under way while the packs load.
    mLoadingScreen = add<LoadingScreen>();
    sendConfig();
    GlobalFunction::setGameSoundInit(true);
    loadAssets();

    if (MainConfig::$isDebug && !MainConfig::$isFightTest) {
        Stage::current()->on(HostEvents::kKeyDown, this, [](const KeyEvent& event) {
            if (event.key == Key::controlNine) GlobalFunction::quitGame();
        });
    }
}

// The policy was built on the watch and so is disposed before it.
void RootScene::onDispose() {
    mStageSwitch.dispose();
    mErrorPolicy.dispose();
    mRequestWatch.dispose();
    Game::onDispose();
}

void RootScene::sendConfig() {
    Configuration::fetch(drawOn(this, [](RootScene& root) {
        if (root.mLoadingScreen) root.mLoadingScreen->showAd();
        root.initGame();
    }));
}

// Packs first, textures after. A failure in either ends the run with `$isAssets` still false, so
// `initGame` cannot go on, and the retry offered by `reportMissing` starts again from the packs.
void RootScene::loadAssets() {
    if (const auto failed = AssetLoading::loadPacks(); !failed.empty()) return reportMissing(failed);
    mLoadingScreen->showNextTip();
    AssetLoading::loadTextures(
        this,
        [this](double ratio) {
            mLoadingScreen->setProgress(ratio);
            decodeLoginAhead();
        },
        [this](const std::vector<std::string>& failed) {
            if (!failed.empty()) return reportMissing(failed);
            $isAssets = true;
            initGame();
        });
}

// Tried at every progress report but effective once: the filled list stops later tries.
// `$isGameing` stops a report that comes after `initUILayout` has emptied the list, which would
// otherwise fill it again.
void RootScene::decodeLoginAhead() {
    if ($isGameing || !mLoginPictures.empty()) return;
    const std::vector<std::string> names = LayoutUIService::picturesShownFirst();
    if (!std::ranges::all_of(names, [](const std::string& name) { return AssetStore::shared().hasTexture(name); }))
        return;
    // Asking the store for a picture to be shown starts its decoding.
    for (const std::string& name : names) mLoginPictures.push_back(AssetStore::shared().texture(name));
}

void RootScene::reportMissing(const std::vector<std::string>& files) {
    Log::warn("Cannot load ", join(files, ", "));
    const char* complaint = MainConfig::$isEnglish ? "This part of the game cannot be read:\n" : "无法读取游戏资源：\n";
    GlobalFunction::tipsOS_ios(MainConfig::ERROR_ARR[3], concat(complaint, escapeMarkup(files.front())),
                               MainConfig::ERROR_ARR[2], [this] { loadAssets(); });
}

// Called at the end of each track. With the textures in first, `$isAssets` is true but
// `$isService` is not, and the call returns; the configuration's answer then gets through.
// `$isGameing` turns away further calls, such as the answer to a repeated request.
void RootScene::initGame() {
    if (MainConfig::$isFightTest) $isService = true;
    if (!$isAssets || !$isService || $isGameing) return;
    discard(mLoadingScreen);
    // Set before the call below, since `initUILayout` takes a false flag to mean that the loading
    // screen is still up.
    $isGameing = true;
    initUILayout();
}

void RootScene::prepareProgramsAhead() {
    // One way of drawing a step while the login screen waits for the player, from a moment after it stands whole, its
    // first pictures drawn: each takes the main thread a millisecond or two, and a program's first link in a new
    // process up to tens, which the first screen to draw that way would otherwise wait for.
    AnimationClock::system().after(this, kProgramsAfterSeconds, [this] {
        mPreparingPrograms = AnimationClock::system().every(this, 0, [this] {
            if (!Renderer::shared().prepareNextProgram()) mPreparingPrograms->dispose();
        });
    });
}

void RootScene::initUILayout() {
    if (!$isGameing) {
        // A logout on the loading screen has no login to go back to, but it has forgotten the request for the tables.
        $reLoginGame = false;
        if (!$isService) sendConfig();
        return;
    }
    if (MainConfig::$isFightTest) return initUIGroup();
    setBgImg(GlobalConstUIName::UI_IMG_INDEX_BG);
    if ($reLoginGame) {
        mBgImg->setVisible(true);
        if (mLayoutUIService) $reLoginGame = false;
        clearGameUI();
    }
    discard(mLayoutUIService);
    if (!mLayoutUIPop) mLayoutUIPop = make<LayoutUIPop>();
    addChildAt(mLayoutUIPop, kAboveBackground);
    loadLoginAssets();
    mLayoutUIService = make<LayoutUIService>();
    addChildAt(mLayoutUIService, kAboveBackground);
    // Let go only after the login layer is built; earlier, the decoded pictures could be dropped
    // before it asked for them.
    mLoginPictures.clear();
}

// Keeps the font load from running twice: `$mEnqueue_isLoading` covers the time while it is under
// way and `$load2Status` the time after, so a return to the login does not start another.
void RootScene::loadLoginAssets() {
    if ($load2Status > 0 || $mEnqueue_isLoading) return;
    $mEnqueue_isLoading = true;
    AssetLoading::loadFonts(this, [this] {
        SoundManager::getOnlyExample().preload(SoundManager::SOUND_MAIN);
        $load2Status = 1;
        $reLoginGame = $mEnqueue_isLoading = false;
        prepareProgramsAhead();
    });
}

// The old layers go before the new ones are made, and all four exist before `addGameLayers` places
// them. The fight-test build leaves earlier: it loads the fonts and starts a battle, without any
// game layers.
void RootScene::initUIGroup() {
    discard(mLayoutUIService);
    clearGameUI();
    removeLayers();
    setBgImgToBACKGROUND();
    if (MainConfig::$isFightTest) return AssetLoading::loadFonts(this, StageSwitch::startMap);

    mLayoutUITop = make<LayoutUITop>();
    mLayoutUIBottom = make<LayoutUIBottom>();
    mLayoutUICenter = make<LayoutUICenter>();
    mLayoutUIPop = make<LayoutUIPop>();
    addGameLayers();
    mBgImg->setVisible(true);
    GlobalPay::setOS_payFun();
    guide().checkGuide();
}

void RootScene::changeCfgToLanguage() {
    setLoading();
    Configuration::fetch(drawOn(this,
                                [](RootScene& root) {
                                    root.delLoading();
                                    GlobalFunction::quitGame();
                                }),
                         true);
}

void RootScene::onChangeUserDataForStage() {
    // The event is subscribed to in the constructor, before `initUIGroup` makes the layers.
    if (!mLayoutUICenter) return;
    closePopUp();
    closePopForPanel();
    mLayoutUICenter->showPanel("");
    topBar().updateAll(false);
    mLayoutUIBottom->setVisible(true);
}
