/*
 * Ties each function to its label and screen through one table, and opens the pop-up for a piece.
 * The piece is handed over in a global selection, not as an argument of the screen.
 */
#include "screens/equipment/workshop/equip_function.h"

#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/screen_ids.h"
#include "game/module/equip.h"
#include "game/ui/router.h"
#include "rules/player_record.h"

using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kWashIsPending{10061}, kBookAtTop{90162};

struct Entry {
    MessageId label;
    const char* screen;
};

Entry entryOf(EquipFunction function) {
    // The rows stand in the order of the enum: rise is 1, its tab is 0, and so it takes the first
    // row. A new function needs its row at the same place.
    constexpr Entry kEntries[] = {{20259, EQUIP_FUN_RISE},
                                  {20260, EQUIP_FUN_WASH},
                                  {20406, EQUIP_FUN_BOOK},
                                  {20462, EQUIP_FUN_MAGIC},
                                  {90191, EQUIP_FUN_SELL}};
    return kEntries[tabOf(function)];
}

}  // namespace

MessageId labelOf(EquipFunction function) {
    return entryOf(function).label;
}

std::string screenOf(EquipFunction function) {
    return entryOf(function).screen;
}

bool openEquipFunction(EquipFunction function, const std::string& key) {
    if (function == EquipFunction::book) {
        // A refused book leaves the current selection and the picks as they were. Otherwise the
        // picks are emptied, since they were made for an earlier book.
        if (refuseTopBook(key)) return false;
        GlobalData::$tempFoodForBook.clear();
    }
    // The notice does not stop the wash screen from opening.
    if (function == EquipFunction::wash && GlobalData::$userData()[PlayerRecord::attrs][PlayerRecord::equip_forge])
        popWashIsPending();
    GlobalData::$tempEquipCurrSelected = key;
    showPopUp(screenOf(function));
    return true;
}

bool refuseTopBook(const std::string& key) {
    if (Equip::owned(key).slv < GlobalData::tables().books().topLevel()) return false;
    GlobalFunction::popError(getLanguageStr(kBookAtTop));
    return true;
}

void popWashIsPending() {
    GlobalFunction::popAlert("", getLanguageStr(kWashIsPending));
}
