/*
 * Lets a tap toggle a hero in the selection that basket names, up to its limit. checkLock decides
 * whether a tap picks or shows the hero's card. A tap that picks or unpicks also announces the
 * basket's event, so that listeners can refresh.
 */
#include "screens/heroes/sale/item_avatar_sell.h"

#include "game/global/global_config.h"
#include "game/global/main_event.h"
#include "game/global/navigation.h"
#include "game/global/selections.h"
#include "screens/heroes/hero_changes.h"
#include "screens/heroes/hero_lists.h"

ItemAvatarSell::Basket ItemAvatarSell::basket() const {
    return {GlobalData::$tempSell, GlobalConfig::SELL_ELEMENT_NUM, MainEvent::UPDATE_AVATAR_SELL_DATA};
}

bool ItemAvatarSell::isHeld() const {
    return HeroLists::isHeld(key());
}

void ItemAvatarSell::init(const Value&) {
    setName(key());
    addChild(setAvatar(key(), Caption::levelAndPhase));
    showTeamBand(false);
    setUISelect();
    checkLock();
    // HeroSale::clearOrPick adds bare keys; the rebuilt row adds itself again, with a callback
    // that takes off its mark.
    if (basket().selection.has(key())) pick();
}

void ItemAvatarSell::checkLock() {
    mTouchB = !isHeld();
    visibleMask(!mTouchB);
    ItemOwnedAvatar::checkLock();
}

void ItemAvatarSell::onTRIGGERED() {
    if (mTouchB) return checkSelectData();
    followLock();
    GlobalFunction::setDetaiAvatar(data());
}

void ItemAvatarSell::checkSelectData() {
    const auto [selection, limit, event] = basket();
    if (selection.has(key())) {
        selection.remove(key());
        visibleSelect(false);
    } else if (selection.size() < limit) {
        pick();
    }
    // Announced even when the limit stopped the pick.
    HeroChanges::announce(event);
}

void ItemAvatarSell::pick() {
    basket().selection.add(key(), whileAlive(this, [this] { visibleSelect(false); }), data());
    visibleSelect(true);
}
