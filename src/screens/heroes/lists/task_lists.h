#pragma once

#include "game/global/message_id.h"
#include "game/ui/panel_center_main_avatar.h"

/// A list of owned heroes with a tab for each kind.
class PanelHeroKinds : public PanelCenterMainAvatar {
protected:
    /// A title with a Back button, and all five tabs below it.
    void setKindHeader(MessageId title, int& rememberedTab);
    /// Small tabs below the title of a pop-up's frame.
    void setKindTabs(int& rememberedTab);
    int kind() const { return mTabBar->selectedItem().indexID.integer(); }

private:
    /// Selects the remembered tab, and keeps the variable up to date. Each tab shown runs `update`.
    void followTabs(int& rememberedTab);
};

/// Heroes to feed.
class PanelAvatarBetter : public PanelHeroKinds {
public:
    static int $tabBarSelectedIndex;

protected:
    void initializeHandler() override;
    void addList() override;
};

/// Heroes to raise by a phase or a star.
class PanelAvatarStarUp : public PanelHeroKinds {
public:
    static int $tabBarSelectedIndex;

protected:
    void initializeHandler() override;
    void addList() override;
};
