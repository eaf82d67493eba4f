#pragma once

#include "screens/equipment/bag/panel_equip_select.h"

class DustBar;
class PickBar;

/// Gives up to ten pieces back for gold, marks and dust. The picks are `GlobalData::$tempEquipSellArr`.
class PanelEquipSellSelect : public PanelEquipSelect {
public:
    PanelEquipSellSelect();
    ~PanelEquipSellSelect() override;

    void update() override;

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;
    /// Also forgets the picks.
    void addList() override;

private:
    Bag::Keys listedPieces() const;
    void formatTxtInfo();
    void pickOrClear();
    void askToSell();

    Ref<PickBar> mPickBar;
    Ref<DustBar> mDust;
};
