#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/ui/panel_center_main_avatar.h"
#include "platform/scene/geometry.h"

class HeroCard;
class QOZ_Button;
class QOZ_TimeStatus;

/// The tournament's knockout of 32, shown by the bracket pop-up; its tabs are drawn in panel_bracket_tabs.cpp.
namespace TournamentBracket {

/// Where the refresh button stands on a group tab and the fans button on the final tab.
constexpr Point kRefreshCorner{245, 856};

/// The key of a player in the portraits: uid and zone.
std::string keyOf(const Value& uid, const Value& zone);

/// A line piece: the same bars in grey and in yellow, of which one shows.
class LinePiece : public Container {
public:
    LinePiece(int round, const std::vector<Rect>& bars);
    void setYellow(bool yellow);

private:
    Container* mGrey = nullptr;
    Container* mYellow = nullptr;
};

struct Node {
    int slot;
    Point centre;
    QOZ_Button* bet = nullptr;
    QOZ_Button* replay = nullptr;
    double angle = 0;
};

class PanelPVPEliteGroupSelect : public PanelCenterMainAvatar {
    void initializeHandler() override;
    void onTabBarReady();
    void chooseTab();
    void onTabChanged();
    void buildTab();
    void buildGroup(int group);
    void buildFinal();
    void addPortrait(const Value& row, Point corner, double scale);
    void addNode(int slot, Point centre);
    void setNodeStates();
    void colourLines();
    void markBet();
    void computeLines();
    void pulse();

    void tapBet(int slot);
    void tapReplay(int slot);
    void tapPortrait(const Value& row);
    void refresh();
    void onRecordChanged();

    Value mUsers;
    Value mBattles;
    Ref<Container> mTab;
    std::vector<Node> mNodes;
    /// Per tab: the arms to each player of a pair, the pieces from a pair to the middle, and the two into the centre.
    std::vector<LinePiece*> mArms;
    std::vector<LinePiece*> mPieces;
    std::vector<LinePiece*> mCentre;
    std::map<std::string, Container*> mPortraits;
    std::map<std::string, HeroCard*> mCards;
    Ref<QOZ_TimeStatus> mLine1;
    Ref<QOZ_TimeStatus> mLine2;
    Ref<Container> mBetLabel;
    QOZ_Button* mRefresh = nullptr;
    QOZ_Button* mFans = nullptr;
    int mShownTab = 0;
};

}  // namespace TournamentBracket
