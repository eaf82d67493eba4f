/*
 * Gives each tab a tap handler that runs a stored callback, which setChildStatus fills on locking
 * and clears on unlocking, together with the tab's tap rule and look.
 */
#include "game/ui/widgets/tab_bar_lockable.h"

TabBarLockable::TabBarLockable(std::vector<TabItem> items, const ToggleStyle& style, double gap)
    : TabBar(std::move(items), style, gap), mLockedTaps(tabCount()) {
    for (int index = 0; index < tabCount(); ++index) {
        tabAt(index)->on(Events::kTriggered, this, [this, index] {
            // A copy, since the callback may unlock the tab.
            if (const LockedTap callback = mLockedTaps[index]) callback(index);
        });
    }
}

bool TabBarLockable::isLocked(int index) const {
    return tabAt(index) && tabAt(index)->tapRule() == ToggleButton::TapRule::nothing;
}

void TabBarLockable::setChildStatus(int index, bool enabled, LockedTap onLockedTap) {
    ToggleButton* tab = tabAt(index);
    // isLocked equals enabled only when a change is needed: a locked tab asked to be enabled gives
    // true and true.
    if (!tab || isLocked(index) != enabled) return;
    tab->setTapRule(enabled ? ToggleButton::TapRule::selects : ToggleButton::TapRule::nothing);
    mLockedTaps[index] = enabled ? nullptr : std::move(onLockedTap);

    ToggleStyle style = tab->style();
    if (!style.disabled.texture) style.disabled.texture = style.normal.texture;
    // The swap undoes itself, so unlocking brings back the normal look.
    std::swap(style.normal, style.disabled);
    tab->setStyle(std::move(style));
}

double TabBarLockable::getGapTab() const {
    return tabCount() > 0 ? tabAt(0)->width() + gap() : 0;
}
