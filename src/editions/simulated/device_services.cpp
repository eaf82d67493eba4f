/*
 * Plays the expansion download and the Apple store, and keeps on disk what must outlast a run.
 * Open transactions live in one JSON file that is read and rewritten whole: purchase() adds to it,
 * finishTransaction() removes, and openStore() reports what is left. For the download, the
 * folder's existence is the mark that it has been played.
 */
#include "editions/simulated/device_services.h"

#include <filesystem>

#include "core/clock.h"
#include "core/files.h"
#include "core/json.h"
#include "core/strings.h"
#include "editions/sdk_protocol.h"
#include "platform/device/device.h"

namespace DeviceServices {
namespace {

namespace fs = std::filesystem;

constexpr int kDownloadSteps = 20;
constexpr double kStepSeconds = 0.1;
constexpr double kExpansionBytes = 48.5 * 1024 * 1024;

/// Links stand in for copies, so that they never go stale.
bool layOutAssets(const fs::path& folder) {
    std::error_code failure;
    fs::create_directories(folder, failure);
    for (const char* name : {"assets", "assets-english", "assets-traditional"}) {
        // Takes away the old link, not what it points to; a missing one is no error. After the
        // first failure the remaining steps are skipped.
        if (!failure) fs::remove(folder / name, failure);
        if (!failure) fs::create_directory_symlink(fs::path(Files::shareFolder()) / name, folder / name, failure);
    }
    return !failure;
}

std::string transactionsFile() {
    return Device::dataFolder() + "/simulated_store.json";
}

/// Identifier to transaction.
Value openTransactions() {
    // A missing or unreadable file counts as no open transactions.
    return Json::tryParse(Files::read(transactionsFile()).value_or("")).orElse(Value::object());
}

}  // namespace

void downloadExpansion(SimulatedSdk& downloader, int workingCode) {
    const fs::path folder = fs::path(Device::documentsFolder()) / "expansion";
    const int steps = Files::exists(folder) ? 0 : kDownloadSteps;
    if (steps > 0) downloader.emitJson(SdkEvent::kDownloadState, Value::object({{"resultCode", workingCode}}));
    for (int step = 1; step <= steps; ++step) {
        const double done = kExpansionBytes * step / steps;
        downloader.emitJson(SdkEvent::kDownloadProgress,
                            Value::object({{"overallProgress", done}, {"overallTotal", kExpansionBytes}}),
                            step * kStepSeconds);
    }
    // The links are renewed on each run, before the delayed reports arrive. The result comes one
    // step after the last progress: at 2.1 seconds after 20 steps, at 0.1 when there were none.
    const int code = layOutAssets(folder) ? 200 : 500;
    downloader.emitJson(SdkEvent::kUnzip, Value::object({{"resultCode", code}, {"path", folder.string()}}),
                        (steps + 1) * kStepSeconds);
}

void openStore(SimulatedSdk& store) {
    const Value open = openTransactions();
    if (!open.empty()) store.emit(SdkEvent::kPurchaseSucceeded, Value::arrayOf(open.elements()));
}

void purchase(SimulatedSdk& store, const std::string& product, int quantity) {
    const std::string receipt = SimulatedSdk::makeReceipt(product);
    // The third part between slashes: "a/b/c" gives "c".
    const std::string identifier = field(receipt, "/", 2);
    const Value transaction = Value::object({{"identifier", identifier},
                                             {"receipt", receipt},
                                             {"productIdentifier", product},
                                             {"productQuantity", quantity},
                                             {"date", Value::date(Clock::wallMs())}});
    const Value open = openTransactions();
    open.set(identifier, transaction);
    // Saved before it is reported, so that a listener that finishes it at once finds it in the
    // file.
    Files::write(transactionsFile(), Json::stringify(open));
    store.emit(SdkEvent::kPurchaseSucceeded, Value::array({transaction}));
}

void finishTransaction(const std::string& identifier) {
    const Value open = openTransactions();
    open.erase(identifier);
    Files::write(transactionsFile(), Json::stringify(open));
}

}  // namespace DeviceServices
