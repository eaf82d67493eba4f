#pragma once

#include <string>
#include <string_view>

#include "core/value.h"

/// What the mail pop-up is opened with.
struct MailRequest {
    /// "type_mail_send", "type_mail_get" or "type_radio_send".
    std::string mType;
    Value mCfg;

    /// From {"mType": mode, "mCfg": record}.
    static MailRequest fromValue(const Value& request);
};

/// The lists of friends and of requests, kept in step with what the server has confirmed.
namespace GlobalFunction {

/// Another player's record as a friend's: "uid", "name", "lv", "vip_lv" and the leader as "avatar".
Value formateUserDataToFriend(const Value& player);
/// Keeps the friends and the requests that a reply lists, only those that are records: a damaged reply's other kinds
/// are passed over, and a list that it leaves out or spoils is unknown, to be asked for again.
void storeFriendLists(const Value& data);
/// Removes a request.
void changeFriendRequestList(const Value& uid);
/// Adds the record, or without one removes the friend.
void changeFriendList(const Value& uid, const Value& record = {});
/// The friend's hero; absent for a stranger.
Value searchFriendList(const Value& uid);
bool check_bot_user(std::string_view uid);

void setMail(std::string mode, const Value& record);

}  // namespace GlobalFunction
