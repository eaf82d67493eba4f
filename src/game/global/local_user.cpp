#include "game/global/local_user.h"

#include "core/strings.h"
#include "game/global/local_store.h"
#include "game/global/player.h"

namespace GlobalFunction {

namespace {

using namespace GlobalData;

std::string storeSuffix() {
    return concat($mUserData["uid"], "_", $mServiceID);
}

}  // namespace

void loadLocalUser() {
    const Value stored = GlobalLocalStore::getCurrUserData(storeSuffix());
    $localUser = stored.isObject() ? stored : Value::object();
    $localUser.set("uid", $mUserData["uid"]);
    $localUser.set("sessionid", $mUserData["sessionid"]);
    $tempAvatarLock = $localUser.ensureObject("avatarLock");
    if (!stored.isObject()) saveLocalUser();
}

void saveLocalUser() {
    $localUser.set("avatarLock", $tempAvatarLock);
    GlobalLocalStore::setCurrUserData(storeSuffix(), $localUser);
}

}  // namespace GlobalFunction
