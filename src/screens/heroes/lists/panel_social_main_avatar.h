#pragma once

#include "game/ui/panel_list_base.h"

class HeroPickBar;

/// The hero screen: all heroes, and those to feed, raise, foster or sell, each under a filter of its own.
/// It opens on the tab `GlobalData::$heroScreenTab`.
class PanelSocialMainAvatar : public PanelListBase {
public:
    enum Tab { kList, kLevelUp, kStarUp, kFoster, kSell, kTabCount };

    PanelSocialMainAvatar();
    ~PanelSocialMainAvatar() override;

    void update() override;

protected:
    void initializeHandler() override;
    void setList() override;
    void addList() override;

private:
    Tab tab() const { return static_cast<Tab>(mTabBar->selectedIndex()); }
    int kind() const { return mRadioBar->selectedItem().indexID.integer(); }
    void addBars();
    void onTabChanged();
    void addSaleBar();
    void showRows(std::vector<Value> rows, RowFactory factory);
    void formatTxtInfo();
    void pointAtLevelUp();
    void guideToFostering();

    Ref<HeroPickBar> mSaleBar;
};
