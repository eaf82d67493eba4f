#pragma once

#include <string>
#include <vector>

#include "game/ui/item_team.h"
#include "game/ui/panel_base.h"

class QOZ_TextPop;

/// The strip of a team's five slots, above a bar with its leadership and power. It stands in the hub, on the team's
/// pages (with a sixth entry for the formation board) and in the view of another player's team.
///
/// The kinds of strip and the selected entry are `ItemTeam`'s.
class QOZ_TeamSet : public PanelBase {
public:
    /// `data` is the other player's team, for the dynamic type. The strip builds itself when it comes onto the stage;
    /// what follows may be called from then on.
    explicit QOZ_TeamSet(double listX = 35, double listY = 15, std::string showType = ItemTeam::SHOW_TYPE_TEAM,
                         Value data = {});
    ~QOZ_TeamSet() override;

    /// Rebuilds the rows, the leadership and the power.
    void update() override;
    /// The same, but keeps the rows when they would show what they show already.
    void refresh();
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

    bool isTeamPage() const { return mType == ItemTeam::SHOW_TYPE_TEAM || mType == ItemTeam::SHOW_TYPE_DN; }
    void addEditGroup();
    void addBottomGroup();
    void listen();
    void setList();
    void addList();
    std::vector<Value> ownRows() const;
    std::vector<Value> rivalRows() const;
    /// What the own rows show, as text: their heroes, the team, the player's level and the selected entry.
    std::string shownRows(const std::vector<Value>& rows) const;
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
    /// Of the rows built last; empty when they are another player's.
    std::string mShownRows;

    Ref<QOZ_TextPop> mTextPop;
    std::vector<std::string> mTips;
    std::size_t mNextTip = 0;
    int mQuietTicks = 0;
};
