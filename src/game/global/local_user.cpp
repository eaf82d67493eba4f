#include "game/global/local_user.h"

#include "core/strings.h"
#include "game/global/local_store.h"
#include "game/global/player.h"

namespace GlobalFunction {

using namespace GlobalData;

std::string localUserSuffix() {
    return concat($mUserData["uid"], "_", $mServiceID);
}

void loadLocalUser() {
    const Value stored = GlobalLocalStore::getCurrUserData(localUserSuffix());
    $localUser = stored.isObject() ? stored : Value::object();
    $localUser.set("uid", $mUserData["uid"]);
    $localUser.set("sessionid", $mUserData["sessionid"]);
    $tempAvatarLock = $localUser.ensureObject("avatarLock");
    if (!stored.isObject()) saveLocalUser();
}

void saveLocalUser() {
    $localUser.set("avatarLock", $tempAvatarLock);
    GlobalLocalStore::setCurrUserData(localUserSuffix(), $localUser);
}

}  // namespace GlobalFunction
