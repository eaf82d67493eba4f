#pragma once

#include <string>
#include <vector>

#include "game/ui/panel_base.h"

class QOZ_TextPop;

/// The strip of a team's five slots, above a bar with its leadership and power. It stands in the hub, on the team's
/// pages (with a sixth entry for the formation board) and in the view of another player's team.
///
/// A row's item is the hero's own record with "id", "index", "indexID_s", "index_fight" and "type" written into it.
class QOZ_TeamSet : public PanelBase {
public:
    static constexpr char SHOW_TYPE_MAIN[] = "show_type_main";
    static constexpr char SHOW_TYPE_TEAM[] = "show_type_team";
    static constexpr char SHOW_TYPE_DN[] = "show_type_dn";
    static constexpr char SHOW_TYPE_DYNAMIC[] = "show_type_dynamic";
    static constexpr char SHOW_TYPE_INFO[] = "show_type_info";
    static constexpr int kBoardIndex = 5;

    /// The selected entry of every strip: a slot, `kBoardIndex`, or -1.
    static int $mCurrIndex;

    /// `data` is the other player's team, for the dynamic type. The strip builds itself when it comes onto the stage;
    /// what follows may be called from then on.
    explicit QOZ_TeamSet(double listX = 35, double listY = 15, std::string showType = SHOW_TYPE_TEAM, Value data = {});
    ~QOZ_TeamSet() override;

    /// Rebuilds the rows, the leadership and the power.
    void update() override;
    void showPower();
    /// For later builds.
    void setType(std::string showType) { mType = std::move(showType); }

    /// Shows or hides the leadership and the power.
    void visibleTxt(bool visible);
    /// Remove the bar at the foot, and the arrows with the edit button.
    void clearBottom();
    void clearEdit();
    /// Sets the width of the bars, and the list's place from the next `update` on.
    void size(double width, double listX = 35, double listY = 15);

    /// Makes the bubble in which the members tell tips, for the owner to add above the strip, in the strip's parent.
    QOZ_TextPop* show_TextPop();
    /// Start and stop their talking.
    void addTick();
    void removeTick();

private:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;

    bool isTeamPage() const { return mType == SHOW_TYPE_TEAM || mType == SHOW_TYPE_DN; }
    void addEditGroup();
    void addBottomGroup();
    void listen();
    void setList();
    void addList();
    std::vector<Value> ownRows() const;
    std::vector<Value> rivalRows() const;
    void time_Tick();

    Point mListPlace;
    std::string mType;
    Value mData;
    Ref<Image> mTitleBar;
    Ref<Image> mInfoBar;
    Ref<Container> mEditGroup;
    Ref<Container> mFigures;
    Ref<QOZ_TextField> mLeadership;
    Ref<QOZ_TextField> mPower;
    Scope mWhileShown;

    Ref<QOZ_TextPop> mTextPop;
    std::vector<std::string> mTips;
    std::size_t mNextTip = 0;
    int mQuietTicks = 0;
};
