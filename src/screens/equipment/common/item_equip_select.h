#pragma once

#include "game/global/message_id.h"
#include "game/ui/equipment/item_equip.h"
#include "game/ui/widgets/buttons.h"

class Selection;

/// The row of an owned piece: its picture, who wears it, and a plate with its name and attributes. Its item is the
/// piece's key. A subclass adds a button or a tick.
class ItemEquipSelect : public ItemEquipBase {
public:
    static constexpr double BG_WIDTH = 580;
    static constexpr double BG_HEIGHT = 105;

    /// Null in a row that is ticked instead.
    QOZ_Scale9Button* functionButton() const { return mBtn_fun; }

protected:
    static constexpr MessageId kChoose{20268};

    std::string key() const { return data().text(); }

    /// Runs once the piece has been drawn.
    virtual void addControls() = 0;
    /// The button, named "function".
    void setFunBtnUI(MessageId label, std::string_view skin = QOZ_Scale9Button::BUTTON_SMALL);
    virtual void onTRIGGERED_btns() {}
    /// The tick, which shows whether the piece is among the picks. A tap on the plate calls `bg_Touch`.
    void setFunSelect(const Selection& picks);
    virtual void bg_Touch() {}
    /// Picks or unpicks the piece, and tells the bus; a pick beyond the limit is ignored.
    void toggle(Selection& picks, int limit, std::string_view event);
    /// Lets a tap on the picture open the piece's details.
    void offerDetails();

    void init(const Value& item) final;
    void layoutWH() final { setSize(BG_WIDTH, BG_HEIGHT); }

private:
    void setUsedStatusUI();
    void setOtherUIs();
    void addAttributes();
    void addBacking(Color words, Rect area);

    Ref<SlicedImage> _bg;
    Ref<QOZ_Scale9Button> mBtn_fun;
    Ref<Image> mTick;
};
