#pragma once

#include "game/global/awards.h"
#include "game/ui/alert_queue.h"
#include "game/ui/panel_base.h"

/// The card that announces one award: its picture before two turning glows, a line of text, and a hero above. It slides
/// in from the left, and a tap anywhere closes it. `GlobalFunction::popAward` opens it.
class PanelAwardTips : public PanelBase, public Alert {
public:
    explicit PanelAwardTips(AwardCard award);

    TapRule tapRule() const override { return TapRule::unhurried; }
    /// It lays itself out on the whole stage.
    double width() const override;
    double height() const override;

protected:
    void initializeHandler() override;

private:
    std::string portraitId() const;
    void addPortrait();
    void addAwardView();
    std::string sentence() const;
    void addSentence();
    void addVipLine();

    AwardCard mAward;
    Ref<Container> mBox;
    Size mCard;
};
