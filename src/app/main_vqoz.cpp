/*
 * Carries the client from launch to its root scene and then passes the host's events on. The
 * constructor settles the configuration first, since the request layer copies the version and the
 * server address from it, and then shows the logos. From there timers and callbacks lead on: the
 * logos stand for three seconds, the edition's SDK starts, a partner logo may follow, and the root
 * scene replaces them all. Activation and deactivation are followed once that scene exists, and
 * they stop and resume the music and the request clock as a pair.
 */
#include "app/main_vqoz.h"

#include <cmath>

#include "app/asset_loading.h"
#include "app/download_texts.h"
#include "app/override_file.h"
#include "app/root_scene.h"
#include "app/scene_statistics.h"
#include "core/clock.h"
#include "core/log.h"
#include "editions/edition_lifecycle.h"
#include "editions/edition_table.h"
#include "game/global/app_state.h"
#include "game/global/config_manager.h"
#include "game/global/global_config.h"
#include "game/global/loader_tools.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/global/sound_manager.h"
#include "game/ui/test_build/debug_manager.h"
#include "net/request_layer.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/assets/asset_store.h"
#include "platform/scene/image.h"
#include "screens/guide/guide_data.h"

namespace {

constexpr double kLogoSeconds = 3;
constexpr std::string_view kFirstLogo = "logo";
constexpr std::string_view kTitleLogo = "ui_logo";
constexpr std::string_view kPartnerLogo = "logo_hux";
constexpr char kSideImage[] = "assets/embedded/padBg.png";

const char* platformName() {
    using namespace GlobalStaticConst;
    // iOS is tested before Android, and whatever is neither counts as Windows.
    return $isIOS ? SYS_MANUFACTURER_IOS : $isAndroid ? SYS_MANUFACTURER_ANDROID : SYS_MANUFACTURER_WIN;
}

// Must run after `setUpEdition`: the version and the server address are copied here, so a later
// override would not reach them. The hooks are in place before the connection is set.
void connectRequestLayer() {
    SendAndSelect::$appVersion = MainConfig::VERSION_CURR;
    SendAndSelect::$cfgVersion = GlobalLocalStore::getVersion_cfg();
    SendAndSelect::hooks.isForcedGuide = GlobalData::$isForceGuide;
    SendAndSelect::hooks.console = [](const std::string& line, Color color) {
        DebugManager::instance().debug(line, color);
    };
    // Reads the switch at each call, so a later change of it still takes effect.
    SendAndSelect::hooks.losesReplies = [] { return MainConfig::$testReSend; };
    SendAndSelect::hooks.guideData = GuideData::getReData;
    SendAndSelect::setConnectNet(MainConfig::$SERVER_ADDRESS + MainConfig::SERVER_ADDRESS_GATEWAY, "http_api");
}

}  // namespace

MainVQOZ::MainVQOZ(const OverrideFile& overrides) {
    GlobalData::$mEventDispatcher = make<EventDispatcher>();
    setUpEdition(overrides);
    // The override file can set this switch, so it is read after the set-up.
    if (MainConfig::$isTest) DebugManager::instance().registerOn(*Stage::current());
    connectRequestLayer();
    // The edition must exist before the logos are shown, because their timer starts its SDK.
    mEdition = make<EditionLifecycle>();
    MainConfig::$isPlayMusicTheme = true;
    showLogos();
    if (GlobalStaticConst::$isAndroid) Stage::current()->on(HostEvents::kKeyDown, this, &MainVQOZ::onKeyDown);
}

MainVQOZ::~MainVQOZ() = default;

// The logos and the scene go before the edition.
void MainVQOZ::onDispose() {
    discard($logoBox);
    discard(mRoot);
    discard(mEdition);
    RefCounted::onDispose();
}

void MainVQOZ::setUpEdition(const OverrideFile& overrides) {
    GlobalLocalStore::$pf_token_curr.clear();
    // The flag is only ever raised here. It later decides whether `showPartnerLogo` looks for a
    // third logo.
    if (MainConfig::$isbrisVane && !EditionSwitch::omitsPartnerLogo()) MainConfig::$isHUXgroup = true;
    MainConfig::getServiceURLByPF(GlobalLocalStore::$pf_type_curr, platformName());
    // The edition has just chosen a server and a language, over which the file has the last word.
    overrides.apply();
    // A traditional edition shows its loading tips and start-up dialogs in its own script, as the rest of its texts.
    if (MainConfig::$gameLanguage == GlobalConfig::LANGUAGE_TYPE_TW && !MainConfig::$isEnglish)
        ConfigManager::getInstance().useTextsOf(GlobalConfig::LANGUAGE_TYPE_TW);
}

void MainVQOZ::showLogos() {
    // The embedded assets are loaded first because `addLogo` looks its pictures up in the store
    // straight away.
    AssetLoading::loadEmbedded();
    $logoBox = Stage::current()->systemLayer()->add<Container>();
    $logoBox->setName("logos");
    $logoBox->setTouchable(false);
    addLogo(kFirstLogo);
    if (!EditionSwitch::omitsTitleLogo()) addLogo(kTitleLogo);

    // The texts live on the logo layer, so the download can be seen only while the logos stand.
    if (EditionSwitch::downloadsAssets()) DownloadTexts::offerOn($logoBox);
    // The scene waits for the SDK to call back, however long that takes. With a partner logo the
    // start lasts at least three seconds, the SDK's time and three seconds more.
    after(this, kLogoSeconds, [this] { mEdition->startSdk([this] { showPartnerLogo(); }); });
}

bool MainVQOZ::addLogo(std::string_view name) {
    if (!AssetStore::shared().hasTexture(name)) {
        Log::warn("The logo ", name, " is missing");
        return false;
    }
    Image* logo = $logoBox->add<Image>(AssetStore::shared().texture(name));
    const Size stage = Stage::current()->size();
    // Each logo is centred on its own and truncated to whole positions: 201 by 101 on a stage of
    // 640 by 960 goes to 219, 429.
    logo->setPosition(std::trunc((stage.width - logo->width()) / 2), std::trunc((stage.height - logo->height()) / 2));
    return true;
}

void MainVQOZ::showPartnerLogo() {
    // `addLogo` is tried only for this group. When the picture is missing it returns false, and
    // the scene comes at once instead of after three seconds of nothing new.
    if (MainConfig::$isHUXgroup && addLogo(kPartnerLogo)) {
        after(this, kLogoSeconds, [this] { createScene(); });
    } else {
        createScene();
    }
}

void MainVQOZ::createScene() {
    Stage* stage = Stage::current();
    mRoot = stage->add<RootScene>();
    // The logos go in the same call that adds the root, so no picture is drawn with neither of
    // them.
    discard($logoBox);
    if (GlobalStaticConst::$IOS_iPad) showPadBg();
    if (MainConfig::$isDebug && !MainConfig::$hideFPS) stage->systemLayer()->add<SceneStatistics>();
    // Subscribed only now, so a switch to the background while the logos stand reaches neither
    // handler.
    stage->on(HostEvents::kActivate, this, &MainVQOZ::onActivate);
    stage->on(HostEvents::kDeactivate, this, &MainVQOZ::onDeactivate);
}

void MainVQOZ::showPadBg() {
    // The picture arrives through the callback, which uses nothing of this object.
    LoaderTools::loadAssets(this, kSideImage,
                            [](const LoaderTools::Loaded& image) { Host::current()->setSideImage(image.content); });
}

void MainVQOZ::onActivate() {
    mEdition->onActivate();
    GlobalData::$gameIsOut = false;
    SoundManager::getOnlyExample().setAllMusic(true, false);
    SendAndSelect::resumeClock();
}

void MainVQOZ::onDeactivate() {
    mEdition->onDeactivate();
    GlobalData::$gameIsOut = true;
    SoundManager::getOnlyExample().setAllMusic(false, false);
    // Stamps the moment of leaving from the steady clock, in milliseconds.
    GlobalData::$gameGetTimer = Clock::steadyMs();
    SendAndSelect::pauseClock();
}

void MainVQOZ::onKeyDown(KeyEvent& event) {
    if (event.key != Key::back && event.key != Key::home) return;
    // Marked as handled before the edition is asked, so the host sees these two keys as taken
    // whatever the edition does. Other keys pass with the mark untouched.
    event.handled = true;
    mEdition->onBackKey();
}
