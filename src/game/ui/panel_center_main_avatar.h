#pragma once

#include "game/global/global_config.h"
#include "game/ui/panel_base.h"

/// The base of list screens: a header plate, an optional Back button that leads to the hub, and one tiled list. As it
/// stands, it lists the player's heroes.
class PanelCenterMainAvatar : public PanelBase {
public:
    static constexpr std::string_view BTN_NAME_BACK = "btn_name_back";

    /// `setList`, `addList`, and a step of the forced guide.
    void update() override;
    /// Retitles the header and the frame, whichever the screen has.
    void changeStr_header(const std::string& title);

protected:
    void initializeHandler() override;
    /// An override ends by calling this version, which forgets the hero list's filter.
    void onREMOVED_FROM_STAGE() override;
    void onBTN_NAME_BACK() override;

    /// An empty plate is the usual one.
    void setHeaderFun(const std::string& title = {}, std::string_view plate = {}, bool withBack = false);

    /// Replaces `mList` by an empty one.
    virtual void setList();
    /// Fills it.
    virtual void addList();
    void delList();
    /// Makes the list as high as the area between the bars, less `taken`.
    void setListHeight(double taken = 0);

    Ref<QOZ_Button> mHeader;
    Ref<QOZ_Button> mBtn_back;
    /// Back leads to the hub only in the normal status.
    std::string mStatus_back = GlobalConfig::STATUS_NORMAL;
};
