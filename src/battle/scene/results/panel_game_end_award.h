#pragma once

#include <vector>

#include "battle/scene/results/fight_rewards.h"
#include "game/ui/panel_center_main_avatar.h"
#include "platform/scene/texture.h"

/// The screen after a fight. It shows the reply in `GlobalData::$gameEndAwardObj` page by page as the player touches
/// it, offers a replay and another fight, drives the automatic repeat, and then leads to the screen of the fight's
/// mode. While it offers another fight of a stage that goes straight to the line-up, it holds that line-up's pictures,
/// which the fight's field showed too, so that the line-up finds them decoded.
class PanelGameEndAward : public PanelCenterMainAvatar {
public:
    void update() override;

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;

private:
    // The first page, by mode
    void setUIInfo();
    void setUIInfo_campaign();
    void setUIInfo_fragment();
    void setUIInfo_pvp();
    void setUIInfo_pvp15();
    void celebrateTitle();
    /// Raises the level-up report, if there is one to raise, and goes on when it has closed.
    void afterLevelUp(Callback next);

    // Later pages
    /// False when there is no prize to show.
    bool checkAwardAvatar();
    void setUIFriend();
    void onTRIGGERED_self();
    void stepThroughCampaign();
    /// True when a hint has started.
    bool checkSpeak();
    void outAndChangePanel();
    void leaveFragmentFight();

    // The buttons and the automatic repeat
    void checkReplayAndNext();
    QOZ_Scale9Button* addButton(Container& parent, std::string name, int label, int width = 150);
    void addButtons();
    void toAutoFight();
    void autoOff();
    void rePlay();
    void reFight();
    void holdLineUpPictures();
    /// Opening a pop-up takes the overlay's stars away; they come back when the last pop-up has gone.
    void bringStarsBackAfter(PanelBase& popUp);

    Value mData;
    FightRewards mRewards;
    Ref<Quad> mBg_touch;
    Ref<Container> mBox;
    Ref<Container> mBox_avatar;
    Ref<Container> mBox_btn;
    Ref<DisplayObject> mAutoTF;
    /// The title of the prize row.
    Ref<DisplayObject> _txt;
    std::vector<Texture> mLineUpAhead;
    /// The assist page, and the step after a level-up, are still to come.
    bool mStatus_award = false;
    bool mStatus_up = false;
    /// The advice after a defeat has been offered.
    bool hasGuide = false;
    /// The prize cards have been closed.
    bool _isFightAward = false;
};
