/*
 * Takes one unworn piece of equipment and puts an arrowhead over a place where it can be worn. The
 * member in view is tried first. The search goes along the strip of team members when that one has
 * no fitting slot, and stops at the first who has one. With no place for the piece at all, no
 * arrowhead is added.
 */
#include "screens/teams/equipment_hint.h"

#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/equipment.h"
#include "game/global/player.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "rules/equipment.h"
#include "rules/ids.h"
#include "rules/player_record.h"
#include "rules/teams.h"

using GlobalData::$userData;

namespace {

constexpr int kWeaponKind = 1;

/// The first unworn weapon, else the last unworn piece; empty when all are worn.
std::string getUnusedEquip() {
    std::string found;
    for (const auto& [key, piece] : $userData()[PlayerRecord::my_equips].members()) {
        if (GlobalFunction::checkEquipHasUsed(key) >= 0) continue;
        found = piece["eid"].text();
        if (Rules::kindOf(found) == kWeaponKind) break;
    }
    return found;
}

/// An open, empty slot of the member that takes the piece, or -1.
int freeSlotOf(int member, const std::string& eid) {
    for (int slot = 0; slot < Rules::kEquipSlots; ++slot) {
        // The opening level of a slot is measured against the player's level, not the member's.
        const bool isOpen =
            $userData()[PlayerRecord::lv].integer() >= GlobalData::$mConfig_simple["equip_show"][slot].integer();
        if (isOpen && contains(eid, Rules::equipKindOfSlot(slot)) &&
            !$userData()[PlayerRecord::as_equips][member][slot])
            return slot;
    }
    return -1;
}

}  // namespace

void pointAtFreeEquipmentSlot(int memberInView) {
    const std::string eid = getUnusedEquip();
    if (const int slot = freeSlotOf(memberInView, eid); slot >= 0) {
        // The slots stand in two columns, filled row by row: slot 3 gives x 56 + 526 = 582 and y
        // 288 + 103 = 391.
        return overlay().addArrowhead(56 + slot % 2 * 526, 288 + slot / 2 * 103, 50);
    }
    for (int member = 0; member < Rules::kTeamSlots; ++member) {
        // `freeSlotOf` looks at worn pieces alone, so a place of the team without a hero has to be
        // ruled out first.
        if ($userData()[PlayerRecord::team][0][member] && freeSlotOf(member, eid) >= 0) {
            return overlay().addArrowhead(80 + member * 100, 71);
        }
    }
}
