#pragma once

#include "game/ui/panel_base.h"
#include "rules/top_up_events.h"

class QOZ_Scale9Button;
class QOZ_TimeStatus;
class QOZ_MutilTextFieldIcon;

/// The investment fund's tab of the activity hub: the deposit phase leads to the coins, the return phase pays a daily
/// return once a UTC day. The hub lists the tab by `checkStatus`.
class PanelActivityFund : public PanelBase {
public:
    /// The fund's phase for the player now, without side effects.
    static Rules::FundStatus checkStatus();
    /// Whether the hub lists the tab: in a phase, and in the return phase only with a deposit that earns the return.
    static bool isListed();

private:
    void initializeHandler() override;
    void setUIs();
    void onTRIGGERED_fun();
    void onUpdate();
    void claimed(double gained);

    Rules::FundStatus mStatus;
    QOZ_Scale9Button* mBtn = nullptr;
    QOZ_TimeStatus* mTimerT = nullptr;
    QOZ_MutilTextFieldIcon* _txt_coin = nullptr;
    QOZ_MutilTextFieldIcon* _txt_coin2 = nullptr;
    QOZ_MutilTextFieldIcon* _txt_coin3 = nullptr;
    Container* mContent = nullptr;
};
