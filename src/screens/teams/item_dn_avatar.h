#pragma once

#include "game/ui/item_base.h"
#include "screens/teams/board_slot.h"

/// A slot as the formation board shows it. On the player's own board, a tap offers to unlock it or opens its details.
///
/// Its item is the record of the slot's hero, or a new object, with "id" and with the slot's key as "indexID_s".
class ItemDNavatar : public ItemBase {
public:
    /// `board` is the panel that holds the slot, which takes no taps while that slides.
    ItemDNavatar(DisplayObject* board, BoardSlot slot, bool isOwn);

protected:
    void init(const Value& item) override;
    void layoutWH() override { setSize(104, 104); }
    void onTRIGGERED() override;

private:
    bool hasLevel() const;
    bool hasStones() const;

    void addEmptyPlace();
    void addNeeds();
    void addBonusBand();
    void offerUnlock();

    Weak<DisplayObject> mBoard;
    BoardSlot mSlot;
    bool mIsOwn;
};
