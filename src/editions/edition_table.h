#pragma once

#include <string_view>

#include "core/owner.h"

class NativeSdk;

/// The names under which `SdkRegistry` is asked for SDKs. An edition's own wrapper is "wrapperA" to "wrapperR".
namespace SdkName {

inline constexpr char kPublisher[] = "com.pardun.ane.vsdk::AneEventsDispatcher";
inline constexpr char kOwnExtension[] = "com.tulnar.ane.tulnar.main::TulnarExtension";
inline constexpr char kEd54[] = "KYIphone6ANE";
inline constexpr char kStoreIos[] = "StoreIOS";
inline constexpr char kIosNotifications[] = "iosLocalNotification";
inline constexpr char kIosDeviceId[] = "iosDeviceId";
inline constexpr char kRemoteNotifier[] = "remoteNotifier";
inline constexpr char kAdTracker[] = "adTracker";
inline constexpr char kAds[] = "ads";
inline constexpr char kInstallTracker[] = "installTracker";
inline constexpr char kPayKt[] = "ktPay";
inline constexpr char kPayTstore[] = "tstorePay";
inline constexpr char kPayNaver[] = "naverPay";
inline constexpr char kAnalytics[] = "analytics";
inline constexpr char kOtherAnalytics[] = "otherAnalytics";
/// Also the main SDK of ed01.
inline constexpr char kDownloader[] = "wrapperA";

}  // namespace SdkName

namespace MainConfig {

/// Chooses the server, language, SDKs, device id and asset folder of an edition on a platform (one of
/// `GlobalStaticConst::SYS_MANUFACTURER_…`). An edition that is not made for the platform gets the defaults.
void getServiceURLByPF(std::string_view edition, std::string_view platform);
/// Whether the edition on the platform is read in traditional characters, unless its build settings ask for English.
bool readsTraditional(std::string_view edition, std::string_view platform);

// The edition's SDKs. A slot is empty when the edition has no such SDK, or the build lacks it.

extern Weak<NativeSdk> classMainExtension;
/// The source of the device id on Android, and on iOS.
extern Weak<NativeSdk> classANETools;
extern Weak<NativeSdk> classIOSmacID;
extern Weak<NativeSdk> classIOSLocalNotification;
extern Weak<NativeSdk> classStoreIOS;
/// The ad tracker and the ads of ed30.
extern Weak<NativeSdk> classTalkClass;
extern Weak<NativeSdk> classInmobileClass;
/// The install tracker and the main SDK of ed29.
extern Weak<NativeSdk> classIOS_tw_ios_ad;
extern Weak<NativeSdk> classIOS_tw_obj;
/// The stores of ed02, ed03 and ed04, their analytics, and that of ed05.
extern Weak<NativeSdk> classHG_kt;
extern Weak<NativeSdk> classHG_tstore;
extern Weak<NativeSdk> classHG_naver;
extern Weak<NativeSdk> classADbrix;
extern Weak<NativeSdk> classIgawCommonExtension;
/// The downloader of the expansion file.
extern Weak<NativeSdk> classGoogleObbEx;
/// The publisher's SDK on ed20.
extern Weak<NativeSdk> dianxinExtension;
/// True on ed14, ed15, ed60 and ed61 until the first SDK login has run.
extern bool classANESyncEvent;

}  // namespace MainConfig

/// What the start-up and the lifecycle do differently on the current edition.
namespace EditionSwitch {

bool rotatesWithDevice();
bool omitsPartnerLogo();
bool omitsTitleLogo();
/// The SDK is started after the logos' pause, and not by the login screen.
bool startsSdkWithLogos();
/// The assets come from an expansion file, whose download is shown.
bool downloadsAssets();
bool subscribesToPush();
/// The back key quits through the SDK, without a dialog.
bool backKeyQuitsAtOnce();
bool pausesSdkBeforeExitDialog();
/// The SDK is told "OnDestory" and then "OnResume" at every activation.
bool restartsSdkOnActivation();

}  // namespace EditionSwitch
