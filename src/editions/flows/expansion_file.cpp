/*
 * Has a native SDK download and unpack the separate asset file, then runs the caller's
 * continuation. Both entry points go on at once when the build is flagged as full; otherwise they
 * put listeners on an SDK slot and have that slot start the download. The events carry JSON text:
 * progress and state are passed to the hooks of `GlobalPFANE`, while an unzip report sets the
 * asset folder and, with code 200, drops the hooks and continues. Separate scopes keep the
 * advertisement's listener apart from those of the download.
 */
#include "editions/flows/expansion_file.h"

#include <filesystem>

#include "core/json.h"
#include "core/log.h"
#include "game/global/main_config.h"
#include "platform/device/device.h"

using namespace GlobalPFANE;
using namespace SdkFlow;

std::function<void()> GlobalPFANE::$setTxtsFun;
std::function<void(double, double)> GlobalPFANE::$progressSetFun;
std::function<void(const std::string&)> GlobalPFANE::$statusFun;
std::function<void()> GlobalPFANE::$progressdelFun;

namespace {

constexpr int kUnpacked = 200;

Scope download;
Scope advertisement;

std::string downloaderStatus(const Value& state) {
    constexpr int kWorking = 400;
    return state["resultCode"].integer() == kWorking
               ? "I am trying hard to get data now.\n Don't leave me alone~\n(＞﹏＜)"
               : state["message"].text();
}

std::string publisherStatus(const Value& state) {
    switch (state["resultCode"].integer()) {
        case 100: return "下載成功準備中";
        case 101: return "下載失敗";
        case 102: return "下載中";
        case 103: return "開始下載";
        default: return "";
    }
}

// Resolves links and `..` first, then compares whole path components, so a sibling whose name
// merely begins alike does not pass. With documents at /data/docs, `pack` becomes /data/docs/pack
// and passes, while `../docs2` becomes /data/docs2 and differs at its last component. An empty
// path or a file system error counts as outside.
bool isInDocuments(const std::string& path) {
    std::error_code failure;
    const std::filesystem::path documents = std::filesystem::weakly_canonical(Device::documentsFolder(), failure);
    if (failure || path.empty()) return false;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(documents / path, failure);
    return !failure && std::ranges::mismatch(documents, folder).in1 == documents.end();
}

/// Every unpacking report names where the assets are read from, whether or not it reports success.
void useAssetsFrom(const std::string& path) {
    if (isInDocuments(path)) {
        MainConfig::$appAssetsDirString = path + "/";
    } else {
        Log::warn("The expansion file was unpacked outside the documents folder, and is not used");
    }
}

// The removal hook doubles as the mark that texts are shown: while it is empty nothing is touched,
// so a second call has no effect.
void dropDownloadTexts() {
    if (!$progressdelFun) return;
    $progressdelFun();
    $setTxtsFun = $progressdelFun = nullptr;
    $progressSetFun = nullptr;
    $statusFun = nullptr;
}

void follow(const Weak<NativeSdk>& downloader, std::string (*statusText)(const Value&), const Continuation& unpacked) {
    // Drops the listeners of an earlier attempt, which would otherwise handle the same events
    // again.
    download.reset();
    listenTo(downloader, download, {SdkEvent::kDownloadProgress}, [](const Value& data) {
        const Value progress = Json::tryParse(data.text());
        if ($progressSetFun) $progressSetFun(progress["overallProgress"].number(), progress["overallTotal"].number());
    });
    listenTo(downloader, download, {SdkEvent::kDownloadState}, [statusText](const Value& data) {
        if ($statusFun) $statusFun(statusText(Json::tryParse(data.text())));
    });
    listenTo(downloader, download, {SdkEvent::kUnzip}, [unpacked](const Value& data) {
        const Value result = Json::tryParse(data.text());
        useAssetsFrom(result["path"].text());
        // Any other code leaves the listeners in place, so a later report of 200 can still
        // continue.
        if (result["resultCode"].integer() != kUnpacked) return;
        dropDownloadTexts();
        proceed(unpacked);
    });
}

void start(const Weak<NativeSdk>& downloader, const Value& mode) {
    const int version = cutToInt(textToNumber(MainConfig::VERSION_CURR_TW_ANDROID));
    callOn(downloader, "downloadAndExpand", version, MainConfig::OBB_LENGTH, mode);
}

}  // namespace

void ExpansionFile::fetch(const Continuation& unpacked) {
    if (MainConfig::pf_tw_android_full) return proceed(unpacked);
    // Without a downloader the call ends here, and the continuation is not run.
    if (!MainConfig::classGoogleObbEx) return;
    proceed($setTxtsFun);
    follow(MainConfig::classGoogleObbEx, downloaderStatus, unpacked);
    start(MainConfig::classGoogleObbEx, 1);
}

void ExpansionFile::fetchAfterAd(const Continuation& unpacked) {
    if (MainConfig::pf_tw_android_full) return proceed(unpacked);
    listenOnce(MainConfig::classMainExtension, advertisement, {SdkEvent::kAdFinished}, [](const Value& finished) {
        finished.text() == "true" ? start(MainConfig::classMainExtension, false) : outApp();
    });
    // This only listens; the download is started by the listener above, once the advertisement has
    // ended with "true".
    follow(MainConfig::classMainExtension, publisherStatus, unpacked);
}
