/*
 * Draws equipment icons and opens the right screen when one is tapped. `setData` forgets the last
 * piece, an `init` reads the record and calls `setEquip`, and the tap handlers later read the same
 * record again. `mEquip` holds the parsed piece and `mEquipUI` its picture; an icon without an
 * "id" gets neither from `init`.
 */
#include "game/ui/equipment/item_equip.h"

#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/navigation.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/ui/equipment/equip_views.h"
#include "game/ui/router.h"
#include "rules/player_record.h"

using namespace GlobalConstUIName;

namespace {

constexpr MessageId kSlotOpensAt{90423};

constexpr int kLockedFrame = 6;
constexpr int kPulseDegreesPerFrame = 5;
constexpr Point kAwardCorner{10, 5};

bool isLocked(const Value& slot) {
    return slot["lock"].integer() == 1;
}

}  // namespace

void ItemEquipBase::setData(Value item) {
    if (item.exists()) {
        // An empty slot makes `init` return before `setEquip`, so without this the last piece
        // would remain for `onTRIGGERED` to find.
        mEquip.reset();
        mEquipUI = nullptr;
    }
    ItemBase::setData(std::move(item));
}

void ItemEquipBase::setEquip(std::string_view id, const Value& record, Point position, bool withLevel) {
    // Lets a second call replace the picture instead of stacking another on it.
    discard(mEquipUI);
    mEquipUI = add(EquipViews::makePicture(mEquip.emplace(id, record), withLevel), position);
}

void ItemEquip::init(const Value& slot) {
    // A closed slot shows the lock frame whatever its own index is.
    const int frame = isLocked(slot) ? kLockedFrame : slot["indexID_s"].integer();
    add(GlobalFunction::createImage(concat(UI_EQUIP_BG_3_, frame)), kPictureCorner);
    if (!slot["id"]) return;

    setEquip(slot["id"].text(), slot, kPictureCorner, slot.has("lvMax"));
    // Must follow the `has` check above, since it removes the key from the slot's own data.
    slot.erase("lvMax");
    DisplayObject* badge = mEquipUI->childByName(Equip::kSetMarkName);
    if (badge && slot["sympClip"]) pulse(badge);
}

void ItemEquip::pulse(DisplayObject* badge) {
    // The sine's absolute value peaks at 90 degrees, after 18 frames, and is back at 0 after 36,
    // so the badge swells by up to 0.1 over its resting scale and never shrinks below it.
    badge->on(Events::kEnterFrame, badge, [badge, rest = badge->scaleX(), degrees = 0]() mutable {
        degrees = degrees % 360 + kPulseDegreesPerFrame;
        badge->setScale(rest + 0.1 * std::abs(std::sin(degrees * kPi / 180)));
    });
}

void ItemEquip::openDressingList(const Value& slot) {
    showPopUp(EQUIP_FUN_CHANGE_SELECT, slot);
}

void ItemEquip::onTRIGGERED() {
    const Value slot = data();
    if (slot["isPVP"]) return;
    // The lock is tested before the status, so a closed slot explains itself and opens no list.
    if (isLocked(slot)) {
        return GlobalFunction::popAlert("", GlobalLanguageStr::getLanguageStr(kSlotOpensAt, slot["lockdesc"]));
    }
    const Value status = slot["status"];
    if (status == kEmptySlot) {
        openDressingList(slot);
    } else if (status == kFilledSlot) {
        showPopUp(PANEL_EQUIPCHANGE, slot);
    } else if (status == kShownOnly && mEquip) {
        // By the table's id, since another player's key means nothing in the player's own record.
        const Value shown = slot.shallowCopy();
        shown.set("id", mEquip->equipData().id);
        GlobalFunction::setDetaiEquip(shown);
    }
}

void ItemEquipAward::init(const Value& award) {
    // Leaving here also skips the listener below, which needs a picture.
    if (!award["id"]) return;
    if (award.has("fragmentType")) {
        Fragment fragment(award["id"].text());
        fragment.fragIndex = award["indexID_s"].integer();
        mEquipUI = add(fragment.getFragRes(), kAwardCorner);
    } else {
        setEquip(award["id"].text(), award, kAwardCorner, true);
    }
    mEquipUI->on(Events::kTouch, this, &ItemEquipAward::onTOUCH_equip);
}

void ItemEquipAward::onTOUCH_equip(const TouchEvent& touch) {
    // A touch reports several phases; reacting to the first opens the details once.
    if (!touch.began()) return;
    // The added key goes into a copy, so the award's own record stays as it came.
    const Value shown = data().shallowCopy();
    shown.set("data_base", GlobalData::$userData()[PlayerRecord::fragment]["equips"][shown["id"]]);
    showPopUp(shown.has("fragmentType") ? CENTER_PVP_CHIP_INFO : PANEL_EQUIPATTS, shown);
}
