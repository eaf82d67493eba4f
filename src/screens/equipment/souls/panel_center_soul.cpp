/*
 * Builds a screen of three tabs, the shop and two lists of souls, and registers it under its
 * screen id. Opening it or changing the tab rebuilds the content, while the three update events
 * redraw only the list and the dots, so the shop panel stays as it is. The rows share a static
 * index with the screen, which lets a redrawn list open where an exchange was asked for.
 */
#include "core/strings.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/ui_factories.h"
#include "game/ports/guide.h"
#include "game/ports/hub.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/screen_table.h"
#include "screens/equipment/common/panel_tab_host.h"
#include "screens/equipment/souls/item_soul.h"
#include "screens/equipment/souls/panel_mystery_shop.h"

using namespace GlobalData;
using Rules::SoulKind;

namespace {

constexpr MessageId kShop{90578};
constexpr int kShopTab = 0;
constexpr char kShopTalk[] = "M16_1";

// The index is the tab's position, so it has to agree with the order of the labels given to
// setTabs. It also decides where the tab's dot is put.
struct SoulTab {
    int index;
    SoulKind kind;
    MessageId label;
    MessageId emptyHint;
    const char* talk;
};
constexpr SoulTab kHeroSouls{1, SoulKind::hero, 97506, 97512, "M16_2"};
constexpr SoulTab kPieceSouls{2, SoulKind::piece, 97507, 97513, "M16_3"};

constexpr double kTabWidth = 180;
/// Under the soul tabs, where it holds nothing.
constexpr double kBareStripHeight = 30;

// The overlay is tidied in either case, but the guide is asked only while the function check gives
// 0 or less.
void checkGuide(std::string_view talk) {
    overlay().clearIfNoGuide();
    if (GlobalFunction::checkGameFunIsOpenByType("center_scence") <= 0) guide().checkGuide(talk);
}

/// The mystery shop, and the souls of heroes and of equipment.
class PanelCenterSoul : public PanelTabHost {
    void initializeHandler() override {
        // The index is static and outlives the screen, so one left from an earlier visit is
        // dropped before the first list is made.
        ItemSoul::currSoulIndex = -1;
        setTabs({kShop, kHeroSouls.label, kPieceSouls.label}, kShopTab, kTabWidth);
        update();
        $mEventDispatcher->on(MainEvent::UPDATE_SOULSHOP_LIST, this, &PanelCenterSoul::showSouls);
        $mEventDispatcher->on(MainEvent::UPDATE_AVATARSOUL_LIST, this, &PanelCenterSoul::showSouls);
        $mEventDispatcher->on(MainEvent::UPDATE_EQUIPSOUL_LIST, this, &PanelCenterSoul::showSouls);
    }

    void tabBar_Change() override {
        ItemSoul::currSoulIndex = -1;
        update();
    }

    void update() override {
        const bool isShop = tab() == kShopTab;
        // The height is set before showSouls runs, because the list begins at the bottom edge of
        // this strip and takes the rest of the height.
        mImg3_info->setHeight(isShop ? kHeaderBottom - mImg3_info->y() : kBareStripHeight);
        // The shop's goods arrive with a reply, so its guide talk is checked from the callback and
        // not at once, as it is for the soul lists.
        showContent(isShop ? make<PanelMysteryShop>([] { checkGuide(kShopTalk); }) : nullptr, Layer::onStrip);
        showSouls();
    }

    /// The list of a soul tab, and on any tab the dots.
    void showSouls() {
        delList();
        delTips();
        if (tab() != kShopTab) listSouls(tab() == kHeroSouls.index ? kHeroSouls : kPieceSouls);

        // The dots are made anew after the list and take no touches, so taps on the tabs beneath
        // them still arrive.
        discard(mDots);
        mDots = add<Container>();
        mDots->setTouchable(false);
        for (const SoulTab& souls : {kHeroSouls, kPieceSouls}) {
            if (!Rules::hasCompleteSoulSet(tables(), $userData(), souls.kind)) continue;
            Container* dot = mDots->add(GlobalFunction::getTagPopTip(1, false), {});
            dot->setName(concat("dot", souls.index));
            // This is 14 short of the tab's right edge: tab 1 ends at 2 * 180 = 360, so its dot is
            // centred at 346 from the bar's left.
            dot->centerAt(mTabBar->position() + Point{(souls.index + 1) * kTabWidth - 14, 12});
        }
        // A single dot is enough for the hub, whichever of the two kinds has the complete set.
        hub().getSoulIcon(mDots->numChildren() > 0);
    }

    void listSouls(const SoulTab& souls) {
        const double top = mImg3_info->bounds().bottom();
        mList = add(
            makeList({$mStageWidth - 20, $center_height - top}, ListLayout::vertical(10, {.top = 10, .bottom = 20})),
            {10, top});
        std::vector<Value> ids;
        for (const Rules::SoulSet& set : Rules::soulSets(tables(), $userData(), souls.kind)) ids.emplace_back(set.id);
        if (ids.empty()) setTips(GlobalLanguageStr::getLanguageStr(souls.emptyHint));
        // An exchange may shorten the list: index 5 with five rows left becomes 4. An index of -1
        // stays -1, and an empty list gives -1 as well. It has to be worked out before the ids are
        // moved away below.
        const int shownRow = std::min<int>(ItemSoul::currSoulIndex, std::ssize(ids) - 1);
        setListTimer(std::move(ids), rowsOf<ItemSoul>(souls.kind), false, shownRow);
        checkGuide(souls.talk);
    }

    Ref<Container> mDots;
};

const ScreenTable kScreens{Screen::centre<PanelCenterSoul>(GlobalConstUIName::PANEL_GOLD_METALLURGY)};

}  // namespace
