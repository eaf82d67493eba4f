#pragma once

#include "game/ui/panel_center_main_avatar.h"

/// The player's sets of fragments: a full one is composed, and one that lacks a part leads to snatching it.
///
/// It has no screen id and no header. The arena hub adds a new one under its own tabs, and it loads itself.
class PanelChip : public PanelCenterMainAvatar {
public:
    /// Where its content begins; a host whose tabs end elsewhere moves it.
    static constexpr double kTop = 125;

protected:
    void initializeHandler() override;
    void addList() override;

private:
    void selectFragment();
};
