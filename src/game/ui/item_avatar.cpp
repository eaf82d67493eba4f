/*
 * Sets the lock and team marks of owned-hero rows from the player's data, looking the hero up by
 * the item's "id".
 */
#include "game/ui/item_avatar.h"

#include "game/global/dialogs.h"
#include "game/global/heroes.h"
#include "game/global/teams.h"

void ItemOwnedAvatar::checkLock() {
    visibleLock(GlobalFunction::checkLock(key()));
}

void ItemOwnedAvatar::followLock() {
    // Both globals hold one row at a time, so a later call replaces the row followed before.
    GlobalData::$tempLockItem = data();
    // The row's lifetime ends with its item.
    GlobalData::$tempLockItemRefresh = whileAlive(this, [this] { checkLock(); });
}

void ItemOwnedAvatar::showTeamBand(bool withSlot) {
    if (checkIsTeam()) {
        visibleTeam(TeamBand::mainTeam, withSlot ? mAvatarData->getIndex() : -1);
    } else {
        // Reached only outside the main team, whose band wins for a hero in both.
        visibleTeam(GlobalFunction::check_dn_had_avatarID(key()) >= 0 ? TeamBand::destinyTeam : TeamBand::none);
    }
}

void ItemAvatar::init(const Value&) {
    addChild(setAvatar(key(), Caption::levelAndPhase));
    if (checkIsTeam()) visibleTeam(TeamBand::mainTeam);
    checkLock();
}

void ItemAvatar::onTRIGGERED() {
    followLock();
    GlobalFunction::popAvatarInfo("type_avatars_manage");
}
