#pragma once

#include "game/ui/panel_center_main_avatar.h"
#include "screens/teams/item_avatar_for_team.h"

/// The pop-up in which a hero is picked for the slot `GlobalData::$tempTeamSelect`, of the team or of the board.
/// Its title is `GlobalData::$tempChangeAvatarTitle`.
class PanelTeamAvatar : public PanelCenterMainAvatar {
public:
    /// The router's data that asks for a slot of the board.
    static constexpr char FUN_TYPE_DN[] = "dn";

    explicit PanelTeamAvatar(const std::string& funType);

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
    /// Says so when the shown kind holds nobody.
    Ref<DisplayObject> mNobody;
};
