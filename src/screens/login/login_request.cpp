/*
 * Builds the login request from a table of editions and spreads the reply's record over the game's
 * global state. `prepare` looks up the edition's row, which says what to send and whether an SDK
 * can supply missing credentials, and `fillIn` copies those fields from the current globals.
 * `accept` is for a successful reply: it sets the player's record and session first, since the
 * later steps report and store them.
 */
#include "screens/login/login_request.h"

#include "core/strings.h"
#include "editions/ane_events_dispatcher.h"
#include "editions/edition_table.h"
#include "editions/global_pfane.h"
#include "editions/native_sdk.h"
#include "game/global/edition_checks.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/local_user.h"
#include "game/global/main_config.h"
#include "game/ports/guide.h"
#include "net/request_layer.h"
#include "net/server_clock.h"

using namespace GlobalData;
using namespace GlobalLocalStore;

namespace LoginRequest {
namespace {

constexpr MessageId kComeBack{97001};
constexpr double kReminderSeconds = 86400;
constexpr int kUnranked = 99999;

/// What an edition sends besides its code and the device's id.
enum Field : unsigned {
    // Each field is one bit, so a row can combine them: `pair | time` is 1 + 2 + 32 = 35. A new
    // field needs the next unused power of two.
    user = 1,
    secret = 2,
    pair = user | secret,
    timestamp = 4,
    sign = 8,
    userId = 16,
    time = 32,
    advertisingId = 64,
    /// The device's id also stays in "local_session_key".
    localKey = 128,
};

struct Row {
    std::string_view editions;
    unsigned fields;
    /// The SDK's operation for when the user or the secret, as far as they are sent, is missing.
    std::string_view sdkLogin = {};
};

// `editionRow` takes the first row that lists a code, so a code belongs in one row of its
// platform. Rows without an operation send their fields even when these are empty.
constexpr Row kAndroid[] = {
    {"ed02 ed03 ed04 ed05 ed10 ed11 ed13 ed14 ed15 ed16 ed17 ed18 ed19 ed20 ed22 ed23 ed27 ed39 ed44 ed45 ed46 ed47 "
     "ed48 ed49 ed50 ed53 ed55 ed56 ed60 ed61 ed66 ed70 ed71 ed72 ed73 ed74 ed75 ed76 ed77 ed78 ed79 ed80 ed81 ed82",
     pair},
    {"ed21", pair | time, "pnLogin"},
    {"ed25 ed31 ed32 ed33 ed34 ed35 ed36 ed37 ed38", pair, "pnLogin"},
    {"ed58", pair, "login"},
    {"ed06 ed07", user},
    {"ed26", user, "setLogin"},
    {"ed12 ed59 ed62", secret},
    {"ed57", user | timestamp | sign},
    {"ed08", localKey | timestamp | sign | userId},
    {"ed01", sign | userId},
};

constexpr Row kIos[] = {
    {"ed30 ed40 ed41 ed42 ed43 ed51 ed52 ed54 ed64 ed65", pair},
    {"ed09", pair | advertisingId},
    {"ed63", user},
    {"ed24 ed28", timestamp | sign | userId},
    {"ed29", sign | userId},
};

// `fillIn` recognises this row by its address, so `editionRow` has to return this very object and
// not a copy.
constexpr Row kLocal{PF_TYPE_LOCAL, pair};

// Null when the platform's table does not list the edition, or when neither platform flag is set
// and `rows` stays empty.
const Row* editionRow() {
    if (isEdition({PF_TYPE_LOCAL})) return &kLocal;
    std::span<const Row> rows;
    if (GlobalStaticConst::$isAndroid) rows = kAndroid;
    if (GlobalStaticConst::$isIOS) rows = kIos;
    for (const Row& row : rows) {
        // Splitting compares whole codes: "ed1" does not match "ed10", as a plain text search
        // would.
        if (std::ranges::count(split(row.editions, " "), $pf_type_curr) > 0) return &row;
    }
    return nullptr;
}

// Tests just the credentials that the row sends. For "ed26", which sends the user alone, an empty
// `$pf_uid_curr` does not matter.
bool lacksCredentials(const Row& row) {
    return ((row.fields & user) && $pf_token_curr.empty()) || ((row.fields & secret) && $pf_uid_curr.empty());
}

// "pnLogin" has its own entry point; other operations go to the main extension by name, and
// nothing happens where there is none.
void startSdkLogin(std::string_view operation) {
    if (operation == "pnLogin") return AneEventsDispatcher::pnLogin();
    if (MainConfig::classMainExtension) MainConfig::classMainExtension->call(operation);
}

void fillIn(const Value& params, const Row& row) {
    const auto send = [&](Field field, const char* name, const std::string& value) {
        if (row.fields & field) params.set(name, value);
    };
    params.set("pf", $pf_type_curr);
    params.set("mac", &row == &kLocal ? "" : SendAndSelect::$MACID);
    // `getSendObj` was given the device's id, so this blanks the key for every row that lacks
    // `localKey`.
    if (!(row.fields & localKey)) params.set("local_session_key", "");
    send(user, "session_key", $pf_token_curr);
    send(secret, "sessionid", $pf_uid_curr);
    send(timestamp, "timestamp", $pf_timestamp);
    send(sign, "sign", $pf_sign);
    send(userId, "userid", $pf_userid);
    send(time, "time", GlobalConfig::ppw_timer);
    send(advertisingId, "ifa", SendAndSelect::$IDFA);
}

// Fills in the rank only where the key is absent; a rank that the server sent, even 0, stays.
void defaultRank(const Value& holder, const char* key) {
    if (!holder[key].exists()) holder.set(key, kUnranked);
}

void reportFirstLoginOfRun() {
    static bool reported = false;
    // The exchange stands first, so the first call uses up the one report of this run, whatever
    // the other conditions say. A second login after a logout reports nothing.
    if (std::exchange(reported, true) || !isEdition({"ed30"}) || !MainConfig::classTalkClass) return;
    MainConfig::classTalkClass->call("onLogin", Value::array({SendAndSelect::$uid}));
}

void rememberZone() {
    setServiceId($mServiceID);
    if (!$mServiceID_obj.isObject()) $mServiceID_obj = Value::object();
    // Each zone keeps the server's time of its latest login in milliseconds; logging in to the
    // same zone again overwrites it.
    $mServiceID_obj.set($mServiceID, SendAndSelect::serverNowMs());
    setServiceIdObj($mServiceID_obj);
}

}  // namespace

std::optional<Value> prepare() {
    const Value params = getSendObj(SendAndSelect::$MACID);
    params.set("zone", $mServiceID);
    params.set("holdLoading", true);
    params.set("nowLoading", true);
    // An edition without a row goes on with the basic parameters alone and sends no "pf".
    if (const Row* row = editionRow()) {
        // The SDK is asked only if the row names an operation and something it sends is missing.
        // Returning here also skips the reminder, as no login is being sent yet.
        if (!row->sdkLogin.empty() && lacksCredentials(*row)) {
            startSdkLogin(row->sdkLogin);
            return std::nullopt;
        }
        fillIn(params, *row);
    }
    // 86400 seconds are one day.
    GlobalPFANE::sendIOSlocalNotification(kReminderSeconds, GlobalLanguageStr::getLanguageStr(kComeBack));
    if (GlobalFunction::check_isApplePay()) params.set("ios_token", $notificationsIOS_token);
    return params;
}

void accept(const Value& record) {
    $userData() = record;
    // `ensureObject` supplies "attrs" if the record has none, so the default has a place to go.
    defaultRank(record.ensureObject("attrs"), "pvp_rank");
    defaultRank(record.ensureObject("records"), "current_rank");
    $pfUserInfo = record["pf_info"];
    $tempTeamID = 0;
    $msg_new_num = record["msg_num"].integer();
    $friendReques_new_num = record["apply_num"].integer();

    SendAndSelect::$uid = record["uid"].text();
    SendAndSelect::$sessionid = record["sessionid"].text();
    SendAndSelect::$serviceId = $mServiceID;
    // Needs `$uid`, which was set just above.
    reportFirstLoginOfRun();

    setSessionId(SendAndSelect::$sessionid);
    rememberZone();
    GlobalFunction::loadLocalUser();
    guide().loadGuide();
    GlobalPFANE::showPfWindow();
    GlobalPFANE::pfSubmit();
}

}  // namespace LoginRequest
