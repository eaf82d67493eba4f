#pragma once

#include <vector>

#include "platform/controls/toggle_button.h"

/// One tab: its label, and whatever its screen knows it by.
struct TabItem {
    TabItem(std::string label, Value indexID = {}) : label(std::move(label)), indexID(std::move(indexID)) {}
    TabItem(const char* label) : label(label) {}

    std::string label;
    Value indexID;
};

/// A row of toggle buttons of which one is selected: a tab bar, or in another style a radio bar.
///
/// The tabs exist at once, named "tab0", "tab1" and so on, and the first is selected without an event. After that every
/// change, by tap or by code, dispatches `Events::kChange`. `Events::kCreationComplete` comes once it is on the stage.
class TabBar : public Control {
public:
    TabBar(std::vector<TabItem> items, const ToggleStyle& style, double gap = 0);

    int tabCount() const { return static_cast<int>(mTabs.size()); }
    /// Null when there is none.
    ToggleButton* tabAt(int index) const;
    const std::vector<TabItem>& items() const { return mItems; }

    /// -1 for none.
    int selectedIndex() const { return mSelectedIndex; }
    void setSelectedIndex(int index);
    /// An item without label or id when none is selected.
    TabItem selectedItem() const;

    double gap() const { return mGap; }
    void setGap(double gap);

protected:
    void layOut() override;

private:
    std::vector<TabItem> mItems;
    std::vector<Ref<ToggleButton>> mTabs;
    double mGap;
    int mSelectedIndex = -1;
};
