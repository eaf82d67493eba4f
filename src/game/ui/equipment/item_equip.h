#pragma once

#include "game/module/equip.h"
#include "game/ui/item_base.h"

/// The base of every row and icon that shows a piece of equipment.
class ItemEquipBase : public ItemBase {
public:
    /// Draws a piece, by its key or an id of the table, at a place. An icon that is only drawn needs no data.
    void setEquip(std::string_view id, const Value& record = {}, Point position = {8, 7}, bool withLevel = false);

    void setData(Value data) override;

protected:
    /// Both are empty while no piece is shown.
    std::optional<Equip> mEquip;
    Ref<Container> mEquipUI;
};

/// The square icon of an equipment slot. Its data is a copy of the piece's record, or for an empty slot a new object,
/// with these keys:
///
/// - "id": the piece's key or an id of the table.
/// - "status": `kShownOnly`, `kEmptySlot` or `kFilledSlot`, which decides what a tap opens.
/// - "indexID_s": the slot, whose frame it shows.
/// - "lock" 1 and "lockdesc": the slot is closed until that player level.
/// - "lvMax": when present, the level is shown.
/// - "sympClip": when true, the set mark pulses.
class ItemEquip : public ItemEquipBase {
public:
    static constexpr int kShownOnly = -1, kEmptySlot = 0, kFilledSlot = 5;
    /// Where the picture lies in the icon.
    static constexpr Point kPictureCorner{4, 1};
    static constexpr Point kPictureMiddle{49, 46};

    /// Opens the dressing list for the slot that such data describes.
    static void openDressingList(const Value& slot);

protected:
    void init(const Value& slot) override;
    void onTRIGGERED() override;

private:
    void pulse(DisplayObject* badge);
};

/// A piece or a fragment won in a fight; touching it opens its details. Its data is the piece's record with "id", or
/// {"id", "fragmentType", "indexID_s"} for that part of a set of fragments.
class ItemEquipAward : public ItemEquipBase {
protected:
    void init(const Value& award) override;

private:
    void onTOUCH_equip(const TouchEvent& touch);
};
