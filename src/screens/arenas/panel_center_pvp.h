#pragma once

#include "game/ui/panel_center_main_avatar.h"

class Animation;
class PanelChip;

/// The arena hub: fragment snatching, the ranked arena, the tournament's front page and the battle of the peak, under
/// one tab bar. A tab's content is torn down and built anew whenever another tab is chosen.
class PanelCenterPVP : public PanelCenterMainAvatar {
public:
    enum Tab { kFragments = 0, kRanked = 1, kTournament = 2, kPeak = 3 };

    /// The tab that the next opening shows. Every build of a tab writes the shown one here.
    static int $tabBarSelectedIndex;

    /// True in the last hours of each of the peak's cycles, counted from its anchor; never before the anchor.
    static bool isPeakClosed(double nowSeconds);

    /// Tears down what is shown and builds the selected tab.
    void update() override;
    /// Asks for the ladder; unless forced, at most once in ten seconds of the server's clock.
    void selectList(bool force);
    /// The arena's module guide, and the pointer at the first rival.
    void checkGuide();

    /// The rows of the ladder's view of a "user.get_rank_list" reply, tier headings among them, which stays unchanged;
    /// and the row to scroll to, or -1.
    struct Ladder {
        std::vector<Value> rows;
        int selfId = -1;
    };
    static Ladder ladderRows(const Value& reply);

    /// The drawing half of a ladder's reply: kept, and drawn while the ladder is shown.
    void reRankList(const Value& reply);

    /// The ranked tab's view: the battle messages (true) or the ladder (false).
    bool showsRecords() const { return mFun_status; }

    /// The tournament's front page, from the last "user.my_extreme" reply: whether it is built, whether the player
    /// takes part and a champion is known, and the blessing window that the clock stood in at the last evaluation.
    bool showsTournamentPage() const { return mBox_elite != nullptr; }
    struct JoinMark {
        bool isF = false;
        bool isBless = false;
    };
    static JoinMark isJoinGame();
    /// The front page's phase line, by the client's phase.
    static std::string getTermName();
    bool blessWindowOpen() const { return first_status || second_status; }

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;
    void setList() override;
    void addList() override;

private:
    void onTabBarReady();
    void onTabChanged();
    void onLockedTab(int index);
    void tearDown();

    void setPVP_fragment();
    void setPVP_BattleOfThePeak();
    void setPVPList();
    void setTournamentPage();
    void toggleView();
    void selectMsg();

    void startTimer_Extreme();
    void delTimer_Extreme();
    void startPVPExtreme();
    void reExtreme();
    void onTimerHandler();
    void setPVP_elite();
    void delPVP_elite();
    void setTime();
    void chechToBlessTime();
    void clickHandler(std::string_view name);
    void afterSignUpdate();
    void update_tag();
    void reBless(const Value& reply);
    void tapZones();

    void reServiceMsg(const Value& reply);
    void addRankRows();
    void addMessageRows();

    bool mFun_status = false;
    double mRefresh_s = 0;
    /// The last replies of this visit. A view is drawn only once its reply has come, and from a copy.
    Value mPVP_list;
    Value mMailListArr;
    int mSelfID = -1;

    Weak<Animation> updateTimer;
    bool recMsg = true;
    JoinMark mark;
    bool first_status = false;
    bool second_status = false;
    /// Where the clock stood among the blessing windows at the last evaluation; the next evaluation comes when it
    /// crosses into another.
    int mBlessStage = -1;
    Ref<Container> mBox_elite;
    Ref<Container> mAwardTag;
    Ref<QOZ_Scale9Button> mBtn_bless;
    Ref<QOZ_Scale9Button> mBtn_right;
    Ref<Container> mBlessTexts;

    Ref<PanelChip> _panelChip;
    Ref<PanelBase> _panel15;
    Ref<Container> mBox_tab;
    Ref<QOZ_Scale9Button> mBtn_toggle;
};
