#pragma once

#include "screens/heroes/sale/item_avatar_sell.h"
#include "screens/heroes/sale/panel_avatar_sell.h"

/// A hero that a tap picks as food.
class ItemBetterSelect : public ItemAvatarSell {
protected:
    Basket basket() const override;
    bool isHeld() const override;
    void layoutWH() override { setSize(99, 104); }
    void checkSelectData() override;
};

/// Picks food by hand. Every tap changes the selection at once; leaving only warns about precious food.
class PanelBetterSelect : public PanelAvatarSell {
public:
    static int $tabBarSelectedIndex;

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override { PanelHeroKinds::onREMOVED_FROM_STAGE(); }
    void onTRIGGERED_closePanel() override { onAct(); }
    void addList() override;
    void formatTxtInfo() override;
    int clearOrPick() override;
    void onAct() override;

private:
    void finish();
};
