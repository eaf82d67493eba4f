#pragma once

#include <string>

#include "game/ui/panel_base.h"

class QOZ_ButtonBase;
class StageWebViewBase;

/// An alert that shows a page of the game server in a frame. `GlobalFunction::popPanelHelp` opens it.
class PanelHelpNotice : public PanelBase {
public:
    /// The address is a path below the server's root.
    PanelHelpNotice(std::string address, std::string title);

    /// It lays itself out on the whole stage.
    double width() const override;
    double height() const override;

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;
    /// The button at the foot.
    virtual void onTRIGGERED_btns();

    /// The part of the frame's height that the page leaves free.
    double mIE_height = 150;
    bool mOrnaments = true;
    Ref<QOZ_ButtonBase> mButton;

private:
    void buildFrame();
    void buildPicture();
    void addOrnaments(const Rect& frame);
    void openPage(const Rect& area);

    std::string mAddress;
    std::string mTitle;
    Weak<StageWebViewBase> mPage;
};
