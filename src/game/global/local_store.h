#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/value.h"

/// The device's encrypted store. What is absent or damaged reads as "" or null.
namespace LocalStore {

std::string getItemStr(std::string_view key);
void setItemStr(std::string_view key, std::string_view text);
Value getItemObj(std::string_view key);
void setItemObj(std::string_view key, const Value& value);
void clearAll();

/// The store opens on first use, in `Device::dataFolder`. This closes it, and resets `GlobalLocalStore`'s variables.
void reset();

}  // namespace LocalStore

/// Everything that the game keeps on the device, and the edition and login of this run.
namespace GlobalLocalStore {

inline constexpr char PF_TYPE_LOCAL[] = "local";

/// The edition code: "local", or "ed01" to "ed82".
extern std::string $pf_type_curr;
/// True when the edition is one of these.
bool isEdition(std::initializer_list<std::string_view> codes);
/// True for the editions "ed70" to "ed82", which share a pay SDK.
bool getPF_ed70(std::string_view code);

// The login of this run; never stored.

/// The account's name or the platform's user id; the password or the platform's session token.
extern std::string $pf_token_curr;
extern std::string $pf_uid_curr;
// What some SDKs add.
extern std::string $pf_code_curr;
extern std::string $pf_sign;
extern std::string $pf_userid;
extern std::string $pf_timestamp;
extern std::string $pf_serverid;
extern std::string $pf_sessionId_pay;
extern std::string $pf_refresh_token_curr;
extern double $pf_token_timer_curr;
extern Value $pf_userObj;
extern Value $pf_serverObj;
extern std::string $login_reCode;
extern std::string $login_reMessage;
/// The parameters of the last "user.login".
extern Value $login_SendData;

/// The base of a login's parameters: {`local_session_key`, `session_key`, `pf`, `sessionid`}.
Value getSendObj(const std::string& deviceId);

// For one player in one zone. `suffix` is the uid, "_" and the zone id.

/// {`uid`, `sessionid`, `avatarLock`}.
Value getCurrUserData(std::string_view suffix);
void setCurrUserData(std::string_view suffix, const Value& value);
/// Hint or story to its progress, 100 being done.
Value getCurrUserGuide(std::string_view suffix);
void setCurrUserGuide(std::string_view suffix, const Value& value);

// For the device.

/// The switches {`music`, `sound`}: 1 is on.
Value getCurrMusic();
void setCurrMusic(const Value& value);
Value getIconStyle();
void setIconStyle(const Value& value);
/// The message id of the next battle tip.
Value getHelpTips();
void setHelpTips(const Value& value);
/// The broadcasts already shown, oldest first.
Value getRadio();
void setRadio(const Value& value);
/// Zone id to the server time of the last login there, in milliseconds.
Value getServiceIdObj();
void setServiceIdObj(const Value& value);
/// The whole game configuration.
Value getConfig_obj();
void setConfig_obj(const Value& value);
/// The zone of the last login.
std::string getServiceId();
void setServiceId(std::string_view text);
/// The login kind of own accounts.
std::string getPF();
void setPF(std::string_view text);
/// The version of the cached configuration.
std::string getVersion_cfg();
void setVersion_cfg(std::string_view text);
/// The client's version at the last start.
std::string getVersion();
void setVersion(std::string_view text);
/// The own account's name and password.
std::string getTulnarUID();
void setTulnarUID(std::string_view text);
std::string getTulnarPW();
void setTulnarPW(std::string_view text);
/// The guest account's.
std::string getQuickUID();
void setQuickUID(std::string_view text);
std::string getQuickPW();
void setQuickPW(std::string_view text);
/// A platform's account and session, for a login kind other than "local".
std::string getPFID();
void setPFID(std::string_view text);
std::string getPFSESSIONID();
void setPFSESSIONID(std::string_view text);
std::string getGameLanguage();
void setGameLanguage(std::string_view text);
/// "closeComment" once the player has declined to rate the game.
std::string getIOSComment();
void setIOSComment(std::string_view text);
std::string getSessionId();
void setSessionId(std::string_view text);
/// Markers of the share offer for a first hero of five or six stars.
std::string get5StarAvatarFirst();
void set5StarAvatarFirst(std::string_view text);
std::string get6StarAvatarFirst();
void set6StarAvatarFirst(std::string_view text);
std::string geted26Uid();
void seted26Uid(std::string_view text);
/// How many loading tips have been shown.
int getLoadingInfo();
void setLoadingInfo(int count);
/// A device id counts only when it is longer than 6 characters, and one that counts is never replaced.
std::string getMACID();
void setMACID(std::string_view id);

}  // namespace GlobalLocalStore
