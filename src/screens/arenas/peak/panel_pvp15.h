#pragma once

#include "core/value.h"
#include "game/ui/panel_list_base.h"

class QOZ_ButtonBase;
class QOZ_TimeStatus;

/// The battle of the peak, as the arena hub's last tab shows it: the player's own row and the rivals that the server
/// offers, the time until the season settles, the challenge cool-down, and the ways to the defence squads, the
/// ranking, the rewards and the rules. The hub makes it without arguments and adds it under its tab bar; it loads
/// itself and is released with the tab.
class PanelPVP15 : public PanelListBase {
public:
    /// A challenge may be sent now. It outlives the tab, and without a cool-down instant in the record there is none.
    static bool isCanCd;

    /// Fills the list again from the last reply.
    void update() override;

private:
    void initializeHandler() override;
    void addButtons();
    void addCountdowns();
    void startCoolDown();
    void endCoolDown();
    void load();
    void showRivals(const Value& reply);
    void addList() override;
    void markDefence(bool hasPlace);

    /// The last list reply.
    Value sendObj;
    QOZ_ButtonBase* mDefence = nullptr;
    QOZ_TimeStatus* mClosing = nullptr;
    QOZ_TimeStatus* mCoolDown = nullptr;
    Ref<SlicedImage> mListBg;
    bool mMovedUp = false;
};
