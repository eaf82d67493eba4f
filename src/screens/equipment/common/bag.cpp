/*
 * Answers questions about the player's pieces and stores changed records, reading the global user
 * data afresh at each call.
 */
#include "screens/equipment/common/bag.h"

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/equipment.h"
#include "game/global/main_event.h"
#include "game/global/selections.h"
#include "game/global/teams.h"
#include "rules/player_record.h"
#include "rules/teams.h"

namespace Bag {

bool storeIfSamePiece(const Value& key, const Value& record) {
    const Value owned = pieces()[key.text()];
    // A piece that is no longer owned has no record here, so a late reply cannot bring it back.
    if (!owned.isObject() || !record.isObject() || record["eid"] != owned["eid"]) return false;
    pieces().set(key.text(), record);
    return true;
}

Value described(std::string_view key) {
    // The copy keeps "id" out of the player's own record. An unknown key gives an object with
    // nothing but "id".
    const Value copy = pieces()[key].orElse(Value::object()).shallowCopy();
    copy.set("id", key);
    return copy;
}

bool isWorn(std::string_view key) {
    // 0 is a valid result for a worn piece; negative means unworn.
    return GlobalFunction::checkEquipHasUsed(key) >= 0;
}

bool isFull() {
    return pieces().size() >= GlobalData::tables().equipment().bagSize();
}

bool hasNoRoomForHero() {
    return GlobalData::$userData_avatarNum() >=
           GlobalData::$userData()[PlayerRecord::attrs][PlayerRecord::avatar_len].integer();
}

int codeOf(const Equip& piece) {
    // An id such as "x_12_3" gives 12.
    return cutToInt(textToNumber(field(piece.equipData().id, "_", 1)));
}

void refreshLists() {
    GlobalData::$mEventDispatcher->dispatch(MainEvent::UPDATE_EQUIP_LIST_DATA);
}

void rememberTeamPower() {
    GlobalData::$tempTeamPowerTemp =
        GlobalFunction::getTeamPower(Rules::teamSlots(GlobalData::$userData()[PlayerRecord::team][0]));
}

}  // namespace Bag
