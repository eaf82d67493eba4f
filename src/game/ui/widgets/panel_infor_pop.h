#pragma once

#include "game/ui/panel_base.h"

/// A framed alert with a title, a close button and an HTML text that scrolls. `GlobalFunction::popInforAlert` opens it.
class PanelInforPop : public PanelBase {
public:
    PanelInforPop(std::string title, std::string html, double width = 600, double height = 490);

    /// It lays itself out across the stage, and is centred by the height of its frame.
    double width() const override;
    double height() const override { return mFrameSize.height; }

    /// Shows the status badge above the frame. It counts only before the panel comes onto the stage.
    bool set_Status = false;

protected:
    void initializeHandler() override;

private:
    void addTitle(const Rect& frame);

    std::string mTitle;
    std::string mHtml;
    Size mFrameSize;
};
