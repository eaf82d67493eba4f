#pragma once

#include "game/ports/hub.h"
#include "game/ui/panel_base.h"

class QOZ_TeamSet;
class Town;

/// The player's home between fights: the town, the team's strip, and the buttons around them with their red dots.
/// It is built once a login, and `update` prepares it for each show.
class PanelCenterMain : public PanelBase, public Hub {
public:
    static constexpr char CHATROOM_BTN[] = "chatroom_btn";

    PanelCenterMain();
    ~PanelCenterMain() override;

    void update() override;

    void gotoOpenActivityPanel(std::string_view id) override;
    void awardIcon() override;
    void friendIcon() override;
    void getSoulIcon(bool ready) override;
    void mailIcon(bool waiting) override;

private:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;

    void addTeamStrip();
    void addBoardButton();
    void addButtons();
    /// Adds a round button, and gives its hidden dot.
    DisplayObject* addButton(std::string name, std::string_view texture, Point center);
    DisplayObject* addDot(Container& holder, std::string_view owner, Point center);

    void onTriggered(const Event& event);
    void listenWhileShown();
    void onPrivateChat(const Value& message);
    void showRewardList();

    void askForFriends();
    void askForMail();
    void chatIcon(bool waiting);
    void checkInIcon();
    void drawIcon();

    Ref<Town> mTown;
    Ref<QOZ_TeamSet> mTeamSet;
    Ref<Container> mBoard;
    Ref<DisplayObject> mFriendDot;
    Ref<DisplayObject> mMailDot;
    Ref<DisplayObject> mAwardDot;
    Ref<DisplayObject> mSoulDot;
    Ref<DisplayObject> mDrawDot;
    /// Null without their buttons.
    Ref<DisplayObject> mChatDot;
    Ref<DisplayObject> mCheckInDot;
    Scope mWhileShown;
};
