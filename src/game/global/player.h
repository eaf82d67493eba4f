#pragma once

#include <string>

#include "core/value.h"

/// Who is playing.
namespace GlobalData {

// Kept until the next login replaces them

/// The real record, which only code that must see past the guide's sandbox reads directly.
extern Value $mUserData;
/// The forced guide's sandbox record.
extern Value $gUserData;
/// The group of the running guide; empty when none runs.
extern std::string $currentGuide;
/// The current zone's id.
extern std::string $mServiceID;
/// Zone id to the instant of the last login there.
extern Value $mServiceID_obj;
/// The edition's account.
extern Value $pfUserInfo;

// Reset at logout

/// What the device keeps for this player and zone.
extern Value $localUser;
/// Its "avatarLock": the instance numbers of locked heroes, each mapped to itself.
extern Value $tempAvatarLock;
extern Value $userGuild;
/// The player's state in the tournament.
extern Value $useExtreme;
/// The first hero and the name that a new player chose.
extern std::string $mInitAvatarID;
extern std::string $mUserName;
/// Unread mails and waiting friend requests.
extern int $msg_new_num;
extern int $friendReques_new_num;

/// The player's record, or the sandbox while the forced guide runs. Assign to it to replace the record.
Value& $userData();
/// How many heroes that record holds.
int $userData_avatarNum();

/// True while guide "A" runs, which plays on a record and a campaign of its own.
bool isInSandbox();
/// True while guide "A" or "B" runs, whose requests are answered from canned replies.
bool $isForceGuide();

}  // namespace GlobalData
