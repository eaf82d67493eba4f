#include "game/global/local_store.h"

#include <algorithm>

#include "core/amf.h"
#include "core/log.h"
#include "platform/device/device.h"
#include "platform/storage/secure_store.h"

namespace LocalStore {
namespace {

std::optional<SecureStore> opened;

SecureStore& store() {
    if (!opened) opened.emplace(Device::dataFolder() + "/store");
    return *opened;
}

}  // namespace

std::string getItemStr(std::string_view key) {
    return store().get(key).value_or("");
}

void setItemStr(std::string_view key, std::string_view text) {
    store().set(key, text);
}

Value getItemObj(std::string_view key) {
    const auto bytes = store().get(key);
    try {
        if (bytes) return Amf::decode(*bytes);
    } catch (const Amf::Error& error) {
        Log::warn("unreadable local value: ", error.what());
    }
    return nullptr;
}

void setItemObj(std::string_view key, const Value& value) {
    store().set(key, Amf::encode(value));
}

void clearAll() {
    store().clear();
}

void reset() {
    using namespace GlobalLocalStore;
    opened.reset();
    $pf_type_curr = PF_TYPE_LOCAL;
    $pf_token_timer_curr = 0;
    $pf_userObj = $pf_serverObj = $login_SendData = nullptr;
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

std::string prefixed(std::string_view name) {
    return concat("$_key_tulnar_vqoz_", name);
}

const std::string kUserData = prefixed("$_user_data_$");
const std::string kUserGuide = prefixed("$_guide_new_$");
const std::string kLoadingInfo = prefixed("loading_info");
const std::string kDeviceId = prefixed("$_macId");
const std::string kCurrMusic = prefixed("$_music_$");
const std::string kIconStyle = prefixed("$_Icon_style_$");
const std::string kHelpTips = prefixed("$_help_tips_$");
const std::string kRadio = prefixed("$_radio_$");
const std::string kServiceIdObj = prefixed("$_serviceId_obj_$");
const std::string kConfigObj = prefixed("$_version_config_obj");
const std::string kServiceId = prefixed("$_serviceId_$");
const std::string kPF = prefixed("$_PF");
const std::string kVersionCfg = prefixed("$_version_cfg");
const std::string kVersion = prefixed("$_version_app");
const std::string kTulnarUID = prefixed("$_tulnar_uid");
const std::string kTulnarPW = prefixed("$_tulnar_pw");
const std::string kQuickUID = prefixed("$_tulnar_quick_uid");
const std::string kQuickPW = prefixed("$_tulnar_quick_pw");
const std::string kPFID = prefixed("$_pfId");
const std::string kPFSESSIONID = prefixed("$_pfSessionid");
const std::string kGameLanguage = prefixed("Language");
const std::string kIOSComment = prefixed("IOSComment");
const std::string kSessionId = prefixed("sessionid");
const std::string kFiveStarAvatarFirst = "local_5star_avatar_first";
const std::string kSixStarAvatarFirst = "local_6star_avatar_first";
const std::string kEd26Uid = "ed26Base";

}  // namespace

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

bool isEdition(std::initializer_list<std::string_view> codes) {
    return std::ranges::find(codes, $pf_type_curr) != codes.end();
}

bool getPF_ed70(std::string_view code) {
    return code.size() == 4 && code >= "ed70" && code <= "ed82" && code[3] >= '0' && code[3] <= '9';
}

Value getSendObj(const std::string& deviceId) {
    std::string kind = getPF();
    if (kind.empty()) setPF(kind = PF_TYPE_LOCAL);
    const bool isOwn = kind == PF_TYPE_LOCAL;
    return Value::object({{"local_session_key", isOwn ? deviceId : ""},
                          {"session_key", isOwn ? "" : getPFID()},
                          {"pf", kind},
                          {"sessionid", isOwn ? "" : getPFSESSIONID()}});
}

int getLoadingInfo() {
    return cutToInt(textToNumber(getItemStr(kLoadingInfo)));
}

void setLoadingInfo(int count) {
    setItemStr(kLoadingInfo, concat(count));
}

std::string getMACID() {
    constexpr std::size_t kLongestInvalid = 6;
    std::string id = getItemStr(kDeviceId);
    return textLength(id) > kLongestInvalid ? id : "";
}

void setMACID(std::string_view id) {
    if (getMACID().empty()) setItemStr(kDeviceId, id);
}

// clang-format off
Value getCurrUserData(std::string_view suffix) { return getItemObj(concat(kUserData, suffix)); }
void setCurrUserData(std::string_view suffix, const Value& value) { setItemObj(concat(kUserData, suffix), value); }
Value getCurrUserGuide(std::string_view suffix) { return getItemObj(concat(kUserGuide, suffix)); }
void setCurrUserGuide(std::string_view suffix, const Value& value) { setItemObj(concat(kUserGuide, suffix), value); }

Value getCurrMusic() { return getItemObj(kCurrMusic); }
void setCurrMusic(const Value& value) { setItemObj(kCurrMusic, value); }
Value getIconStyle() { return getItemObj(kIconStyle); }
void setIconStyle(const Value& value) { setItemObj(kIconStyle, value); }
Value getHelpTips() { return getItemObj(kHelpTips); }
void setHelpTips(const Value& value) { setItemObj(kHelpTips, value); }
Value getRadio() { return getItemObj(kRadio); }
void setRadio(const Value& value) { setItemObj(kRadio, value); }
Value getServiceIdObj() { return getItemObj(kServiceIdObj); }
void setServiceIdObj(const Value& value) { setItemObj(kServiceIdObj, value); }
Value getConfig_obj() { return getItemObj(kConfigObj); }
void setConfig_obj(const Value& value) { setItemObj(kConfigObj, value); }

std::string getServiceId() { return getItemStr(kServiceId); }
void setServiceId(std::string_view text) { setItemStr(kServiceId, text); }
std::string getPF() { return getItemStr(kPF); }
void setPF(std::string_view text) { setItemStr(kPF, text); }
std::string getVersion_cfg() { return getItemStr(kVersionCfg); }
void setVersion_cfg(std::string_view text) { setItemStr(kVersionCfg, text); }
std::string getVersion() { return getItemStr(kVersion); }
void setVersion(std::string_view text) { setItemStr(kVersion, text); }
std::string getTulnarUID() { return getItemStr(kTulnarUID); }
void setTulnarUID(std::string_view text) { setItemStr(kTulnarUID, text); }
std::string getTulnarPW() { return getItemStr(kTulnarPW); }
void setTulnarPW(std::string_view text) { setItemStr(kTulnarPW, text); }
std::string getQuickUID() { return getItemStr(kQuickUID); }
void setQuickUID(std::string_view text) { setItemStr(kQuickUID, text); }
std::string getQuickPW() { return getItemStr(kQuickPW); }
void setQuickPW(std::string_view text) { setItemStr(kQuickPW, text); }
std::string getPFID() { return getItemStr(kPFID); }
void setPFID(std::string_view text) { setItemStr(kPFID, text); }
std::string getPFSESSIONID() { return getItemStr(kPFSESSIONID); }
void setPFSESSIONID(std::string_view text) { setItemStr(kPFSESSIONID, text); }
std::string getGameLanguage() { return getItemStr(kGameLanguage); }
void setGameLanguage(std::string_view text) { setItemStr(kGameLanguage, text); }
std::string getIOSComment() { return getItemStr(kIOSComment); }
void setIOSComment(std::string_view text) { setItemStr(kIOSComment, text); }
std::string getSessionId() { return getItemStr(kSessionId); }
void setSessionId(std::string_view text) { setItemStr(kSessionId, text); }
std::string get5StarAvatarFirst() { return getItemStr(kFiveStarAvatarFirst); }
void set5StarAvatarFirst(std::string_view text) { setItemStr(kFiveStarAvatarFirst, text); }
std::string get6StarAvatarFirst() { return getItemStr(kSixStarAvatarFirst); }
void set6StarAvatarFirst(std::string_view text) { setItemStr(kSixStarAvatarFirst, text); }
std::string geted26Uid() { return getItemStr(kEd26Uid); }
void seted26Uid(std::string_view text) { setItemStr(kEd26Uid, text); }
// clang-format on

}  // namespace GlobalLocalStore
