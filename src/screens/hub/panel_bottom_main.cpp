// The menu along the bottom of every screen outside battle.

#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ports/hub.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "platform/animation/animation_clock.h"
#include "screens/hub/locks.h"

using namespace GlobalConstUIName;
using namespace GlobalData;
using namespace GlobalFunction;

namespace {

constexpr MessageId kTeamTooSmall{20310};

constexpr Point kFirstButton{7, 12};
constexpr double kButtonGap = 5;
constexpr Point kBossPrompt{370, 65};

void goHome() {
    $setPVE();
    showScreen(CENTER_MAIN);
    // Showing the hub does not refresh the award dot, so it is done here.
    hub().awardIcon();
}

/// The level that opens the first of the arena's modes; -1 once any is open.
int arenaLevel() {
    // An open mode gives -1, so the minimum is -1 as soon as one is open: levels 12 and -1 give
    // -1, while 12 and 15 give 12.
    int level = std::min(checkGameFunIsOpenByType(CENTER_PVP), checkGameFunIsOpenByType(CENTER_PVP_FRAGMENT));
    // A mode that is switched off must not lower the level or count as open.
    if ($mConfig_simple["extreme"]["open_status"].integer() > 0) {
        level = std::min(level, checkGameFunIsOpenByType(CENTER_PVP_EMBATTLE));
    }
    return level;
}

void goToArena() {
    if (const int level = arenaLevel(); level >= 0) return Locks::refuse(Locks::kOpensAtLevel, level);
    // The team is checked after the level, so a player below the level hears of that first.
    if (Locks::teamSize() < Locks::kArenaTeamSize) return popError(GlobalLanguageStr::getLanguageStr(kTeamTooSmall));
    showScreen(CENTER_PVP);
}

void goToShop() {
    constexpr int kShopListTab = 1;
    $shopHubTab = kShopListTab;
    showScreen(CENTER_SHOPANDVIP);
}

struct Entry {
    std::string_view name;
    void (*action)();
};

constexpr std::string_view kMazeButton = "bottom_btn_maze";
// The order counts: an entry's index sets its place in the row and the number of its picture, so
// moving one changes both.
constexpr Entry kEntries[] = {
    {"bottom_btn_home", goHome},   {"bottom_btn_pve", [] { showScreen(CENTER_PVE); }},
    {"bottom_btn_pvp", goToArena}, {kMazeButton, [] { showScreen(PANEL_MAZE); }},
    {"bottom_btn_shop", goToShop}, {"bottom_btn_help", [] { showScreen(CENTER_HELP); }},
};

bool isBossAnnounced() {
    // A negative level means that the function is open.
    return $mConfig_simple["zone_boss"]["open_status"].integer() != 0 && checkGameFunIsOpenByType(CENTER_BOSS) < 0 &&
           checkBossIsOpen() && checkBossInGuideTime();
}

/// A pulsing ring and a tapping hand around the origin.
Ref<Container> makeBossPrompt() {
    const auto prompt = make<Container>();
    prompt->setName("bossPrompt");
    prompt->setTouchable(false);
    const auto swing = [](DisplayObject* part) -> Tween& {
        return tween(part, 0.5).ease(Ease::inOut).repeat(0).reverse();
    };

    Image* ring = prompt->add(DisplayTools::newImg("guideClick"), {});
    ring->setAlpha(0.6);
    ring->setScale(1.3);
    swing(ring).scaleTo(1.6);

    Image* hand = prompt->add(DisplayTools::newImg("guideMouse"), {});
    GlobalFunction::setPivot(hand, 1, 0.5);
    hand->setRotation(-2);
    swing(hand).moveTo({20, 35});
    return prompt;
}

class PanelBottomMain : public PanelBase {
public:
    PanelBottomMain() {
        setName(BOTTOM_MAIN);
        keepOffStage();
    }

private:
    void initializeHandler() override {
        setBg("UI_bg_bottom_0_0000");
        // The buttons are spaced by the width of the first picture plus the gap: a width of 100
        // would put the fourth button at 7 + 3 * 105 = 322.
        const double pitch = getTexture(getUI_ICON_BOTTOM_Name(0)).width() + kButtonGap;
        for (int i = 0; i < std::ssize(kEntries); ++i) {
            auto* button =
                add(make<QOZ_Button>("", getUI_ICON_BOTTOM_Name(i), true), kFirstButton + Point{i * pitch, 0});
            button->setName(std::string(kEntries[i].name));
            // Capturing the index is enough, as kEntries lives as long as the program.
            button->onTap(this, [this, i] { choose(kEntries[i]); });
        }
        openPrompt();
    }

    void choose(const Entry& entry) {
        entry.action();
        if (entry.name != kMazeButton) return openPrompt();
        // A visit to the wilds drops the prompt and clears the flag, so the next tap on another
        // button looks for the boss again. Dropping it here also means that openPrompt never adds
        // a second prompt beside a first.
        discard(mBossPrompt);
        mBossChecked = false;
    }

    /// The boss is looked for once after login, and once after each visit to the wilds.
    void openPrompt() {
        // The exchange marks the search as done even when no boss is announced, and later calls
        // stop there without asking again.
        if (!std::exchange(mBossChecked, true) && isBossAnnounced()) mBossPrompt = add(makeBossPrompt(), kBossPrompt);
    }

    Ref<Container> mBossPrompt;
    bool mBossChecked = false;
};

const ScreenTable kScreens{Screen::bar<PanelBottomMain>(BOTTOM_MAIN)};

}  // namespace
