/*
 * Holds what differs between editions in tables keyed by edition number, and applies it to the
 * globals of MainConfig. `getServiceURLByPF` resets those globals, identifies the device, applies
 * the edition's entry if it is made for the platform, and lets debug mode override server and
 * language last. The lifecycle and the SDK flows then use the slots filled here. The EditionSwitch
 * functions read none of those slots; they test the current edition's number against lists.
 */
#include "editions/edition_table.h"

#include <random>

#include "core/files.h"
#include "core/log.h"
#include "editions/edition_set.h"
#include "editions/native_sdk.h"
#include "editions/sdk_protocol.h"
#include "editions/sdk_settings.h"
#include "game/global/config_manager.h"
#include "game/global/global_config.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "net/request_layer.h"
#include "platform/device/device.h"

namespace {

constexpr int kDebugServerGroup = 1;

// Also settles what is made for Android: `isMadeFor` takes an edition as Android's when it is
// neither here nor in `kWithoutEntry`. A new iOS edition must therefore be added here, or it would
// get its entry on the wrong platform.
const Editions kIos{9, 24, 28, 29, 30, 40, 41, 42, 43, 51, 52, 54, 63, 64, 65};
const Editions kWithoutEntry{67, 68, 69};
const Editions kTraditionalChinese{1, 2, 3, 4, 5, 8, 28, 29};
const Editions kWithExpansionFile{1, 5, 8};
// Must stay above the two tables below, which copy it while they are initialized.
const Editions kSharedPaySdk = editionRange(70, 82);

// Server group first, then its editions. Each edition from 1 to 82 stands in one row, except 67 to
// 69, which have no entry. Were one listed twice, the later row would win, because `applyEntry`
// does not stop at the first match.
const std::pair<int, Editions> kServerGroups[] = {
    {1, {11, 14, 15, 25}},
    {2,
     {13, 18, 20, 21, 23, 26, 27, 31, 32, 33, 34, 35, 36, 37, 38, 40, 46, 47, 48, 49, 53, 54, 60, 61, 62, 63, 64, 65}},
    {3, {30, 45, 52}},
    {4, {42, 44, 51}},
    {5, {43, 66}},
    {6, {41}},
    {7, {9, 10, 50}},
    {8, {8, 28}},
    {9, {6}},
    {10, {7, 12, 16, 19, 39, 55, 56, 57, 58, 59}},
    {10, kSharedPaySdk},
    {11, {17}},
    {12, {22}},
    {13, {2, 3, 4, 5}},
    {14, {1, 29}},
    {15, {24}},
};

// One SDK for one slot on some editions. `slot` refers to the global itself, so writing through a
// row fills the slot. The slots are defined further down, which works because building the table
// only binds the references.
struct SlotFilling {
    Weak<NativeSdk>& slot;
    const char* sdk;
    Editions editions;
};

using namespace MainConfig;

// An edition may stand in several rows: ed02 fills `classMainExtension`, `classHG_kt` and
// `classADbrix`, and ed20 gets the publisher's SDK in two slots. Two rows with the same slot and
// edition would leave the later one's SDK.
const SlotFilling kSlotFillings[] = {
    {classMainExtension, SdkName::kPublisher, {11, 12, 13, 14, 15, 18, 20, 21, 23, 25, 26, 27,
                                               31, 32, 33, 34, 35, 36, 37, 38, 58, 60, 61}},
    {classMainExtension, SdkName::kOwnExtension, {10, 22, 44, 45, 46, 47, 48, 49, 50, 53, 66}},
    {classMainExtension, SdkName::kEd54, {54}},
    {classMainExtension, "wrapperA", {1}},
    {classMainExtension, "wrapperB", {2, 3, 4}},
    {classMainExtension, "wrapperC", {6, 7}},
    {classMainExtension, "wrapperD", {8}},
    {classMainExtension, "wrapperE", {16, 55}},
    {classMainExtension, "wrapperF", {17}},
    {classMainExtension, "wrapperG", {19}},
    {classMainExtension, "wrapperH", {24, 28}},
    {classMainExtension, "wrapperI", {29}},
    {classMainExtension, "wrapperJ", {39}},
    {classMainExtension, "wrapperK", {40}},
    {classMainExtension, "wrapperL", {56}},
    {classMainExtension, "wrapperM", {57}},
    {classMainExtension, "wrapperN", {59}},
    {classMainExtension, "wrapperO", {62}},
    {classMainExtension, "wrapperP", {63}},
    {classMainExtension, "wrapperQ", {64, 65}},
    {classMainExtension, "wrapperR", kSharedPaySdk},
    {classStoreIOS, SdkName::kStoreIos, {9, 30, 41, 42}},
    {classTalkClass, SdkName::kAdTracker, {30}},
    {classInmobileClass, SdkName::kAds, {30}},
    {classIOS_tw_ios_ad, SdkName::kInstallTracker, {29}},
    {classIOS_tw_obj, "wrapperI", {29}},
    {classHG_kt, SdkName::kPayKt, {2}},
    {classHG_tstore, SdkName::kPayTstore, {3}},
    {classHG_naver, SdkName::kPayNaver, {4}},
    {classADbrix, SdkName::kAnalytics, {2, 3, 4}},
    {classIgawCommonExtension, SdkName::kOtherAnalytics, {5}},
    {classGoogleObbEx, SdkName::kDownloader, {5, 8}},
    {dianxinExtension, SdkName::kPublisher, {20}},
};

void useServerGroup(int group) {
    // Group 3, for example, reads the setting "server_3".
    $SERVER_ADDRESS = ConfigManager::getInstance().setting(concat("server_", group));
}

// Undoes an earlier choice, so that an edition without an entry does not inherit another one's
// SDKs or language. The server address is not touched here.
void applyDefaults() {
    pf_tw_android_full = gameSpecial = classANESyncEvent = false;
    $appAssetsDir = Files::shareFolder();
    $appAssetsDirString.clear();
    $gameLanguage = GlobalConfig::LANGUAGE_TYPE_CN;
    // These three are filled by the identify functions and not by the table, so the loop below
    // does not reach them.
    classANETools = classIOSmacID = classIOSLocalNotification = nullptr;
    for (const SlotFilling& filling : kSlotFillings) filling.slot = nullptr;
    SendAndSelect::$MACID.clear();
}

void identifyIosDevice(int edition) {
    classIOSLocalNotification = SdkRegistry::find(SdkName::kIosNotifications);
    // The device id SDK is looked up only when the notification SDK is there. Without both, and on
    // ed09, the id stays empty.
    if (classIOSLocalNotification) classIOSmacID = SdkRegistry::find(SdkName::kIosDeviceId);
    if (classIOSmacID && edition != 9) SendAndSelect::$MACID = classIOSmacID->call("PNGetDeviceMessage").text();
}

/// For a device that does not tell its id: one made up at random, and kept.
std::string ownDeviceId() {
    // Numbers are drawn only while nothing is stored, so later starts find the same id.
    if (GlobalLocalStore::getMACID().empty()) {
        std::random_device entropy;
        GlobalLocalStore::setMACID(concat("device-", entropy(), '-', entropy(), '-', entropy()));
    }
    return GlobalLocalStore::getMACID();
}

/// Empty in a build without the game's own extension.
std::string getAndroidID() {
    return classANETools ? classANETools->call("android_id", Value::array({""})).text() : "";
}

void identifyAndroidDevice() {
    classANETools = SdkRegistry::find(SdkName::kOwnExtension);
    SendAndSelect::$MACID = getAndroidID();
    // Covers both a missing extension and one that answers with an empty id.
    if (SendAndSelect::$MACID.empty()) SendAndSelect::$MACID = ownDeviceId();
}

void startEarlySdks(int edition) {
    // Needs no edition test, as the table fills this slot on ed03 only. `classMainExtension` is
    // filled on many editions, hence the test below.
    if (classHG_tstore) classHG_tstore->call("init", Value::array({"development"}));
    if (!classMainExtension || !isAmong(edition, kSharedPaySdk)) return;
    // Connected before "init", so that a status sent during the start is heard. The handler is a
    // plain function and no object's lifetime limits it.
    classMainExtension->on(SdkEvent::kPayStatus, Owner::forever(), &EventDispatcherANE::callBack);
    classMainExtension->call("init", Value::array({SdkSettings::text("app_id"), SdkSettings::text("app_key"), true}));
}

/// Whether the edition is made for the platform, which then gives it its own server, language and SDKs.
bool isMadeFor(int edition, std::string_view platform) {
    if (platform == GlobalStaticConst::SYS_MANUFACTURER_IOS) return isAmong(edition, kIos);
    // The test for 0 is needed because 0, which stands for no edition, is in neither list and
    // would pass as an Android edition. So ed10 is made for Android, while ed09 and ed67 are not.
    return platform == GlobalStaticConst::SYS_MANUFACTURER_ANDROID && edition != 0 && !isAmong(edition, kIos) &&
           !isAmong(edition, kWithoutEntry);
}

void applyEntry(int edition) {
    for (const auto& [group, editions] : kServerGroups) {
        if (isAmong(edition, editions)) useServerGroup(group);
    }
    if (isAmong(edition, kTraditionalChinese)) $gameLanguage = GlobalConfig::LANGUAGE_TYPE_TW;
    if (isAmong(edition, kWithExpansionFile)) $appAssetsDir = Device::documentsFolder();
    gameSpecial = isAmong(edition, {42, 44, 51});
    classANESyncEvent = isAmong(edition, {14, 15, 60, 61});
    for (const SlotFilling& filling : kSlotFillings) {
        if (!isAmong(edition, filling.editions)) continue;
        filling.slot = SdkRegistry::find(filling.sdk);
        // A missing SDK is no error: the slot stays empty and the start goes on.
        if (!filling.slot) Log::warn("this build lacks the SDK ", filling.sdk);
    }
    // Comes last because it uses the slots filled above.
    startEarlySdks(edition);
}

}  // namespace

namespace MainConfig {

Weak<NativeSdk> classMainExtension;
Weak<NativeSdk> classANETools;
Weak<NativeSdk> classIOSmacID;
Weak<NativeSdk> classIOSLocalNotification;
Weak<NativeSdk> classStoreIOS;
Weak<NativeSdk> classTalkClass;
Weak<NativeSdk> classInmobileClass;
Weak<NativeSdk> classIOS_tw_ios_ad;
Weak<NativeSdk> classIOS_tw_obj;
Weak<NativeSdk> classHG_kt;
Weak<NativeSdk> classHG_tstore;
Weak<NativeSdk> classHG_naver;
Weak<NativeSdk> classADbrix;
Weak<NativeSdk> classIgawCommonExtension;
Weak<NativeSdk> classGoogleObbEx;
Weak<NativeSdk> dianxinExtension;
bool classANESyncEvent = false;

// The order matters. The defaults clear what the later steps fill, and debug mode comes after the
// entry to replace its server and language: ed24 on iOS first gets group 15 and then, in debug
// mode, group 1. The device is identified even when the edition is not made for the platform.
void getServiceURLByPF(std::string_view edition, std::string_view platform) {
    const int number = editionNumber(edition);
    applyDefaults();
    if (platform == GlobalStaticConst::SYS_MANUFACTURER_IOS) identifyIosDevice(number);
    if (platform == GlobalStaticConst::SYS_MANUFACTURER_ANDROID) identifyAndroidDevice();
    if (isMadeFor(number, platform)) applyEntry(number);
    if ($isDebug) {
        $gameLanguage = GlobalConfig::LANGUAGE_TYPE_TW;
        useServerGroup(kDebugServerGroup);
    }
    // An empty `$font` leaves both fonts as they were.
    if (!$font.empty()) GlobalConfig::FONT_0 = GlobalConfig::FONT_1 = $font;
}

// Works from its arguments alone and changes nothing, so it can be asked before the table is
// applied. ed28 gives true on iOS and false on Android, ed01 the other way round.
bool readsTraditional(std::string_view edition, std::string_view platform) {
    const int number = editionNumber(edition);
    return isMadeFor(number, platform) && isAmong(number, kTraditionalChinese);
}

}  // namespace MainConfig

namespace EditionSwitch {

bool rotatesWithDevice() {
    return MainConfig::$isbrisVane || currentIsAmong({1, 2, 3, 4, 5, 6, 7, 8});
}

bool omitsPartnerLogo() {
    return currentIsAmong({7, 9, 10});
}

bool omitsTitleLogo() {
    return currentIsAmong({2, 3, 4, 5, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22});
}

bool startsSdkWithLogos() {
    return currentIsAmong({1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 20, 23, 24, 25, 26, 27, 28, 29});
}

bool downloadsAssets() {
    // Shares its list with `applyEntry`, so the editions that show a download are the ones whose
    // asset folder is the documents folder.
    return currentIsAmong(kWithExpansionFile);
}

bool subscribesToPush() {
    // All five are iOS editions. Only the number is tested here, not the platform.
    return currentIsAmong({9, 29, 30, 41, 42});
}

bool backKeyQuitsAtOnce() {
    return currentIsAmong({11, 12});
}

bool pausesSdkBeforeExitDialog() {
    return currentIsAmong({13});
}

bool restartsSdkOnActivation() {
    return currentIsAmong({31, 32, 33, 34, 35, 36, 37, 38});
}

}  // namespace EditionSwitch
