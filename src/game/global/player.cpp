/*
 * Holds the state of who is playing and chooses, by the running guide's group, between the real
 * record and the sandbox one.
 */
#include "game/global/player.h"

#include "game/global/logout.h"
#include "rules/player_record.h"

namespace GlobalData {

Value $mUserData;
Value $gUserData;
std::string $currentGuide;
std::string $mServiceID;
Value $mServiceID_obj;
Value $pfUserInfo;
/// Stays over a logout: the tournament page loads it again before any of its screens can open.
Value $useExtreme;

Value $localUser =
    perPlayer($localUser, Value::object({{"uid", ""}, {"sessionid", ""}, {"avatarLock", Value::object()}}));
Value $tempAvatarLock = perPlayer($tempAvatarLock, Value::object());
Value $userGuild = perPlayer($userGuild, Value::object());
std::string $mInitAvatarID = perPlayer($mInitAvatarID);
std::string $mUserName = perPlayer($mUserName);
int $msg_new_num = perPlayer($msg_new_num);
int $friendReques_new_num = perPlayer($friendReques_new_num);

// The choice is made at each call. A reference kept while guide "A" starts or ends would still
// point to the record that was current before, so ask again instead.
Value& $userData() {
    return isInSandbox() ? $gUserData : $mUserData;
}

int $userData_avatarNum() {
    return $userData()[PlayerRecord::avatars].size();
}

bool isInSandbox() {
    return $currentGuide == "A";
}

bool $isForceGuide() {
    return isInSandbox() || $currentGuide == "B";
}

}  // namespace GlobalData
