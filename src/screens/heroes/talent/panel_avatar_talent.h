#pragma once

#include "game/ui/panel_center_main_avatar.h"

/// The talent tab of the alchemy hub: an empty slot that leads to the choice of a hero. It lays itself out over the
/// whole centre layer.
class PanelAvatarTalent : public PanelCenterMainAvatar {
protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override {}
};
