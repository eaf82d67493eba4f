/*
 * Builds the tab bars and the radio bar of a screen from fixed skins. Each builder turns a skin, a
 * tab size and a font size into a toggle style, makes the bar and hands it to `addBar`, which
 * connects the callbacks, stores the bar and shows it. The three tab bar builders share one field
 * and one remembered index, while the radio bar has its own pair, so a screen can have one of
 * each.
 */
#include "game/global/edition_checks.h"
#include "game/global/global_config.h"
#include "game/global/textures.h"
#include "game/ui/panel_base.h"

using GlobalFunction::getPF_Size;
using GlobalFunction::getTexture;

namespace {

constexpr Color kInk = 0x171717;
constexpr Color kGrey = 0x666666;
constexpr Color kWhite = 0xFFFFFF;
constexpr double kNarrowGap = 2;

struct TabLook {
    std::string_view texture;
    Color label;
};

// The fourth state, selected and disabled, has no picture of its own: it takes the disabled one
// with a separate label colour.
struct TabSkin {
    TabLook normal;
    TabLook selected;
    TabLook disabled;
    Color selectedDisabledLabel;
    double sliceStart;
    double sliceLength;
};

constexpr TabSkin kStandardSkin{{"UI_tab_defaultSkin_0_0000", kInk},
                                {"UI_tab_selectedSkin_0_0000", kWhite},
                                {"UI_tab_disabledSkin_0_0000", kGrey},
                                kGrey,
                                32,
                                74};
constexpr TabSkin kSmallSkin{{"UI_small_tab_defaultSkin_0_0000", kInk},
                             {"UI_small_tab_selectedSkin_0_0000", kWhite},
                             {"UI_small_tab_disabledSkin_0_0000", kInk},
                             kGrey,
                             32,
                             50};
constexpr TabSkin kEliteSkin{
    {"UI_elite_btn_0000", kInk}, {"UI_elite_btn_0001", kWhite}, {"UI_elite_btn_0003", kInk}, kGrey, 32, 50};
constexpr TabSkin kEliteLastSkin{
    {"UI_elite_btn_0000", kInk}, {"UI_elite_btn_0002", kWhite}, {"UI_elite_btn_0003", kInk}, kGrey, 0, 0};
constexpr TabSkin kRadioSkin{
    {"UI_tab_radio_0000", kWhite}, {"UI_tab_radio_0001", kWhite}, {"UI_tab_radio_0002", 0x999999}, 0x999999, 20, 20};

ToggleStyle styleOf(const TabSkin& skin, Size tab, double fontSize) {
    const auto look = [fontSize](const TabLook& given) {
        return ToggleStyle::Look{getTexture(given.texture),
                                 {GlobalConfig::FONT_1, fontSize, given.label, HAlign::center}};
    };
    return {look(skin.normal),
            look(skin.selected),
            look(skin.disabled),
            look({skin.disabled.texture, skin.selectedDisabledLabel}),
            skin.sliceStart,
            skin.sliceLength,
            tab};
}

}  // namespace

TabBarLockable* PanelBase::setTabBar(std::vector<TabItem> tabs, Callback changed, Callback created, Size tab,
                                     bool guild) {
    // `layoutPopPanelBaseUI` reads the same flag, so a frame laid out after this call follows the
    // value given here.
    isGuild = guild;
    const ToggleStyle style = styleOf(kStandardSkin, tab, getPF_Size(guild ? 24 : 25) - 3);
    return addBar(mTabBar, tabBarSelectedIndex, make<TabBarLockable>(std::move(tabs), style), changed, created);
}

TabBarLockable* PanelBase::setSmallTabBar(std::vector<TabItem> tabs, Callback changed, Callback created, Size tab,
                                          double fontSize) {
    const auto bar = make<TabBarLockable>(std::move(tabs), styleOf(kSmallSkin, tab, fontSize), kNarrowGap);
    return addBar(mTabBar, tabBarSelectedIndex, bar, changed, created);
}

TabBarLockable* PanelBase::setEliteTabBar(std::vector<TabItem> tabs, Callback changed, Callback created, Size tab,
                                          double fontSize, bool distinctLastTab) {
    const auto bar = make<TabBarLockable>(std::move(tabs), styleOf(kEliteSkin, tab, fontSize), kNarrowGap);
    // With no tabs the index asked for is -1, hence the test of the pointer before the restyling.
    if (ToggleButton* last = bar->tabAt(bar->tabCount() - 1); last && distinctLastTab) {
        last->setStyle(styleOf(kEliteLastSkin, tab, fontSize));
    }
    return addBar(mTabBar, tabBarSelectedIndex, bar, changed, created);
}

TabBarLockable* PanelBase::setRadioBar(std::vector<TabItem> tabs, Callback changed, Callback created, Size tab) {
    constexpr int kFontSize = 22;
    ToggleStyle style = styleOf(kRadioSkin, tab, getPF_Size(kFontSize));
    // This one label keeps the plain 22, where the other three take the size that `getPF_Size`
    // returns.
    style.selectedDisabled.label.size = kFontSize;
    return addBar(mRadioBar, radioBarSelectedIndex, make<TabBarLockable>(std::move(tabs), style), changed, created);
}

TabBarLockable* PanelBase::addBar(Ref<TabBarLockable>& field, int& remembered, Ref<TabBarLockable> bar,
                                  Callback changed, Callback created) {
    if (changed) {
        // The index is remembered only after the callback, which can therefore still read the
        // previous one. Starting from -1, a change to tab 0 runs the callback and stores 0;
        // another event with tab 0 selected does nothing. The field is tested again afterwards
        // because the callback may have cleared the bar.
        bar->on(Events::kChange, this, [&field, &remembered, changed] {
            if (!field || remembered == field->selectedIndex()) return;
            changed();
            if (field) remembered = field->selectedIndex();
        });
    }
    // Connected before the bar is added below, so that the event cannot come too early.
    if (created) bar->once(Events::kCreationComplete, this, created);
    bar->setName(&field == &mRadioBar ? "radioBar" : "tabBar");
    // Stored before it is shown, so that a callback set off by the adding finds the bar in the
    // field.
    field = bar;
    addChild(bar);
    return bar;
}

// The remembered index outlives the bar: a new bar's first change is compared with the old bar's
// last one unless the screen resets it to -1.
void PanelBase::clearTabBarBaseFun() {
    discard(mTabBar);
}

void PanelBase::clearRadioBarBaseFun() {
    discard(mRadioBar);
}
