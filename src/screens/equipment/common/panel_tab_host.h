#pragma once

#include "game/global/message_id.h"
#include "game/ui/panel_list_base.h"

/// The base of centre screens that have tabs in place of a header, with a strip under them.
class PanelTabHost : public PanelListBase {
public:
    /// Where the strip's radio buttons stand, and where the strip ends.
    static constexpr double kRadioBarY = 78;
    static constexpr double kHeaderBottom = 125;

protected:
    /// Builds the header and selects a tab, without calling `tabBar_Change`.
    void setTabs(const std::vector<MessageId>& labels, int selected, double tabWidth = 117);
    virtual void tabBar_Change() = 0;
    int tab() const { return mTabBar->selectedIndex(); }
    /// Locks a tab until the player's level opens the function; a tap on it then says so.
    void lockUntilOpen(int index, std::string function);

    enum class Layer { underHeader, onStrip };
    /// Replaces the screen that the last tab showed; null leaves the tab empty.
    void showContent(const Ref<PanelBase>& content, Layer layer);

private:
    Ref<PanelBase> mContent;
};
