/*
 * Buys through three Korean stores, each with its own form of proof. Every route first sets a
 * one-time listener through `forwardProof` and then places the order. The store's first status is
 * turned into request parameters, the package id is added, and the server gets them. After the
 * server's reply `GlobalPay::confirm` asks for the coins, so nothing is credited here.
 */
#include "core/strings.h"
#include "editions/flows/sdk_flow.h"
#include "editions/pay/confirmation.h"
#include "editions/pay/order.h"
#include "editions/pay/receipts.h"
#include "editions/sdk_settings.h"
#include "game/global/system_alert.h"
#include "net/operations.h"

using namespace SdkFlow;
using namespace SendServiceAMFFun;

namespace {

// Shared by all three routes, which each keep their wait for the store's answer in it.
Scope pendingOrder;

/// Sends the store's proof, if `proofOf` finds one in its first status.
void forwardProof(const Weak<NativeSdk>& store, const Order& order, Operation send, Value (*proofOf)(const Status&)) {
    // The package id is copied, because the order need not live until the store answers.
    listenOnce(store, pendingOrder, {SdkEvent::kStatus}, [send, proofOf, pid = order.packageId()](const Value& data) {
        const Value params = proofOf(Status(data));
        // No proof means that nothing is sent and no coins are asked for. As the listener hears
        // one status only, a later one is not looked at.
        if (!params) return;
        params.set("pid", pid);
        // The content of the reply is ignored; whether the coins came is left to `confirm`.
        send(params, [](const Value&) { GlobalPay::confirm(); });
    });
}

}  // namespace

void GlobalPay::payByCarrierReceipt(const Order& order) {
    forwardProof(MainConfig::classHG_kt, order, send_user_kt_pay, [](const Status& status) {
        // Whatever status is not a failure counts as a purchase, with its level as the receipt.
        return status.code == SdkCode::kPayFailed ? Value() : Value::object({{"receipt", status.level}});
    });
    callOn(MainConfig::classHG_kt, "order", SdkSettings::text("store_app_id"), order.code(Order::Code::product));
}

void GlobalPay::payByCarrierTransaction(const Order& order) {
    forwardProof(MainConfig::classHG_tstore, order, send_user_tstore_pay, [](const Status& status) {
        const Value result = status.json()["result"];
        // A status without a transaction id proves nothing, even when its code is not the failure
        // code.
        if (status.code == SdkCode::kPayFailed || !result["txid"]) return Value();
        return Value::object({{"txid", result["txid"]}, {"receipt", result["receipt"]}});
    });
    // The store matches on the ids as they stand, so nothing is escaped.
    callOn(MainConfig::classHG_tstore, "order",
           concat("appid=", SdkSettings::text("store_app_id"), "&product_id=", order.code(Order::Code::ed03Product),
                  "&product_name=CP&tid=", order.id(), "&bpinfo=", order.id()));
}

void GlobalPay::payByPortal(const Order& order) {
    forwardProof(MainConfig::classHG_naver, order, send_user_naver_pay, [](const Status& status) {
        if (status.code == SdkCode::kPayFailed) {
            // The level is the store's own text, so it is escaped to keep its characters from
            // being read as markup.
            GlobalFunction::tipsOS_ios("결제하기", escapeMarkup(status.level), "확인");
            return Value();
        }
        // The level must parse as JSON to count, but the server gets the text exactly as it came.
        return status.json() ? Value::object({{"json", status.level}}) : Value();
    });
    callOn(MainConfig::classHG_naver, "order", SdkSettings::text("store_app_id"), SdkSettings::text("pay_key"),
           order.code(Order::Code::ed04Product), order.price(), order.id());
}
