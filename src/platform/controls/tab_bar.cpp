/*
 * Sends taps and calls from code through one setter, which stores the index, updates the buttons
 * and then dispatches the change.
 */
#include "platform/controls/tab_bar.h"

#include "core/strings.h"

TabBar::TabBar(std::vector<TabItem> items, const ToggleStyle& style, double gap) : mItems(std::move(items)), mGap(gap) {
    for (const TabItem& item : mItems) {
        const int index = tabCount();
        ToggleButton* tab = mTabs.emplace_back(add<ToggleButton>(style, item.label));
        tab->setName(concat("tab", index));
        tab->setTapRule(ToggleButton::TapRule::selects);
        tab->on(Events::kChange, this, [this, tab, index] {
            // The tab that loses the selection is ignored here.
            if (tab->isSelected()) setSelectedIndex(index);
        });
    }
    setSelectedIndex(0);
    TabBar::layOut();
}

ToggleButton* TabBar::tabAt(int index) const {
    return index >= 0 && index < tabCount() ? mTabs[index].get() : nullptr;
}

void TabBar::setSelectedIndex(int index) {
    if (!tabAt(index)) index = -1;
    // Stored before the buttons change, so a handler that calls back with the same index stops
    // here.
    if (std::exchange(mSelectedIndex, index) == index) return;
    for (const Ref<ToggleButton>& tab : mTabs) tab->setSelected(tab == tabAt(index));
    dispatch(Events::kChange);
}

TabItem TabBar::selectedItem() const {
    return mSelectedIndex < 0 ? TabItem("") : mItems[mSelectedIndex];
}

void TabBar::setGap(double gap) {
    mGap = gap;
    layOut();
}

void TabBar::layOut() {
    double x = 0;
    for (const Ref<ToggleButton>& tab : mTabs) {
        // Rounds the place but not the running sum, so errors don't add up: widths of 33.4 give 0,
        // 33, 67.
        tab->setX(std::round(x));
        x += tab->width() + mGap;
    }
}
