#include "drive/kill_checks.h"

#include "core/strings.h"
#include "rules/player_record.h"

namespace Shake {
namespace {

/// The package that a store's code names, as the server reads it: by its id, by an order id that ends in that, or by
/// one of the codes in its row.
std::string packageOfProduct(const Value& packages, const std::string& product) {
    constexpr int kFirstStoreCode = 4;
    for (const auto& [id, row] : packages.members()) {
        const bool endsInId =
            product.size() > id.size() && product.ends_with(id) &&
            std::string_view("|_A").find(product[product.size() - id.size() - 1]) != std::string::npos;
        if (product == id || endsInId || row.indexOf(product) >= kFirstStoreCode) return id;
    }
    return {};
}

double paid(ServerProcess& server, const std::string& uid) {
    return server.player(uid)[PlayerRecord::attrs][PlayerRecord::pay_money].number();
}

/// The fields in which two copies of a record differ.
std::string fieldsApart(const Value& before, const Value& after) {
    std::string fields;
    for (const auto& [field, value] : before.members()) {
        if (!(after[field] == value)) fields += concat(' ', field);
    }
    for (const auto& [field, value] : after.members()) {
        if (!before.has(field)) fields += concat(' ', field);
    }
    return fields;
}

}  // namespace

ServerAtKill readBeforeKill(ServerProcess& server) {
    ServerAtKill atKill{.calls = server.calls(), .records = {}};
    for (const ServerProcess::Call& call : atKill.calls) {
        if (!call.uid.empty() && !atKill.records.contains(call.uid)) atKill.records[call.uid] = server.player(call.uid);
    }
    return atKill;
}

std::string lostAtRestart(ServerProcess& server, const ServerAtKill& atKill) {
    std::string lost;
    for (const auto& [uid, record] : atKill.records) {
        Value kept;
        try {
            kept = server.player(uid);
        } catch (const std::runtime_error&) {
            lost += concat("\n  ", uid, ": the whole record");
            continue;
        }
        if (const std::string fields = fieldsApart(record, kept); !fields.empty())
            lost += concat("\n  ", uid, ":", fields);
    }
    return lost.empty() ? "" : "The server came back with other records than it had" + lost;
}

std::string lostPossessions(const std::set<std::string>& kept) {
    const std::set<std::string> held = possessions();
    std::string lost;
    for (const std::string& name : kept) {
        if (!held.contains(name)) lost += (lost.empty() ? "" : ", ") + name;
    }
    return lost.empty() ? "" : "After a kill of the client the device has lost " + lost;
}

std::string meantLine(std::string_view meant, int touch) {
    return concat(kMeant, meant, ' ', touch);
}

void noteMeant(Meant& meant, std::string_view line, int process) {
    const std::string told(line.substr(kMeant.size()));
    meant[field(told, " ", 0)] = concat("the touch ", process, ':', field(told, " ", 1));
}

TopUps::TopUps(ServerProcess& server, const std::string& uid) {
    if (uid.empty()) return;
    mPaidBefore[uid] = paid(server, uid);
    mMoney[uid] = 0;
}

void TopUps::note(ServerProcess& server, const std::vector<ServerProcess::Call>& calls, const Meant& meant) {
    const Value packages = server.tables()["pay_config"];
    for (const ServerProcess::Call& call : calls) {
        // A top-up whose reply was lost on the way was carried out all the same, and a client killed before it
        // sent it again never hears of it: the server keeps it, once.
        if (call.code != 0 && !call.carriedOut) continue;
        const Value& params = call.params;
        std::string uid = call.uid, package = params["pid"].text();
        if (call.method == "user.zfb_pay") {
            // The pay page that the order opens pays it, once, outside the gateway: it may have been paid or not.
            if (mOnce.insert(params["actionID"].text()).second) mOrders[uid] += packages[package][0].number();
            continue;
        }
        std::optional<std::string> once = purchaseOf(call, meant);
        if (!once) continue;
        // One that no touch asked for is a fault of its own (`purchasedTwice`); its money counts by its action.
        if (once->empty()) once = params["actionID"].text();
        if (call.method == "store.notify") {
            uid = params["uid"].text();
            package = packageOfProduct(packages, field(params["receipt"].text(), "/", 1));
        }
        if (mOnce.insert(*once).second) mMoney[uid] += packages[package][0].number();
    }
}

std::string TopUps::shortfall(ServerProcess& server) const {
    std::string lines;
    for (const auto& [uid, money] : mMoney) {
        const auto before = mPaidBefore.find(uid);
        const double counted = paid(server, uid) - (before == mPaidBefore.end() ? 0 : before->second);
        const auto orders = mOrders.find(uid);
        const double ordered = orders == mOrders.end() ? 0 : orders->second;
        if (counted < money || counted > money + ordered) {
            lines +=
                concat("\n  ", uid, " paid ", counted, " for top-ups worth ", money, " and orders worth ", ordered);
        }
    }
    return lines.empty() ? "" : "The server counts other top-ups than it accepted" + lines;
}

}  // namespace Shake
