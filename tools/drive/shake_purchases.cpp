// The purchases of a run, each counted once per purchase that the player meant.

#include <map>
#include <set>

#include "core/json.h"
#include "core/strings.h"
#include "drive/driver.h"
#include "drive/shake_steps.h"

namespace Shake {
namespace {

/// The purchases whose receipt names them, whoever redeems it: the client or the store's own server.
const std::set<std::string, std::less<>> kByReceipt{"user.appstore_pay", "user.kt_pay", "user.tstore_pay",
                                                    "store.notify"};

}  // namespace

std::optional<std::string> purchaseOf(const ServerProcess::Call& call, const Meant& meant) {
    const Value& params = call.params;
    if (call.method == "user.local_pay_test") {
        const auto touch = meant.find(params["actionID"].text());
        return touch == meant.end() ? "" : touch->second;
    }
    // A receipt is the purchase of the touch that the store asked to pay in, where the run saw it.
    const auto byReceipt = [&meant](const Value& receipt) {
        const auto touch = meant.find(receipt.text());
        return touch == meant.end() ? concat("the receipt ", receipt) : touch->second;
    };
    if (kByReceipt.contains(call.method)) return byReceipt(params["receipt"]);
    if (call.method == "user.naver_pay") return byReceipt(Json::tryParse(params["json"].text())["receipt"]);
    return std::nullopt;
}

std::string purchasedTwice(const std::vector<ServerProcess::Call>& calls, const Meant& meant) {
    std::map<std::string, int> times;
    std::string lines;
    for (const ServerProcess::Call& call : calls) {
        if (!call.carriedOut) continue;
        const std::optional<std::string> purchase = purchaseOf(call, meant);
        if (!purchase) continue;
        const std::string action = concat(call.method, ' ', call.params["actionID"]);
        if (purchase->empty()) {
            lines += concat("\n  ", action, ", which no touch asked for");
        } else if (++times[*purchase] == 2) {
            lines += concat("\n  ", *purchase, ", again by ", action);
        }
    }
    return lines.empty() ? "" : "The server carried out a purchase that the player did not mean" + lines;
}

Meant touchesMeaning(const Driver& driver, std::string_view process) {
    Meant meant;
    for (const auto& [action, touch] : driver.touchesOfRequests()) meant[action] = concat("the touch ", process, touch);
    for (const auto& [receipt, touch] : driver.touchesOfReceipts())
        meant[receipt] = concat("the touch ", process, touch);
    return meant;
}

}  // namespace Shake
