/*
 * Keeps the shared lists of friends and of requests, and shapes other players into friend entries.
 * `storeFriendLists` replaces both lists from one reply; the change methods then edit them by uid.
 * Neither of those touches the other's list, so moving a player from requests to friends takes
 * both calls.
 */
#include "game/global/friends.h"

#include "core/strings.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/ui/router.h"
#include "rules/player_record.h"

MailRequest MailRequest::fromValue(const Value& request) {
    return {request["mType"].text(), request["mCfg"]};
}

namespace GlobalFunction {

namespace {

using GlobalData::$tempFriend;

int positionOf(const Value& players, const Value& uid) {
    for (int i = 0; i < players.size(); ++i) {
        // The first match wins, so `removeFrom` takes out one entry even if a uid is listed twice.
        if (players[i]["uid"].looseEquals(uid)) return i;
    }
    return -1;
}

void removeFrom(const Value& players, const Value& uid) {
    if (const int position = positionOf(players, uid); position >= 0) players.removeAt(position);
}

Value recordsIn(const Value& list) {
    // Unknown and empty are kept apart: a missing list gives an absent value, while a list with
    // nothing usable in it gives an empty array.
    if (!list.identity()) return {};
    const Value records = Value::array();
    for (const Value& player : list.elements()) {
        if (player.isObject()) records.push(player);
    }
    return records;
}

}  // namespace

void storeFriendLists(const Value& data) {
    $tempFriend = recordsIn(data["friends_list"]);
    GlobalData::$tempFriendRequest = recordsIn(data["apply_list"]);
}

Value formateUserDataToFriend(const Value& player) {
    // The leader is the first hero of the team in use. With a `team_num` of 2, this takes entry 0
    // of the team at index 2, and that id then finds the hero among the avatars.
    const Value key = player[PlayerRecord::team][player[PlayerRecord::attrs][PlayerRecord::team_num].integer()][0];
    const Value leader = player[PlayerRecord::avatars][key];
    // The hero's id is the key it was found under, so it is written into the hero to go along with
    // it.
    if (leader.isObject()) leader.set("aid", key);
    return Value::object({{"uid", player["uid"]},
                          {"name", player["name"]},
                          {"lv", player[PlayerRecord::lv]},
                          {"vip_lv", player[PlayerRecord::vip_lv]},
                          {"avatar", leader}});
}

void changeFriendRequestList(const Value& uid) {
    removeFrom(GlobalData::$tempFriendRequest, uid);
}

void changeFriendList(const Value& uid, const Value& record) {
    if (!record) return removeFrom($tempFriend, uid);
    // An unknown list is an absent value, and the new friend needs an array to go into.
    if (!$tempFriend) $tempFriend = Value::array();
    $tempFriend.push(record);
}

Value searchFriendList(const Value& uid) {
    // A stranger's position is -1, so this relies on an index outside the list giving an absent
    // value.
    return $tempFriend[positionOf($tempFriend, uid)]["avatar"];
}

bool check_bot_user(std::string_view uid) {
    // The letters may stand anywhere in the id: "bot_7" and "7bot" both pass.
    return contains(uid, "bot");
}

void setMail(std::string mode, const Value& record) {
    showPopUp(GlobalConstUIName::CENTER_SEND_MAIL, MailRequest{std::move(mode), record});
}

}  // namespace GlobalFunction
