/*
 * Keeps the game's settings and accounts in an encrypted key-value store on the device, and holds
 * the login of the current run in plain variables. Named getters and setters map to fixed keys and
 * pass through four generic functions: strings are stored as they are, structured values as AMF
 * bytes. The store opens on first use and can be closed and opened again. Stored values outlast
 * the run, while the variables start afresh with each one.
 */
#include "game/global/local_store.h"

#include <algorithm>

#include "core/amf.h"
#include "core/log.h"
#include "platform/device/device.h"
#include "platform/storage/secure_store.h"

namespace LocalStore {
namespace {

// Optional, so that `reset` can close the store and the next access opens it anew with the data
// folder of that moment.
std::optional<SecureStore> opened;

SecureStore& store() {
    if (!opened) opened.emplace(Device::dataFolder() + "/store");
    return *opened;
}

}  // namespace

// An absent entry and a stored empty text look the same to the caller.
std::string getItemStr(std::string_view key) {
    return store().get(key).value_or("");
}

void setItemStr(std::string_view key, std::string_view text) {
    store().set(key, text);
}

// Both an absent entry and one that fails to decode give null. The undecodable bytes stay in the
// store, so each read warns again until the entry is overwritten or removed.
Value getItemObj(std::string_view key) {
    const auto bytes = store().get(key);
    try {
        if (bytes) return Amf::decode(*bytes);
    } catch (const Amf::Error& error) {
        Log::warn("unreadable local value: ", error.what());
    }
    return nullptr;
}

// The result of the write is dropped here; `setConfig_obj` goes to the store directly because it
// needs it.
void setItemObj(std::string_view key, const Value& value) {
    store().set(key, Amf::encode(value));
}

// Erases the stored entries, accounts and device id included, but leaves this run's variables
// alone. `reset` does the reverse.
void clearAll() {
    store().clear();
}

void reset() {
    using namespace GlobalLocalStore;
    opened.reset();
    $pf_type_curr = PF_TYPE_LOCAL;
    $pf_token_timer_curr = 0;
    $pf_userObj = $pf_serverObj = $login_SendData = nullptr;
    // A new login text must be added to this list, or it would carry over into the next login
    // after a reset.
    for (std::string* text :
         {&$pf_token_curr, &$pf_uid_curr, &$pf_code_curr, &$pf_sign, &$pf_userid, &$pf_timestamp, &$pf_serverid,
          &$pf_sessionId_pay, &$pf_refresh_token_curr, &$login_reCode, &$login_reMessage}) {
        text->clear();
    }
}

}  // namespace LocalStore

namespace GlobalLocalStore {
namespace {

using namespace LocalStore;

// Part of the stored key: changing it, or a name below, makes values already on devices
// unreachable.
std::string prefixed(std::string_view name) {
    return concat("$_key_tulnar_vqoz_", name);
}

// These strings are built during static initialisation, so initialisers in other source files must
// not call the getters that use them.
const std::string LOCAL_KEY_DATA = prefixed("$_user_data_$");
const std::string LOCAL_KEY_GUIDE_NEW = prefixed("$_guide_new_$");
const std::string LOCAL_LOADING_INFO = prefixed("loading_info");
const std::string ID_MAC = prefixed("$_macId");
const std::string LOCAL_KEY_MUSIC = prefixed("$_music_$");
const std::string LOCAL_KEY_ICON_STYLE = prefixed("$_Icon_style_$");
const std::string LOCAL_KEY_HELP_TIPS = prefixed("$_help_tips_$");
const std::string LOCAL_KEY_RADIO = prefixed("$_radio_$");
const std::string LOCAL_KEY_SERVICE_OBJ = prefixed("$_serviceId_obj_$");
const std::string ID_VERSION_CONFIG_OBJ = prefixed("$_version_config_obj");
const std::string LOCAL_KEY_SERVICE = prefixed("$_serviceId_$");
const std::string ID_PF = prefixed("$_PF");
const std::string ID_VERSION_CFG = prefixed("$_version_cfg");
const std::string ID_VERSION_APP = prefixed("$_version_app");
const std::string LOCAL_KEY_TULNAR_UID = prefixed("$_tulnar_uid");
const std::string LOCAL_KEY_TULNAR_PW = prefixed("$_tulnar_pw");
const std::string LOCAL_KEY_QUICK_UID = prefixed("$_tulnar_quick_uid");
const std::string LOCAL_KEY_QUICK_PW = prefixed("$_tulnar_quick_pw");
const std::string ID_PF_ID = prefixed("$_pfId");
const std::string ID_PF_SESSIONID = prefixed("$_pfSessionid");
const std::string LOCAL_KEY_LANGUAGE = prefixed("Language");
const std::string LOCAL_KEY_IOS_COMMENT = prefixed("IOSComment");
const std::string LOCAL_SESSIONID = prefixed("sessionid");
// The last three keys carry no prefix and must stay so to find existing entries.
const std::string LOCAL_5Star_Avatar_First = "local_5star_avatar_first";
const std::string LOCAL_6Star_Avatar_First = "local_6star_avatar_first";
const std::string ed26Uid = "ed26Base";

}  // namespace

// Shared by the whole program and changed directly by its users; only `reset` puts them all back
// to these starting values.
std::string $pf_type_curr = PF_TYPE_LOCAL;
std::string $pf_token_curr;
std::string $pf_uid_curr;
std::string $pf_code_curr;
std::string $pf_sign;
std::string $pf_userid;
std::string $pf_timestamp;
std::string $pf_serverid;
std::string $pf_sessionId_pay;
std::string $pf_refresh_token_curr;
std::string $login_reCode;
std::string $login_reMessage;
double $pf_token_timer_curr = 0;
Value $pf_userObj = nullptr;
Value $pf_serverObj = nullptr;
Value $login_SendData = nullptr;

// Compares whole codes exactly, so an empty list gives false.
bool isEdition(std::initializer_list<std::string_view> codes) {
    return std::ranges::find(codes, $pf_type_curr) != codes.end();
}

// The codes compare as text, so the length and digit tests are needed too: "ed705" and "ed7x" both
// sort between the limits but are refused. "ed79" and "ed80" pass, and "ed83" sorts too high.
bool getPF_ed70(std::string_view code) {
    return code.size() == 4 && code >= "ed70" && code <= "ed82" && code[3] >= '0' && code[3] <= '9';
}

// Goes by the stored login kind, not by `$pf_type_curr`. An own account sends the device id and
// leaves the platform fields empty; another kind sends the stored platform id and session and
// leaves the device id empty.
Value getSendObj(const std::string& deviceId) {
    std::string kind = getPF();
    // The default is also written to the device, so later reads of the kind find it.
    if (kind.empty()) setPF(kind = PF_TYPE_LOCAL);
    const bool isOwn = kind == PF_TYPE_LOCAL;
    return Value::object({{"local_session_key", isOwn ? deviceId : ""},
                          {"session_key", isOwn ? "" : getPFID()},
                          {"pf", kind},
                          {"sessionid", isOwn ? "" : getPFSESSIONID()}});
}

// The count is kept as text, 12 as "12", and must be turned back into a number.
int getLoadingInfo() {
    return cutToInt(textToNumber(getItemStr(LOCAL_LOADING_INFO)));
}

void setLoadingInfo(int count) {
    setItemStr(LOCAL_LOADING_INFO, concat(count));
}

// A stored "abcdef" has 6 characters and reads as "", while "abcdefg" is returned.
std::string getMACID() {
    constexpr std::size_t kLongestInvalid = 6;
    std::string id = getItemStr(ID_MAC);
    return textLength(id) > kLongestInvalid ? id : "";
}

// Tests through `getMACID`, so a stored id that is too short counts as none and is overwritten.
void setMACID(std::string_view id) {
    if (getMACID().empty()) setItemStr(ID_MAC, id);
}

void setConfig_obj(const Value& value) {
    // On a full disk the old tables must not stay behind, to be taken for those of the version that is stored next.
    if (!store().set(ID_VERSION_CONFIG_OBJ, Amf::encode(value))) store().remove(ID_VERSION_CONFIG_OBJ);
}

// clang-format off
Value getCurrUserData(std::string_view suffix) { return getItemObj(concat(LOCAL_KEY_DATA, suffix)); }
// The suffix is joined to the key, so each player and zone has its own entry. Getter and setter
// must be given the same suffix.
void setCurrUserData(std::string_view suffix, const Value& value) { setItemObj(concat(LOCAL_KEY_DATA, suffix), value); }
// Progress has its own key, so saving it does not rewrite the user data.
Value getCurrUserGuide(std::string_view suffix) { return getItemObj(concat(LOCAL_KEY_GUIDE_NEW, suffix)); }
void setCurrUserGuide(std::string_view suffix, const Value& value) { setItemObj(concat(LOCAL_KEY_GUIDE_NEW, suffix), value); }

// From here to `getConfig_obj` the entries belong to the device and are shared by its players.
// They read as null until first set, which callers must expect.
Value getCurrMusic() { return getItemObj(LOCAL_KEY_MUSIC); }
void setCurrMusic(const Value& value) { setItemObj(LOCAL_KEY_MUSIC, value); }
Value getIconStyle() { return getItemObj(LOCAL_KEY_ICON_STYLE); }
void setIconStyle(const Value& value) { setItemObj(LOCAL_KEY_ICON_STYLE, value); }
Value getHelpTips() { return getItemObj(LOCAL_KEY_HELP_TIPS); }
void setHelpTips(const Value& value) { setItemObj(LOCAL_KEY_HELP_TIPS, value); }
Value getRadio() { return getItemObj(LOCAL_KEY_RADIO); }
void setRadio(const Value& value) { setItemObj(LOCAL_KEY_RADIO, value); }
// The object and the plain service id below have separate keys; setting one does not update the
// other.
Value getServiceIdObj() { return getItemObj(LOCAL_KEY_SERVICE_OBJ); }
void setServiceIdObj(const Value& value) { setItemObj(LOCAL_KEY_SERVICE_OBJ, value); }
// Null after a failed `setConfig_obj`, as that removes the entry.
Value getConfig_obj() { return getItemObj(ID_VERSION_CONFIG_OBJ); }

// The text entries from here on read as "" until they are set.
std::string getServiceId() { return getItemStr(LOCAL_KEY_SERVICE); }
void setServiceId(std::string_view text) { setItemStr(LOCAL_KEY_SERVICE, text); }
std::string getPF() { return getItemStr(ID_PF); }
void setPF(std::string_view text) { setItemStr(ID_PF, text); }
// Stored apart from the tables, so a version can be present while `getConfig_obj` gives null.
// Check both before relying on the cache.
std::string getVersion_cfg() { return getItemStr(ID_VERSION_CFG); }
void setVersion_cfg(std::string_view text) { setItemStr(ID_VERSION_CFG, text); }
std::string getVersion() { return getItemStr(ID_VERSION_APP); }
void setVersion(std::string_view text) { setItemStr(ID_VERSION_APP, text); }
// Own and quick accounts use separate keys, so saving one keeps the other.
std::string getTulnarUID() { return getItemStr(LOCAL_KEY_TULNAR_UID); }
void setTulnarUID(std::string_view text) { setItemStr(LOCAL_KEY_TULNAR_UID, text); }
std::string getTulnarPW() { return getItemStr(LOCAL_KEY_TULNAR_PW); }
void setTulnarPW(std::string_view text) { setItemStr(LOCAL_KEY_TULNAR_PW, text); }
std::string getQuickUID() { return getItemStr(LOCAL_KEY_QUICK_UID); }
void setQuickUID(std::string_view text) { setItemStr(LOCAL_KEY_QUICK_UID, text); }
std::string getQuickPW() { return getItemStr(LOCAL_KEY_QUICK_PW); }
void setQuickPW(std::string_view text) { setItemStr(LOCAL_KEY_QUICK_PW, text); }
// `getSendObj` sends this and the platform session below when the stored kind is not "local".
std::string getPFID() { return getItemStr(ID_PF_ID); }
void setPFID(std::string_view text) { setItemStr(ID_PF_ID, text); }
std::string getPFSESSIONID() { return getItemStr(ID_PF_SESSIONID); }
void setPFSESSIONID(std::string_view text) { setItemStr(ID_PF_SESSIONID, text); }
std::string getGameLanguage() { return getItemStr(LOCAL_KEY_LANGUAGE); }
void setGameLanguage(std::string_view text) { setItemStr(LOCAL_KEY_LANGUAGE, text); }
std::string getIOSComment() { return getItemStr(LOCAL_KEY_IOS_COMMENT); }
void setIOSComment(std::string_view text) { setItemStr(LOCAL_KEY_IOS_COMMENT, text); }
// Separate from the platform session, and not read by `getSendObj`.
std::string getSessionId() { return getItemStr(LOCAL_SESSIONID); }
void setSessionId(std::string_view text) { setItemStr(LOCAL_SESSIONID, text); }
std::string get5StarAvatarFirst() { return getItemStr(LOCAL_5Star_Avatar_First); }
void set5StarAvatarFirst(std::string_view text) { setItemStr(LOCAL_5Star_Avatar_First, text); }
std::string get6StarAvatarFirst() { return getItemStr(LOCAL_6Star_Avatar_First); }
void set6StarAvatarFirst(std::string_view text) { setItemStr(LOCAL_6Star_Avatar_First, text); }
std::string geted26Uid() { return getItemStr(ed26Uid); }
void seted26Uid(std::string_view text) { setItemStr(ed26Uid, text); }
// clang-format on

}  // namespace GlobalLocalStore
