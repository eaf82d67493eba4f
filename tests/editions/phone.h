#pragma once

#include "core/files.h"
#include "core/json.h"
#include "core/strings.h"
#include "editions/edition_set.h"
#include "editions/edition_table.h"
#include "editions/global_pay.h"
#include "editions/global_pfane.h"
#include "editions/sdk_protocol.h"
#include "editions/simulated/simulated_sdk.h"
#include "game/global/config_tables.h"
#include "game/global/local_store.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "support/journey.h"

/// A journey on the phone that an edition is made for, with its simulated SDK.
class Phone : public Journey {
public:
    explicit Phone(int edition, Player player = Player::veteran, bool english = true)
        : Journey(player, optionsFor(edition, english)) {}

    static std::string codeOf(int edition) { return "ed" + padLeft(concat(edition), 2); }
    static bool isIos(int edition) {
        return isAmong(edition, {9, 24, 28, 29, 30, 40, 41, 42, 43, 51, 52, 54, 63, 64, 65});
    }

    static SimulatedSdk& sdk(const Weak<NativeSdk>& slot = MainConfig::classMainExtension) {
        return dynamic_cast<SimulatedSdk&>(*slot.get());
    }

    /// The calls made since the last look, each as `function["first",2]`, or just `function`.
    static std::vector<std::string> asked(const Weak<NativeSdk>& slot = MainConfig::classMainExtension) {
        std::vector<std::string> calls;
        for (const SimulatedSdk::Call& call : sdk(slot).takeCalls()) {
            calls.push_back(call.function + (call.arguments.empty() ? "" : Json::stringify(call.arguments)));
        }
        return calls;
    }

    /// From here on the test speaks for the SDK.
    static void silence(const Weak<NativeSdk>& slot = MainConfig::classMainExtension) {
        sdk(slot).setSilent(true);
        sdk(slot).takeCalls();
    }

    void report(std::string code, std::string level = {}) {
        sdk().report(std::move(code), std::move(level));
        settle();
    }

    void emit(std::string_view kind, Value data = {}, const Weak<NativeSdk>& slot = MainConfig::classMainExtension) {
        sdk(slot).emit(kind, std::move(data));
        settle();
    }

    /// Gives each of these settings its own name in capitals as its value.
    void provideSettings(std::initializer_list<const char*> names) {
        std::string file = "<sdk>";
        for (const char* name : names) file += concat('<', name, '>', toUpper(name), "</", name, '>');
        Files::write(concat(Device::configFolder(), "/editions/", GlobalLocalStore::$pf_type_curr, ".xml"),
                     file + "</sdk>");
    }

    /// Taps through the login screen with whatever account the edition supplies.
    void enter() {
        reachLoginScreen();
        tap("enter");
        wait(2);
        if (isPlaying()) server().editPlayer(pastFirstPayment());
    }

    void reachLoginScreen() {
        finishLoading();
        settle();
        if (shows("terms")) {
            for (const char* box : {"box0", "box1"}) {
                if (shows(box)) tap(box);
            }
            tap("accept");
        }
        settle();
        ::game().closePopUp();
        ::game().closePopForPanel();
        settle();
    }

    void buy(const std::string& packageId) {
        GlobalPay::pay(packageId, GlobalData::$mConfig_pay[packageId]);
        settle();
    }

    /// The two buttons of a system dialog.
    void agree() { tap("nativeAlert/button0"); }
    void decline() { tap("nativeAlert/button1"); }

    int coin() const { return player()["coin"].integer(); }
    static bool isPlaying() { return router() != nullptr; }

    /// The links of the pay page.
    void payOnPage() { tapAt({320, 350}); }
    void leavePage() { tapAt({320, 460}); }

private:
    static Value pastFirstPayment() { return Value::object({{"attrs", Value::object({{"pay_first", "first"}})}}); }

    static Options optionsFor(int edition, bool english) {
        return {.english = english,
                .device = Device::typical(isIos(edition) ? Device::Platform::ios : Device::Platform::android),
                .edition = codeOf(edition),
                .record = pastFirstPayment(),
                .newcomersAreVeterans = true};
    }
};
