#pragma once

#include "screens/heroes/lists/task_lists.h"
#include "screens/heroes/sale/hero_pick_bar.h"

/// The sale as a screen of its own, and the base of the other lists in which several heroes are picked.
class PanelAvatarSell : public PanelHeroKinds {
public:
    static int $tabBarSelectedIndex;

    void update() override;

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;
    void addList() override;

    /// Puts the bar in the middle, with its lower edge at `bottom`, and has it follow the event of the rows.
    void setPickBar(const Ref<HeroPickBar>& bar, double bottom, std::string_view rowsEvent);
    /// Fills the bar.
    virtual void formatTxtInfo();
    /// Changes the selection, and gives the position to scroll to.
    virtual int clearOrPick();
    virtual void onAct();

    Ref<HeroPickBar> mPickBar;

private:
    void rebuild();
    void onClearOrPick();
};
