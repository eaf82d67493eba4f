#pragma once

#include <vector>

#include "game/ui/alert_queue.h"
#include "game/ui/panel_help_notice.h"

/// The terms of use. At the first start they can be left only by accepting them, which takes a tick in every box.
class PanelNoticeAgreement : public PanelHelpNotice, public Alert {
public:
    /// `next` runs once they have been accepted.
    explicit PanelNoticeAgreement(bool isFirst, Callback next = {});

    TapRule tapRule() const override { return mIsFirst ? TapRule::never : TapRule::outside; }

private:
    void initializeHandler() override;
    void onTRIGGERED_btns() override;
    void addBox(int index, Point position);
    void checkIsPass();

    bool mIsFirst;
    Callback mFunNext;
    std::vector<Ref<ToggleButton>> mBoxes;
};
