#pragma once

#include <array>

#include "game/ui/panel_base.h"
#include "rules/heroes/stat.h"

class QOZ_MutilTextFieldIcon;
class TextField;

/// The formation board: its open slots, those that can be unlocked next, and what they add to the team.
class PanelCenterDNTeam : public PanelBase {
public:
    /// `rival` is another player's decoded line-up; without one it is the player's own board.
    /// With `speak`, it calls `introduce` as it appears.
    explicit PanelCenterDNTeam(Value rival = {}, bool speak = true);
    ~PanelCenterDNTeam() override;

    /// Tells the board's story on the first visit, and otherwise takes the guide's hand away.
    static void introduce();

    /// Redraws the slots and the totals, and tells by how much the player's totals have changed.
    void update() override;

protected:
    void initializeHandler() override;

private:
    bool isOwn() const { return !mRival; }
    Value board() const;
    Value heroes() const;

    void addTotals(double groundBottom);
    void addOwnControls(const Rect& ground);
    void addHelpLink(const Rect& ground);
    void check_myDN();
    void updateTxt();
    void announceChanges(const StatAmounts& before) const;

    const Value mRival;
    const bool mSpeak;
    StatAmounts mTotals;

    Ref<Container> mSlotBox;
    /// In the order of `kGrowthStats`.
    std::array<Ref<TextField>, 4> mTotalTexts;
    Ref<QOZ_MutilTextFieldIcon> mStones;
};
