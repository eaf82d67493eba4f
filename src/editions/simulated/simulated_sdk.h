#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editions/native_sdk.h"

/// Takes the place of every vendor's SDK on a desktop that poses as a phone. It speaks the current edition's dialect
/// (dialects.cpp): it logs a made-up user in, asks before it pays or quits, and always answers a moment later.
/// Nothing else in the client knows of it.
///
/// A test can silence it, read what it was asked, and report in its place.
class SimulatedSdk : public NativeSdk {
public:
    struct Call {
        std::string function;
        Value arguments;
    };

    /// Registers one under every name that the edition table looks for. `storeKey` is what its stores sign their
    /// notifications to the game server with: a setting that comes with the server, as nothing in the game knows it.
    static void install(std::string storeKey);

    Value call(std::string_view function, const Value& arguments = {}) override;

    /// A silent SDK only notes its calls, and answers the questions that need no waiting.
    void setSilent(bool silent) { mIsSilent = silent; }
    /// The calls since the last time that this was asked, oldest first.
    std::vector<Call> takeCalls() { return std::exchange(mCalls, {}); }

    // Reporting, a moment from now

    void report(std::string code, std::string level = {});
    void emit(std::string_view kind, Value data = {}, double delay = kMoment);
    void emitJson(std::string_view kind, const Value& data, double delay = kMoment);

    // For the dialects

    using Action = std::function<void()>;
    /// One of the SDK's own dialogs. Without `no` it has a single button.
    void ask(const std::string& question, Action yes, Action no = {});
    /// Tells the game server of a payment, as a store's own server would. `product` is an order id or a store's code.
    void notifyServer(const std::string& product, Action then);
    /// What proves to the stand-in server that a product was paid for. No two are alike. Made while the player's
    /// yes to an asking of `askToPay` is handled, it is that asking's sale.
    static std::string makeReceipt(const std::string& product);
    /// Asks the player whether to pay, and tells `sales` of the asking.
    void askToPay(Action paid, Action cancelled);

    /// Who follows the stores' sales, as a test driver does: `asked` hears that the player is asked to pay and gives
    /// the mark of that asking, which `sold` then hears with each receipt that the payment makes.
    struct Sales {
        std::function<int()> asked;
        std::function<void(const std::string& receipt, int asking)> sold;
    };
    static Sales sales;

    /// Who is logged in, and the zone chosen inside the SDK. Switching goes round a few of each.
    struct Account {
        int user = 0;
        int zone = 0;
        bool isLoggedIn = false;

        std::string id() const;
        std::string token() const { return "token-" + id(); }
        std::string serverId() const;
    } account;

private:
    static constexpr double kMoment = 0.05;

    std::vector<Call> mCalls;
    bool mIsSilent = false;
};
