#pragma once

#include "game/global/message_id.h"
#include "game/ui/panel_list_base.h"
#include "screens/equipment/common/bag.h"

/// The base of the screens that list owned pieces.
class PanelEquipList : public PanelListBase {
protected:
    static constexpr MessageId kNothingToShow{20505};

    /// Makes the list, between two heights.
    void placeList(double top, double bottom);
    /// Makes a pop-up's frame with the list in it, which leaves `foot` free.
    void setListFrame(const std::string& title, double height, double foot = 0);
    /// Fills the list. Without keys it shows the hint, if one is given.
    void showPieces(const Bag::Keys& keys, RowFactory rows, MessageId hint = kNothingToShow);
    /// Null when there is no such row in view.
    DisplayObject* buttonOfRow(int index) const;

    /// The radio bar of the kinds of equipment, after "all", for a screen under the tabs.
    void setKindBar(Callback changed, Callback created = {});
    /// True when the piece is of the chosen kind, or all are chosen.
    bool isOfChosenKind(const Equip& piece) const;
};
