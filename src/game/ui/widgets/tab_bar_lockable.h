#pragma once

#include <functional>

#include "platform/controls/tab_bar.h"

/// A tab bar whose tabs can be locked. A locked tab looks disabled and cannot be selected by a tap, but reports the tap
/// so that its screen can say why.
class TabBarLockable : public TabBar {
public:
    using LockedTap = std::function<void(int index)>;

    TabBarLockable(std::vector<TabItem> items, const ToggleStyle& style, double gap = 0);

    /// Locks (false) or unlocks (true) a tab. Asking for the state it already has changes nothing, callback included.
    void setChildStatus(int index, bool enabled, LockedTap onLockedTap = {});
    bool isLocked(int index) const;

    ToggleButton* getActiveTabs(int index) const { return tabAt(index); }
    /// The distance from one tab to the next.
    double getGapTab() const;

private:
    std::vector<LockedTap> mLockedTaps;
};
