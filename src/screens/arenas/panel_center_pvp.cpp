// The arena hub: its tabs, their locks and the guide. The ranked tab is in arena_ladder.cpp.

#include "screens/arenas/panel_center_pvp.h"

#include <cmath>

#include "battle/scene/game_map.h"
#include "core/sort.h"
#include "core/strings.h"
#include "game/global/arena.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/fight_state.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/navigation.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ports/guide.h"
#include "game/ui/game.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/icon_labels.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "rules/peak.h"
#include "rules/player_record.h"
#include "screens/arenas/arena_hub_layout.h"
#include "screens/arenas/item_pvp.h"
#include "screens/arenas/panel_pop_pvp_up.h"
#include "screens/arenas/peak/panel_pvp15.h"
#include "screens/equipment/fragments/panel_chip.h"
#include "screens/guide/guide_tools.h"

using namespace GlobalData;
using namespace GlobalConstUIName;
using GlobalFunction::checkGameFunIsOpenByType;
using GlobalLanguageStr::getLanguageStr;
using namespace ArenaHubLayout;

int PanelCenterPVP::$tabBarSelectedIndex = perPlayer($tabBarSelectedIndex);

namespace {

constexpr MessageId kFragmentsTab{20347}, kRankedTab{20277}, kTournamentTab{20278}, kPeakTab{96557};
constexpr MessageId kOpensAt{90129}, kNotOpen{90046}, kPeakClosed{98053};

constexpr char kFragmentsFunction[] = "center_pvp_fragment";
constexpr char kRankedFunction[] = "center_pvp";
constexpr char kTournamentFunction[] = "center_pvp_embattle";
constexpr char kPeakFunction[] = "status_pvp_fifteen";
constexpr char kBossFunction[] = "center_boss";
constexpr char kRankedHero[] = "A_1201_6";
constexpr char kTournamentHero[] = "A_1053_6";
constexpr char kArenaGuide[] = "M5_1";

constexpr double kHeaderAbove = 60;
// A fixed spot on the stage and not one taken from a row, so it has to be moved by hand if the
// ladder's layout changes.
constexpr Point kGuidePoint{550, 674};
constexpr double kGuideOffset = 100;

double tabWidth() {
    return MainConfig::$isEnglish ? 155 : 135;
}

std::string gatekeeper() {
    return GlobalFunction::gatekeeper();
}

/// -1 once the player's level has reached it.
int lockOf(std::string_view function) {
    return checkGameFunIsOpenByType(function);
}
bool isLocked(std::string_view function) {
    // Zero and above counts as locked, as the value is then the level to reach; -1 means open.
    return lockOf(function) >= 0;
}
// The level comes from lockOf(), so callers test isLocked() first; for an open function the
// message would name level -1.
void popLocked(int level, std::string hero) {
    GlobalFunction::popError(getLanguageStr(kOpensAt, level), false, std::move(hero));
}

}  // namespace

bool PanelCenterPVP::isPeakClosed(double nowSeconds) {
    return Rules::PeakSchedule(tables()).isClosed(nowSeconds);
}

void PanelCenterPVP::initializeHandler() {
    // Both events come from elsewhere in the game and touch the tournament page, whichever tab is
    // shown at the time.
    $mEventDispatcher->on("update_signup", this, [this] { afterSignUpdate(); });
    $mEventDispatcher->on("update_pvpelite_updateaward", this, [this] { update_tag(); });

    auto header = GlobalFunction::createImage("UI_bg_0_0000");
    add(header, {0, -kHeaderAbove})->setTouchable(false);
    mFun_status = false;

    std::vector<TabItem> tabs;
    // The labels must stand in the order of the Tab enum, because the bar's index is compared with
    // its values throughout.
    for (const MessageId label : {kFragmentsTab, kRankedTab, kTournamentTab, kPeakTab})
        tabs.emplace_back(getLanguageStr(label));
    tabBarSelectedIndex = 0;
    setTabBar(
        std::move(tabs), [this] { onTabChanged(); }, [this] { onTabBarReady(); }, {tabWidth(), kTabHeight})
        ->setPosition({($mStageWidth - 4 * tabWidth()) / 2, kTabTop});

    // Both conditions must hold for the ranked tab to open on the battle messages; otherwise it
    // opens on the ladder.
    if (GlobalFunction::check_panelIDsort({MainEvent::STAGE_GAME, CENTER_PVP}) && GameMap::isLoadFile)
        mFun_status = true;

    auto bar = GlobalFunction::createScale3Image("UI_bar_info_base_0000", 30, 30, $mStageWidth);
    bar->setHeight(kInfoBarHeight);
    add(bar, {0, kTabTop + kTabHeight})->setTouchable(false);
}

// Gives the tabs that can't be entered now a tap handler that explains why, then brings back the
// remembered tab.
void PanelCenterPVP::onTabBarReady() {
    const auto lockedTap = [this](int index) { onLockedTab(index); };
    if (isLocked(kFragmentsFunction)) mTabBar->setChildStatus(kFragments, false, lockedTap);
    if (isLocked(kRankedFunction)) mTabBar->setChildStatus(kRanked, false, lockedTap);
    if (!$mConfig_simple["extreme"]["open_status"].truthy() || isLocked(kTournamentFunction))
        mTabBar->setChildStatus(kTournament, false, lockedTap);
    // The closed hours are tested before the lock, so during them a player below the level is also
    // told that the peak is closed.
    if (isPeakClosed(SendAndSelect::$systemTimer_nowSecond)) {
        mTabBar->setChildStatus(kPeak, false, [](int) { GlobalFunction::popError(getLanguageStr(kPeakClosed)); });
    } else if (!$mConfig_simple["cross_pvp"]["open_status"].truthy() || isLocked(kPeakFunction)) {
        mTabBar->setChildStatus(kPeak, false, lockedTap);
    }

    // A remembered tab that is already selected is built without any guard: the returns to the hub rely on it.
    if ($tabBarSelectedIndex == mTabBar->selectedIndex()) return update();
    if ($tabBarSelectedIndex == kPeak && isPeakClosed(SendAndSelect::$systemTimer_nowSecond)) {
        $tabBarSelectedIndex = kFragments;
        // update() takes its tab from the bar and writes it back to $tabBarSelectedIndex, so what
        // gets built is the tab the bar has selected.
        return update();
    }
    mTabBar->setSelectedIndex($tabBarSelectedIndex);
}

void PanelCenterPVP::onLockedTab(int index) {
    const std::string hero = gatekeeper();
    switch (index) {
        case kFragments:
            // The locks were set when the bar was built, and the player may have reached the level
            // since. The lock is therefore read again, and an open tab is selected after all.
            if (!isLocked(kFragmentsFunction)) return mTabBar->setSelectedIndex(kFragments);
            return popLocked(lockOf(kFragmentsFunction), hero);
        case kRanked:
            if (isLocked(kRankedFunction)) popLocked(lockOf(kRankedFunction), hero);
            return;
        case kTournament:
            // A tournament that is switched off is reported before the level, since reaching the
            // level would not open it.
            if (!$mConfig_simple["extreme"]["open_status"].truthy())
                return GlobalFunction::popError(getLanguageStr(kNotOpen), false, hero);
            if (isLocked(kTournamentFunction)) popLocked(lockOf(kTournamentFunction), hero);
            return;
        case kPeak:
            if (!$mConfig_simple["cross_pvp"]["open_status"].truthy())
                return GlobalFunction::popError(getLanguageStr(kNotOpen), false, hero);
            if (isLocked(kPeakFunction)) popLocked(lockOf(kPeakFunction), hero);
            return;
    }
}

void PanelCenterPVP::onTabChanged() {
    const int tab = mTabBar->selectedIndex();
    // Choosing any other tab stops the tournament page's clock, even when that tab then refuses.
    if (tab != kTournament) delTimer_Extreme();
    switch (tab) {
        case kFragments:
            // This tab refuses only while both functions are locked, and names the lower level:
            // with 20 and 35 it says 20. A refusal here or below returns without update(), so the
            // old content and the remembered tab stay.
            if (isLocked(kFragmentsFunction) && isLocked(kBossFunction)) {
                return popLocked(std::min(lockOf(kFragmentsFunction), lockOf(kBossFunction)), gatekeeper());
            }
            return update();
        case kRanked:
            if (isLocked(kRankedFunction)) return popLocked(lockOf(kRankedFunction), kRankedHero);
            return update();
        case kTournament:
            if (!$mConfig_simple["extreme"]["open_status"].truthy())
                return GlobalFunction::popError(getLanguageStr(kNotOpen), false, kTournamentHero);
            if (isLocked(kTournamentFunction)) return popLocked(lockOf(kTournamentFunction), kTournamentHero);
            return update();
        // The peak has no check here; setPVP_BattleOfThePeak() tests the schedule itself.
        default: return update();
    }
}

void PanelCenterPVP::update() {
    // Before the bar exists the remembered tab decides.
    const int tab = mTabBar ? mTabBar->selectedIndex() : $tabBarSelectedIndex;
    $tabBarSelectedIndex = tab;
    overlay().clear();
    // A peak panel that is already up is kept, not rebuilt. This has to come before tearDown(),
    // which would discard it.
    if (tab == kPeak && _panel15) return;
    tearDown();
    switch (tab) {
        case kFragments: return setPVP_fragment();
        case kRanked: return setPVPList();
        case kTournament: return setTournamentPage();
        case kPeak: return setPVP_BattleOfThePeak();
    }
}

// Takes down the content of whichever tab is up, so each builder can start from nothing. The clock
// and the animations stop before the boxes go, so that neither works on discarded ones. update()
// also relies on _panel15 being empty afterwards, or the peak could not be built a second time.
void PanelCenterPVP::tearDown() {
    delTimer_Extreme();
    delPVP_elite();
    stopAnimationsOf(this);
    discard(mBox_tab);
    delList();
    delTips();
    discard(_panelChip);
    discard(_panel15);
}

void PanelCenterPVP::setPVP_fragment() {
    _panelChip = make<PanelChip>();
    // Its own top is under the hub's tabs, which draw over it.
    _panelChip->setY(kContentTop - PanelChip::kTop);
    // Index 0 puts the panel behind the tabs and the bar, which are already children of the hub.
    addChildAt(_panelChip, 0);
}

void PanelCenterPVP::setPVP_BattleOfThePeak() {
    // Needed although the bar blocks the closed tab, because the hours can begin while the hub is
    // open. update() has by then remembered kPeak, and onTabBarReady() steps back from it at the
    // next opening.
    if (isPeakClosed(SendAndSelect::$systemTimer_nowSecond)) {
        GlobalFunction::popError(getLanguageStr(kPeakClosed));
        return showScreen(CENTER_MAIN);
    }
    _panel15 = make<PanelPVP15>();
    addChildAt(_panel15, 0);
}

void PanelCenterPVP::setTournamentPage() {
    // The clock must be started anew here, since tearDown() has just stopped it on the way in from
    // update().
    startTimer_Extreme();
    startPVPExtreme();
}

void PanelCenterPVP::checkGuide() {
    guide().skipGuide();
    // Passes itself as the callback, so the guide and the pointer are worked out again when the
    // guide calls back.
    guide().checkGuide(kArenaGuide, [this] { checkGuide(); });
    // A result below 0 means that the ranked arena is open; the pointer is not drawn for a player
    // who can't enter it.
    if (GlobalFunction::checkGameFunIsOpenByType(kRankedFunction) < 0 && GuideTools::checkShouldPVP()) {
        overlay().addArrowhead(kGuidePoint.x, kGuidePoint.y, kGuideOffset);
    } else {
        overlay().clearIfNoGuide();
    }
}

// The clock and animations stop before the base class does its own removal, so that no tick
// reaches a hub that has left the stage.
void PanelCenterPVP::onREMOVED_FROM_STAGE() {
    delTimer_Extreme();
    delPVP_elite();
    stopAnimationsOf(this);
    discard(mBox_tab);
    discard(_panel15);
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE();
}

namespace {
const ScreenTable kScreens{Screen::centre<PanelCenterPVP>(CENTER_PVP)};
}  // namespace
