#pragma once

#include "screens/social/social_panels.h"

/// The mail box: the letters, the friends to write to with the game's own sender first, and the gift mails to claim.
/// It keeps the hub's mail dot in step.
class PanelSocialMail : public PanelCenterSocial {
public:
    /// The tab to open on; 0 again when the screen leaves.
    static int $tabIndex;
    /// Where the back action leads: the hub, or the social screen.
    static bool $canBackHome;

    /// The hub opens it with {"canBackHome": true}.
    explicit PanelSocialMail(const Value& opened = {});

    void update() override;

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;
    void tabBar_CREATION_COMPLETE() override;
    void tabBar_changeHandler() override;
    void onBTN_NAME_BACK() override;
    void addList() override;

private:
    void reServiceMsg(const Value& box);
    void listLetters();
    void listFriends();
    void listGifts();
    void setTabDot(int tab, bool lit);

    Value mMailListArr;
    Value mAwardListObj;
    std::vector<Ref<Container>> mTabDots;
};
