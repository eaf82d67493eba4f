#pragma once

#include "game/global/navigation.h"
#include "game/ui/panel_center_main_avatar.h"
#include "screens/teams/item_avatar_for_team.h"

/// The pop-up in which a hero is picked for the slot `GlobalData::$tempTeamSelect`, of the team or of the board.
class PanelTeamAvatar : public PanelCenterMainAvatar {
public:
    explicit PanelTeamAvatar(HeroPickerRequest request);

protected:
    void initializeHandler() override;
    void addList() override;

private:
    void addTabs();
    void showFirstTab();
    void addLeadershipLine();
    std::vector<Value> candidates(int kind) const;

    /// The tab that was shown last.
    static int $tabBarSelectedIndex;

    PickTarget mTarget;
    std::string mTitle;
    /// Says so when the shown kind holds nobody.
    Ref<DisplayObject> mNobody;
};
