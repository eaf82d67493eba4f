/*
 * Puts a row of buttons on the screen whose taps drive the guide: skip for everyone who gets the
 * row, and in a test build also stepping, restarting, a test fight and wiping the local store. The
 * constructor makes the skip button alone. The first refresh that offers the test buttons builds
 * them, and later ones just switch their visibility, so refresh has to run again whenever the
 * battle state may have changed.
 */
#include "game/ui/overlay/guide_buttons.h"

#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/global/ui_factories.h"
#include "game/ports/battle_stage.h"
#include "game/ports/cartoon_pages.h"
#include "game/ports/guide.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/overlay/staging.h"

namespace {

constexpr MessageId kReallySkip{31004};
constexpr MessageId kSkip{31005};
constexpr Size kButton{110, 50};

bool isOpeningGuide() {
    return GlobalData::$currentGuide == "B" || GlobalData::$currentGuide == "D";
}

/// Places count from the left edge, or when negative from the right.
QOZ_Button* addButton(Container& row, std::string label, int place) {
    // On a screen 640 wide, place -1 gives x = 530 and place -2 gives 420, while place 1 gives
    // 110.
    const double x = place * kButton.width + (place < 0 ? Staging::screen().width : 0);
    QOZ_Button* button = row.add(GlobalFunction::createButton_5(std::move(label)), {x, 0});
    button->setSize(kButton.width, kButton.height);
    return button;
}

void goSkip() {
    guide().skipGuide();
}

void onSkip() {
    // Guides other than "B" and "D" are skipped without asking.
    if (!isOpeningGuide()) return goSkip();
    GlobalFunction::popAlert("", GlobalLanguageStr::getLanguageStr(kReallySkip), GlobalFunction::askTo(goSkip));
}

void onReplay() {
    overlay().clear();
    cartoonPages().clear();
    guide().startGuide("B");
}

void onTest() {
    guide().skipGuide();
    battleStage().startTestFight();
}

Ref<Container> makeTestButtons() {
    const auto row = make<Container>();
    addButton(*row, "NEXT", -2)->onTap(row.get(), [] { guide().nextGuide(); });
    addButton(*row, "重来", -3)->onTap(row.get(), onReplay);
    addButton(*row, "TEST", 0)->onTap(row.get(), onTest);
    QOZ_Button* erase = addButton(*row, "CLEAR", 1);
    // The row is kept between refreshes, so the disabled button stays disabled after one wipe.
    erase->onTap(erase, [erase] {
        LocalStore::clearAll();
        erase->setEnabled(false);
    });
    return row;
}

}  // namespace

bool GuideButtons::wanted() {
    return MainConfig::$isTest || isOpeningGuide();
}

GuideButtons::GuideButtons() {
    QOZ_Button* skip = addButton(*this, GlobalLanguageStr::getLanguageStr(kSkip), -1);
    skip->setName("skipGuide");
    skip->setAlpha(0.5);
    skip->onTap(this, onSkip);
}

void GuideButtons::refresh() {
    const bool offered = MainConfig::$isTest && !battleStage().hasBattle();
    if (offered && !mTestButtons) mTestButtons = add(makeTestButtons(), {});
    if (mTestButtons) mTestButtons->setVisible(offered);
}
