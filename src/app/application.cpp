#include "app/application.h"

#include <csignal>
#include <iostream>

#include "app/asset_loading.h"
#include "app/main_vqoz.h"
#include "app/override_file.h"
#include "app/screen_layout.h"
#include "core/tools.h"
#include "editions/edition_table.h"
#include "editions/simulated/simulated_sdk.h"
#include "game/global/app_state.h"
#include "game/global/config_manager.h"
#include "game/global/local_store.h"
#include "game/global/logout.h"
#include "game/global/main_config.h"
#include "game/global/sound_manager.h"
#include "net/request_layer.h"
#include "platform/audio/audio.h"
#include "platform/http/http.h"
#include "platform/socket/tcp_socket.h"
#include "platform/text/typeface.h"

namespace {

/// Set by SIGUSR1 when the pictures are counted, and taken by the frame loop.
volatile std::sig_atomic_t picturesAskedFor = 0;
bool countsPictures = false;

void clearStaleLocalStore() {
    const std::string stored = GlobalLocalStore::getVersion();
    const bool stale =
        MainConfig::$isDebug && (stored.empty() || Tools::compareVersion(stored, MainConfig::VERSION_CLEAR) <= 0);
    if (stale) LocalStore::clearAll();
    // Writing the store is a transaction on its file; at most starts the version is the one stored already.
    if (stale || stored != MainConfig::VERSION_CURR) GlobalLocalStore::setVersion(MainConfig::VERSION_CURR);
}

void identifyPlatform() {
    const Device::Facts& device = Device::facts();
    GlobalStaticConst::$isIOS = device.platform == Device::Platform::ios;
    GlobalStaticConst::$isAndroid = device.platform == Device::Platform::android;
    GlobalStaticConst::$IOS_iPad = GlobalStaticConst::$isIOS && device.screenWidth > ScreenLayout::BASE_WIDTH;
    GlobalStaticConst::$isHightOS =
        GlobalStaticConst::$isAndroid && std::min(device.screenWidth, device.screenHeight) >= 1080;
    if (device.platform != Device::Platform::desktop) MainConfig::$isDesktop = MainConfig::$isWindows = false;
}

Size screenSize(const OverrideFile& overrides) {
    if (!MainConfig::$isDesktop) return {double(Device::facts().screenWidth), double(Device::facts().screenHeight)};
    const double scale = overrides.scale() > 0 ? overrides.scale() : 1;
    return {double(Tools::toInt(ScreenLayout::BASE_WIDTH * scale)), double(Tools::toInt(overrides.height() * scale))};
}

}  // namespace

Application::Application(const LaunchOptions& options) {
    if (options.device) Device::pose(*options.device);
    // A desktop that poses as a phone reads it too, since that is how it learns of the stand-in server.
    const OverrideFile overrides(options.overrideFile);
    if (options.device) SimulatedSdk::install(overrides.storeKey());

    ConfigManager::getInstance().init();
    if (!options.edition.empty()) MainConfig::PF_NAME_ONLY = options.edition;
    GlobalLocalStore::$pf_type_curr = MainConfig::PF_NAME_ONLY;
    clearStaleLocalStore();
    identifyPlatform();
    overrides.apply();
    if (MainConfig::$isEnglish) ConfigManager::getInstance().useTextsOf("en");

    const ScreenLayout layout(screenSize(overrides), GlobalStaticConst::$IOS_iPad && !MainConfig::$isWindows);
    layout.publish();
    mHost = std::make_unique<Host>(Host::Options{.title = MainConfig::$pf_app_name_curr,
                                                 .stageSize = layout.stage,
                                                 .screenSize = layout.screen,
                                                 .fitsDisplay = overrides.scale() == 0,
                                                 .rotates = EditionSwitch::rotatesWithDevice(),
                                                 .offscreen = options.offscreen});
    // Opening the device loads the sound library, which the first picture need not wait for.
    if (!options.offscreen) Audio::openBeforeFirstSound();
    mEntry = make<MainVQOZ>(overrides);
    if (options.countsPictures) {
        countsPictures = true;
        std::signal(SIGUSR1, [](int) { picturesAskedFor = 1; });
    }
    if (options.quitsAtFirstPicture) {
        mHost->whenPictureDrawn([host = mHost.get()] {
            std::cout << "first picture" << std::endl;
            host->quit();
        });
    } else {
        // The logos show neither text, sound nor skeletons, so the libraries and files for those are taken while the
        // logos show, and the first screen that has them does not wait.
        mHost->whenPictureDrawn([offscreen = options.offscreen] {
            openTextLibrary();
            AssetLoading::loadEmbeddedSkeletons();
            if (!offscreen) Audio::open();
        });
    }
}

Application::~Application() {
    discard(mEntry);
    Logout::run(Logout::Step::requests, Logout::Step::overlay);
    SendAndSelect::reset();
    Http::reset();
    SdkRegistry::reset();
    SoundManager::reset();
    GlobalData::$localMusic = GlobalData::soundSwitchesAtLaunch();
    Audio::reset();
    discard(GlobalData::$mEventDispatcher);
    mHost.reset();
    LocalStore::reset();
}

void Application::run() {
    mHost->run(pollServices);
}

void Application::pollServices() {
    if (countsPictures && picturesAskedFor) {
        picturesAskedFor = 0;
        std::cout << "pictures " << Host::current()->picturesDrawn() << std::endl;
    }
    Http::poll();
    TcpSocket::poll();
    SendAndSelect::poll();
    Audio::poll();
    SoundManager::getOnlyExample().poll();
}
