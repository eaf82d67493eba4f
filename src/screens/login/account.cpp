/*
 * Sends the account operations to the server and turns each accepted reply into the pair of name
 * and password in play. A handler gets the status and the sent parameters handed to it by
 * `RecordHalf::keeping`, so it needs nothing from the form that asked. It first makes the pair
 * current and stores it, then announces the outcome, because the success text reads the current
 * name. The device has two entries, one for a guest and one for a named account, and `useStored`
 * looks at the guest's first; `logIn` and `bind` therefore empty that one.
 */
#include "screens/login/account.h"

#include <regex>

#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/edition_checks.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/main_event.h"
#include "game/global/system_alert.h"
#include "game/ui/game.h"
#include "net/operations.h"

using namespace GlobalLocalStore;
using namespace SendServiceAMFFun;
using GlobalLanguageStr::getLanguageStr;

namespace Account {
namespace {

constexpr MessageId kNotice{90010};
constexpr MessageId kOk{20021};
constexpr MessageId kBadAddress{90155};
constexpr MessageId kBadNumber{90156};
constexpr MessageId kSuccess{90074};
constexpr MessageId kCurrentAccount{90075};
constexpr MessageId kLogin{20221};
constexpr MessageId kRegistration{20222};
constexpr MessageId kBinding{20246};
constexpr MessageId kPasswordChange{20455};
constexpr MessageId kGuestLogin{90710};
constexpr MessageId kGuestWarning{90711};

/// The "type" of "login_status_out".
enum Outcome { loggedIn = 3, registered = 4, guest = 98, passwordChanged = 99 };

// The whole name has to match, not just a part of it. After the @ at least one dot is needed, and
// the last part must have two or more letters or digits.
bool isMailAddress(std::string_view name) {
    // The matcher recurses for each character, and no real address is longer.
    constexpr std::size_t kLongestAddress = 254;
    // Static, so that the pattern is compiled once and not for each name.
    static const std::regex address(R"([\w.-]+@([A-Za-z0-9-]+\.)+[A-Za-z0-9]{2,})");
    // The length is tested first, so a text of 255 characters or more never reaches the matcher.
    return name.size() <= kLongestAddress && std::regex_match(name.begin(), name.end(), address);
}

// The name travels as "session_key" and the password as "sessionid"; `saveUserData` reads them
// back under the same keys.
Value pair(const std::string& name, const std::string& password) {
    return Value::object({{"session_key", name}, {"sessionid", password}, {"pf", $pf_type_curr}});
}

// `$pf_token_curr` holds the name and `$pf_uid_curr` the password, whatever they are called. The
// pop-up compares the typed old password with `$pf_uid_curr`.
void use(std::string name, std::string password) {
    $pf_token_curr = std::move(name);
    $pf_uid_curr = std::move(password);
}

void storeGuest(std::string_view name, std::string_view password) {
    setQuickUID(name);
    setQuickPW(password);
}

/// From what was sent, not from the reply's echo of it, so that a damaged reply cannot wipe the stored account.
void saveUserData(const Value& params) {
    // Only a password change sends "new_sessionid". With "sessionid" abc and "new_sessionid" xyz,
    // xyz is kept; for the other operations it is the "sessionid" that was sent.
    use(params["session_key"].text(), params["new_sessionid"].orElse(params["sessionid"]).text());
    setTulnarUID($pf_token_curr);
    setTulnarPW($pf_uid_curr);
}

// The event goes out before the notice is shown, so listeners do not wait for the player to press
// the button, which itself does nothing.
void announce(int status, Outcome outcome, const std::string& text) {
    GlobalData::$mEventDispatcher->dispatch(MainEvent::LOGIN_STATUS_OUT,
                                            Value::object({{"status", status}, {"type", int(outcome)}}));
    // The button speaks the interface's language, as every other dialog's does.
    GlobalFunction::tipsOS_ios(getLanguageStr(kNotice), text, getLanguageStr(kOk), [] {});
}

std::string successOf(MessageId operation) {
    return getLanguageStr(kSuccess) + getLanguageStr(operation);
}

// Call it after `saveUserData`: it names whatever account is current at that moment. The name is
// the player's own input, so its markup is escaped before it joins the message.
std::string successWithAccount(MessageId operation) {
    return concat(successOf(operation), '\n', getLanguageStr(kCurrentAccount, escapeMarkup($pf_token_curr)));
}

// Reads the pair from the guest's entry, so that must be filled beforehand.
void useGuest(int status) {
    use(getQuickUID(), getQuickPW());
    announce(status, guest,
             concat(getLanguageStr(kGuestLogin), getLanguageStr(kSuccess), '\n', getLanguageStr(kGuestWarning)));
}

}  // namespace

// A name that does not read as a number is judged as an e-mail address, any other as a phone
// number. So 12345678901 passes, while 01234567890 fails for its leading zero and 1234567 for its
// length, both with `kBadNumber`.
std::optional<MessageId> nameFault(std::string_view name) {
    constexpr std::size_t kShortestNumber = 11;
    if (std::isnan(textToNumber(name))) return isMailAddress(name) ? std::nullopt : std::optional(kBadAddress);
    // The length test comes first and keeps `name[0]` from being read on an empty name.
    const bool isPhoneNumber = textLength(name) >= kShortestNumber && name[0] >= '1' && name[0] <= '9';
    return isPhoneNumber ? std::nullopt : std::optional(kBadNumber);
}

bool useStored() {
    if (GlobalFunction::check_ownQuickInfo()) {
        use(getQuickUID(), getQuickPW());
    } else if (GlobalFunction::check_loginUidIsStatic()) {
        use(getTulnarUID(), getTulnarPW());
    } else {
        return false;
    }
    return true;
}

// The reply itself is not looked at: what is stored comes from `params`, which `keeping` passes on
// as `sent`.
void logIn(int status, const std::string& name, const std::string& password) {
    const Value params = pair(name, password);
    send_user_llogin(params, RecordHalf::keeping(
                                 [](const Value&, int asked, const Value& sent) {
                                     saveUserData(sent);
                                     announce(asked, loggedIn, successWithAccount(kLogin));
                                     // The stored guest would otherwise win over this account in
                                     // `useStored`.
                                     storeGuest("", "");
                                 },
                                 status, params));
}

void signUp(int status, const std::string& name, const std::string& password) {
    const Value params = pair(name, password);
    send_user_register(params, RecordHalf::keeping(
                                   [](const Value&, int asked, const Value& sent) {
                                       saveUserData(sent);
                                       announce(asked, registered, successWithAccount(kRegistration));
                                   },
                                   status, params));
}

void playAsGuest(int status) {
    // A guest already on the device is used at once, without a request.
    if (GlobalFunction::check_ownQuickInfo()) return useGuest(status);
    send_user_default_register(
        Value::object({{"pf", $pf_type_curr}}),
        RecordHalf::keeping(
            [](const Value& reply, int asked) {
                const Value account = reply["data"];
                // Both halves are needed. If either is missing, the service error is dispatched
                // and neither the stored guest nor the current pair changes.
                if (!account["session_key"] || !account["sessionid"]) {
                    return SendAndSelect::$SendServiceAMFDispatcher->dispatch(NetEvent::ERROR_SERVICE);
                }
                // Stored first, because `useGuest` reads the pair back from the store.
                storeGuest(account["session_key"].text(), account["sessionid"].text());
                useGuest(asked);
            },
            status));
}

void bind(int status, const std::string& name, const std::string& password) {
    const Value params = pair(name, password);
    // The current pair tells the server which guest is meant, so it has to be the guest's when
    // this is called. It is read now, before the reply's `saveUserData` replaces it with the new
    // name and password.
    params.set("def_session_key", $pf_token_curr);
    params.set("def_sessionid", $pf_uid_curr);
    send_user_bind(params, RecordHalf::keeping(
                               [](const Value&, int asked, const Value& sent) {
                                   game().closePopForPanel();
                                   saveUserData(sent);
                                   // The type is `guest`, 98, as after `playAsGuest`; listeners
                                   // cannot tell the two apart by it.
                                   announce(asked, guest, successWithAccount(kBinding));
                                   storeGuest("", "");
                                   GlobalData::$mEventDispatcher->dispatch(MainEvent::UPDATE_HELE_COMMENT_GIFT_FUN);
                               },
                               status, params));
}

void changePassword(int status, const std::string& oldPassword, const std::string& newPassword) {
    // The name comes from the stored account, not from the caller, who gives only the two
    // passwords.
    const Value params = pair(getTulnarUID(), oldPassword);
    params.set("new_sessionid", newPassword);
    send_user_change_password(params, RecordHalf::keeping(
                                          [](const Value&, int asked, const Value& sent) {
                                              saveUserData(sent);
                                              announce(asked, passwordChanged, successOf(kPasswordChange));
                                          },
                                          status, params));
}

}  // namespace Account
