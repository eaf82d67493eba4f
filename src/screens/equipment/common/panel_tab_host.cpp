/*
 * Builds the tabbed header and swaps the content below it. Call setTabs first: lockUntilOpen and
 * showContent both use the tab bar that it makes.
 */
#include "screens/equipment/common/panel_tab_host.h"

#include "game/global/language.h"
#include "game/global/schedules.h"

namespace {

constexpr Point kTabBar{26, 12};
constexpr double kTabHeight = 60;
constexpr double kStripY = 70;

}  // namespace

void PanelTabHost::setTabs(const std::vector<MessageId>& labels, int selected, double tabWidth) {
    mImg_head = getImg_headBg(kStripY);
    mImg_head->moveBy(0, -mImg_head->height());
    addChild(mImg_head);
    mImg3_info = add(getImg3_info(), {0, kStripY});
    mImg3_info->setHeight(kHeaderBottom - kStripY);

    std::vector<TabItem> tabs;
    for (const MessageId label : labels) tabs.emplace_back(GlobalLanguageStr::getLanguageStr(label));
    // An index outside the tabs falls back to the first: with three tabs, both -1 and 3 give 0.
    tabBarSelectedIndex = selected >= 0 && selected < std::ssize(tabs) ? selected : 0;
    setTabBar(std::move(tabs), [this] { tabBar_Change(); }, {}, {tabWidth, kTabHeight})->setPosition(kTabBar);
    mTabBar->setSelectedIndex(tabBarSelectedIndex);
}

void PanelTabHost::lockUntilOpen(int index, std::string function) {
    // A result of zero or less means that the function is open.
    const bool isOpen = GlobalFunction::checkGameFunIsOpenByType(function) <= 0;
    mTabBar->setChildStatus(index, isOpen, [function](int) { GlobalFunction::refuseIfLocked(function); });
}

void PanelTabHost::showContent(const Ref<PanelBase>& content, Layer layer) {
    discard(mContent);
    mContent = content;
    // Index 0 puts the content behind the whole header; the tab bar's own index puts it above the
    // strip but still beneath the tabs.
    addChildAt(mContent, layer == Layer::underHeader ? 0 : indexOf(mTabBar));
}
