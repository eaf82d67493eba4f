/*
 * Stacks seven buttons in a column, each of which runs a plain function on the battle stage;
 * replay and restart do nothing while there is no battle.
 */
#include "game/ui/test_build/test_button.h"

#include "game/global/local_store.h"
#include "game/global/ui_factories.h"
#include "game/module/avatar.h"
#include "game/ports/battle_stage.h"
#include "platform/animation/animation_clock.h"

namespace {

constexpr Size kButtonSize{95, 70};
constexpr double kTop = 120;
constexpr double kStep = 80;
constexpr double kRestingAlpha = 0.4;
constexpr double kFadeSeconds = 1;

void replay() {
    if (battleStage().hasBattle()) battleStage().replay();
}

void restart() {
    if (battleStage().hasBattle()) battleStage().restartTestFight();
}

void switchTokenStyle() {
    // Set and stored before the restart, so that the new battle begins with the new style.
    Avatar::iconStyle = Avatar::iconStyle == 0 ? 1 : 0;
    GlobalLocalStore::setIconStyle(Avatar::iconStyle);
    restart();
}

}  // namespace

TestButton::TestButton() {
    addButton("重播", replay);
    // The test map is fixed, so these five all start the same battle.
    for (const char* label : {"1路對戰", "2路對戰", "3路對戰", "隨機對戰", "極限對戰"}) addButton(label, restart);
    addButton("切換圖標", switchTokenStyle);
}

void TestButton::addButton(std::string label, void (*action)()) {
    // The place is worked out before the button is added, so the first stands at 120, the second
    // at 200 and the seventh at 600.
    QOZ_Button* button = add(GlobalFunction::createButton_5(std::move(label)), {0, kTop + kStep * numChildren()});
    button->setSize(kButtonSize.width, kButtonSize.height);
    button->setAlpha(kRestingAlpha);
    button->onTap(this, [button, action] {
        // Stops the fade of an earlier press, which would otherwise work against the new one.
        AnimationClock::main().removeAllOf(button);
        button->setAlpha(1);
        tween(button, kFadeSeconds).fadeTo(0);
        action();
    });
}
