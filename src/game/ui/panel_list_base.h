#pragma once

#include "game/ui/panel_center_main_avatar.h"

/// The base of screens whose list is one column of rows, each of its own height.
///
///     void PanelMail::update() {
///         setList();
///         mList->setY(170);
///         setListHeight(170);
///         setListTimer(mails(), rowsOf<ItemMail>(), false);
///     }
class PanelListBase : public PanelCenterMainAvatar {
protected:
    /// Replaces `mList` by an empty column, 620 wide at (10, 110), on top of the other children. The screen counts as
    /// ready (`isReady`) once the list has had 0.4 s to come in.
    void setList() override;
    void addList() override {}

    /// For a tabbed screen's own use: the picture behind the tabs, and the bar below them.
    Ref<Image> mImg_head;
    Ref<SlicedImage> mImg3_info;

private:
    Scope mComingIn;
};
