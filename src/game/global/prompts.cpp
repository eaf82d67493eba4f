/*
 * Builds the dialogs that send the player on to another screen, and shows or clears the arrow that
 * points to the zone boss. Each prompt pairs its texts with button actions that run later, when
 * the player answers, so the actions keep what they need by value. The guide question is the one
 * prompt that can put itself up again, until it is answered or guide "A" no longer runs.
 */
#include "game/global/prompts.h"

#include "game/global/app_state.h"
#include "game/global/dialogs.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/purchases.h"
#include "game/global/record_keys.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/screen_shortcuts.h"
#include "game/ports/guide.h"
#include "game/ports/hub.h"
#include "game/ui/game.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "rules/names.h"
#include "rules/player_record.h"

namespace GlobalFunction {

namespace {

using GlobalLanguageStr::getLanguageStr;
using namespace GlobalConstUIName;
using namespace ScreenShortcuts;

constexpr MessageId kEquipFullTitle{90226}, kEquipFull{10084}, kDismantle{90227};
constexpr MessageId kAfterDefeat{90089}, kBeforeHardFight{20215};
constexpr MessageId kFeed{20308}, kRise{20307}, kFightAgain{20295}, kFightAnyway{20296};
constexpr MessageId kWantGuide{44000}, kYes{44001}, kNo{44002};
constexpr MessageId kMorphChance{90224}, kTakeALook{90225};
constexpr MessageId kTryScoreDraw{10040};

constexpr char kGuideHero[] = "A_1060_6";
constexpr char kDrawHero[] = "A_2009_5";
/// In "show_id".
constexpr int kMorphHero = 18;
constexpr int kShopDrawTab = 0;

DialogButton button(MessageId label, std::function<void()> action = {}) {
    return {std::move(action), getLanguageStr(label)};
}

// The action keeps the bare `drawScreen` pointer until the player answers, so pass a string that
// lives as long as the program, such as a screen id constant. The shop's tab is set before the
// shop is shown, and the draw then opens as a pop-up.
void popDrawPrompt(std::string_view text, const char* drawScreen) {
    DialogOptions options = askTo([drawScreen] {
        GlobalData::$shopHubTab = kShopDrawTab;
        showScreen(CENTER_SHOPANDVIP);
        showPopUp(drawScreen);
    });
    options.aid = kDrawHero;
    popAlert("", text, std::move(options));
}

/// Whether the bottom menu is on screen and leads to a boss that the player may fight.
bool offersBoss() {
    // The root and its bottom menu may not exist yet, so they are tested before anything is asked
    // of them. Only a negative result of `checkGameFunIsOpenByType` counts as open; 0 does not.
    const Game* root = GlobalData::$mGameClassObject;
    return root && root->mLayoutUIBottom && root->mLayoutUIBottom->isOnStage() &&
           Rules::BossSchedule(GlobalData::tables(), SendAndSelect::$systemTimer_nowSecond).isSwitchedOn() &&
           checkGameFunIsOpenByType(CENTER_BOSS) < 0;
}

}  // namespace

void popEquipFull() {
    popQuestion(
        getLanguageStr(kEquipFullTitle), getLanguageStr(kEquipFull),
        DialogOptions{.ok = button(kDismantle, [] { openEquipment(EquipmentTab::sell); }), .no = DialogButton{}});
}

bool check_EquipAvatar_Len() {
    const Value player = GlobalData::$userData();
    // A bag that is exactly full fails, for example 50 heroes in 50 slots. Heroes are checked
    // first, so only one dialog appears when both bags are full. The result stays false even if
    // the player makes room from the dialog, so the caller has to check again.
    if (GlobalData::$userData_avatarNum() >= player[PlayerRecord::attrs][PlayerRecord::avatar_len].integer()) {
        popAvatarLen();
        return false;
    }
    if (player[PlayerRecord::my_equips].size() >= GlobalData::tables().equipment().bagSize()) {
        popEquipFull();
        return false;
    }
    return true;
}

void popLoseGuide(bool isFragment) {
    DialogOptions options{.ok = button(kFeed, [] { openHeroes(HeroTab::feed); })};
    const DialogButton rise = button(kRise, [] {
        openEquipment(EquipmentTab::rise);
        // Sent after the screen is opened, since an event reaches only the listeners that exist
        // when it is dispatched.
        GlobalData::$mEventDispatcher->dispatch(MainEvent::UPDATE_AVATAR_SELL);
    });
    // A fragment fight has three buttons, with fighting again in the `no` place and equipment
    // moved to `append`. Other fights have two, with equipment in the `no` place.
    if (isFragment) {
        options.append = rise;
        options.no = button(kFightAgain, [] {
            GlobalData::$setFragment();
            showPopUp(CENTER_PVP_FRAGMENT_EMBATTLE);
        });
        askAhead(CENTER_PVP_FRAGMENT_EMBATTLE);
    } else {
        options.no = rise;
    }
    popQuestion("", getLanguageStr(kAfterDefeat), std::move(options));
}

// `fightAnyway` runs only when its button is chosen; the other two buttons lead to heroes or
// equipment and drop the fight.
void popHardGuide(std::function<void()> fightAnyway) {
    popQuestion("", getLanguageStr(kBeforeHardFight),
                DialogOptions{.ok = button(kFeed, [] { openHeroes(HeroTab::lastShown); }),
                              .no = button(kFightAnyway, std::move(fightAnyway)),
                              .append = button(kRise, [] { openEquipment(EquipmentTab::wash); })});
}

namespace {

void askAboutGuide(AlertStyle style) {
    // Shared by the three actions, which outlive this call. Each time the question is put up it
    // gets a flag of its own.
    const auto answered = std::make_shared<bool>(false);
    const auto takeGuide = [answered] {
        *answered = true;
        GlobalData::isShow_ShareBtn = false;
        guide().startGuide("A", 2);
        delLoading();
    };
    const auto skipGuide = [answered] {
        *answered = true;
        guide().finishGuide("A");
        guide().startGuide("C");
        delLoading();
    };
    // An error's dialog may take its place, and the guide would then cover the screen for good.
    const auto askAgainIfOpen = [answered] {
        if (!GlobalData::$mGameClassObject) return;
        // The test is deferred, so that it need not matter whether the button's action or the
        // close action runs first. `keepCurrent` lets the repeated question leave the dialog that
        // displaced it in place.
        after(&game(), 0, [answered] {
            if (!*answered && GlobalData::$currentGuide == "A") askAboutGuide({.keepCurrent = true});
        });
    };
    popQuestion("",
                getLanguageStr(kWantGuide,
                               GlobalLanguageStr::escaped(Rules::shownName(GlobalData::$userData()["name"].text()))),
                DialogOptions{.ok = button(kYes, takeGuide),
                              .no = button(kNo, skipGuide),
                              .noClose = true,
                              .close = askAgainIfOpen,
                              .aid = kGuideHero},
                style);
}

}  // namespace

void popAskGuide() {
    // Done once here, not in `askAboutGuide`, which may run several times for one question.
    guide().guideWait();
    askAboutGuide({});
}

void popAskMorph(bool levelledUp) {
    // While a guide of any group runs, the offer is dropped rather than put off.
    if (!GlobalData::$currentGuide.empty()) return;
    popQuestion("", getLanguageStr(kMorphChance),
                DialogOptions{.ok = button(kTakeALook, [] { hub().gotoOpenActivityPanel(GlobalConfig::ATT_MORPH); }),
                              .no = button(kNo),
                              .aid = GlobalData::$mConfig_simple["show_id"][kMorphHero].text()},
                {.keepCurrent = levelledUp});
}

void popCasion_A() {
    popDrawPrompt(getLanguageStr(kTryScoreDraw), CENTER_CASINO_A);
}

void popCasion_B(std::string_view text) {
    popDrawPrompt(text, CENTER_CASINO_B);
}

void openPrompt(std::string_view id, double x, double y, double offsetY) {
    if (id == GlobalConfig::STATUS_BOSS && offersBoss() && checkBossIsOpen() && checkBossInGuideTime()) {
        overlay().addArrowhead(x, y, offsetY);
    }
}

void clearPromptAnimation() {
    // Tests the same conditions as `openPrompt` except the boss's times, so the arrow can still be
    // removed once the announcement is over.
    if (offersBoss()) overlay().clear();
}

void openGameEndAward() {
    // Without the root there is no screen to show, and `game()` below relies on it.
    if (!GlobalData::$mGameClassObject) return;
    showScreen(CENTER_GAMEENDAWARD);
    GlobalData::$mEventDispatcher->dispatch(MainEvent::UPDATE_GAME_END_AWARD);
    if (game().mLayoutUIBottom) game().mLayoutUIBottom->setVisible(false);
}

}  // namespace GlobalFunction
