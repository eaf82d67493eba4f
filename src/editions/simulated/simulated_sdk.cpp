#include "editions/simulated/simulated_sdk.h"

#include <sodium.h>

#include <optional>
#include <random>

#include "core/amf.h"
#include "core/json.h"
#include "core/strings.h"
#include "editions/edition_set.h"
#include "editions/edition_table.h"
#include "editions/sdk_protocol.h"
#include "editions/simulated/dialects.h"
#include "game/global/main_config.h"
#include "net/request_layer.h"
#include "platform/animation/animation_clock.h"
#include "platform/controls/native_alert.h"
#include "platform/http/http.h"

namespace {

const char* statusKind() {
    if (currentIsAmong({16, 55})) return SdkEvent::kSyncStatus;
    return currentIsAmong(editionRange(70, 82)) ? SdkEvent::kPayStatus : SdkEvent::kStatus;
}

}  // namespace

namespace {

/// The mark of the asking whose yes is being handled, if any.
std::optional<int>& askingPaid() {
    static std::optional<int> asking;
    return asking;
}

std::string& storeKey() {
    static std::string key;
    return key;
}

/// As the server checks it: a digest of the message, keyed with the store's key.
std::string signatureOf(std::string_view message) {
    if (sodium_init() < 0) return {};
    unsigned char mac[crypto_generichash_BYTES];
    crypto_generichash(mac, sizeof mac, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                       reinterpret_cast<const unsigned char*>(storeKey().data()), storeKey().size());
    std::string digits(2 * sizeof mac, '\0');
    sodium_bin2hex(digits.data(), digits.size() + 1, mac, sizeof mac);
    return digits;
}

}  // namespace

SimulatedSdk::Sales SimulatedSdk::sales;

void SimulatedSdk::install(std::string key) {
    storeKey() = std::move(key);
    sales = {};
    using namespace SdkName;
    std::vector<std::string> names{kPublisher,   kOwnExtension, kEd54,      kStoreIos,       kIosNotifications,
                                   kIosDeviceId, kAdTracker,    kAds,       kInstallTracker, kPayKt,
                                   kPayTstore,   kPayNaver,     kAnalytics, kOtherAnalytics, kRemoteNotifier};
    for (char wrapper = 'A'; wrapper <= 'R'; ++wrapper) names.push_back(concat("wrapper", wrapper));
    for (std::string& name : names) {
        SdkRegistry::add(std::move(name), [](const std::string&) { return make<SimulatedSdk>(); });
    }
}

Value SimulatedSdk::call(std::string_view function, const Value& arguments) {
    mCalls.push_back({std::string(function), arguments});
    if (!mIsSilent) Dialects::react(*this, function, arguments);
    return Dialects::resultOf(*this, function);
}

void SimulatedSdk::report(std::string code, std::string level) {
    emit(statusKind(), Value::object({{"code", std::move(code)}, {"level", std::move(level)}}));
}

void SimulatedSdk::emit(std::string_view kind, Value data, double delay) {
    AnimationClock::system().after(this, delay, [this, kind = std::string(kind), data] { dispatch(kind, data); });
}

void SimulatedSdk::emitJson(std::string_view kind, const Value& data, double delay) {
    emit(kind, Json::stringify(data), delay);
}

void SimulatedSdk::ask(const std::string& question, Action yes, Action no) {
    std::vector<NativeAlert::Button> buttons{{"OK", whileAlive(this, std::move(yes))}};
    if (no) buttons.push_back({"Cancel", whileAlive(this, std::move(no))});
    // The SDK's dialogs are the phone's own too: the back key leaves them by their last button, so that pressing it
    // again while one is open does not stack another above it.
    NativeAlert::showLeftByBack("Simulated SDK", escapeMarkup(question), buttons);
}

void SimulatedSdk::askToPay(Action paid, Action cancelled) {
    const int asking = sales.asked ? sales.asked() : 0;
    const auto paying = [paid = std::move(paid), asking] {
        askingPaid() = asking;
        paid();
        askingPaid().reset();
    };
    const auto cancelling = [cancelled = std::move(cancelled)] {
        if (cancelled) cancelled();
    };
    // A store's page is the phone's own: its back key cancels the payment and never reaches the game.
    NativeAlert::showLeftByBack("Simulated SDK", escapeMarkup("Pay for this package? No real money is taken."),
                                {{"OK", whileAlive(this, paying)}, {"Cancel", whileAlive(this, cancelling)}});
}

void SimulatedSdk::notifyServer(const std::string& product, Action then) {
    const std::string receipt = makeReceipt(product);
    const Value params = Value::object({{"actionID", receipt},
                                        {"uid", SendAndSelect::$uid},
                                        {"receipt", receipt},
                                        {"signature", signatureOf(concat(SendAndSelect::$uid, '/', receipt))}});
    const Value envelope = Value::object({{"method", "store.notify"}, {"params", params}});
    Http::post(this, MainConfig::$SERVER_ADDRESS + MainConfig::SERVER_ADDRESS_GATEWAY, Amf::kContentType,
               Amf::encodePacket({{"http_api", "/1", Value::array({envelope})}}),
               [then = std::move(then)](const Http::Response&) { then(); });
}

std::string SimulatedSdk::makeReceipt(const std::string& product) {
    std::random_device entropy;
    std::string receipt = concat("paid/", product, '/', entropy(), '-', entropy());
    if (askingPaid() && sales.sold) sales.sold(receipt, *askingPaid());
    return receipt;
}

std::string SimulatedSdk::Account::id() const {
    constexpr int kUsers = 2;
    return concat("player", user % kUsers + 1);
}

std::string SimulatedSdk::Account::serverId() const {
    constexpr int kZones = 3;
    return concat("qoz1-0", zone % kZones + 1);
}
