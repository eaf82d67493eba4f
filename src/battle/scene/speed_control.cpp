/*
 * Shows the fight's speed between two buttons and changes it a level at a time. The level is
 * static state of GameMapLayer and no copy is kept here, so refreshRate must run after a change to
 * bring the picture, the name and the buttons into line with it.
 */
#include "battle/scene/speed_control.h"

#include "battle/scene/game_map_layer.h"
#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/palettes.h"
#include "game/global/vip.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/widgets/buttons.h"

using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kFasterFromLevel{31002};
constexpr MessageId kFastestWhenPassed{31003};
/// In "start_lv", and in "show_id".
constexpr int kFasterFights = 4;
constexpr int kAdviser = 15;

constexpr char kButton[] = "combatRateAdd0000";
constexpr double kIncreaseX = 50;
constexpr Point kRatePlace{40, 33};
constexpr double kAtEndAlpha = 0.3;

// The level named in the text is read from the config, so it follows a change to that table.
void explainLimit() {
    const Value& simple = GlobalData::$mConfig_simple;
    const std::string text = concat(getLanguageStr(kFasterFromLevel, simple["start_lv"][kFasterFights]), "\n",
                                    getLanguageStr(kFastestWhenPassed));
    GlobalFunction::popAlert("", Tools::formatLineX(text, GlobalTextStyle::COLOR_W_W_Y_G),
                             DialogOptions{.aid = simple["show_id"][kAdviser].text()});
}

}  // namespace

SpeedControl::SpeedControl()
    : mReduce(add<QOZ_Button>("", kButton)),
      mIncrease(add(make<QOZ_Button>("", kButton), {kIncreaseX, 0})),
      mRate(add<BaseLayer>()) {
    mReduce->setName("slower");
    // The same picture serves both buttons; here it is mirrored to point the other way.
    mReduce->setScaleX(-1);
    mReduce->onTap(this, &SpeedControl::onRateReduce);
    mIncrease->setName("faster");
    mIncrease->onTap(this, &SpeedControl::onRateIncrease);
    refreshRate();
}

void SpeedControl::refreshRate() {
    const int level = GameMapLayer::fpsLv;
    // The old pictures go first, or the new rate would be drawn over them.
    mRate->disposeChildren();
    Image* times = mRate->add(DisplayTools::newImg("combatRatex"), {});
    Image* factor = mRate->add(DisplayTools::newImg(concat("combatRate", GameMapLayer::FPS_LIST[level], "0000")), {});
    // Half the summed widths would set the two pictures edge to edge; 0.4 lets them overlap a
    // little.
    factor->setX(0.4 * (times->width() + factor->width()));
    mRate->setPivot(mRate->width() / 2, 0);
    mRate->setPosition(kRatePlace);
    mRate->setName(concat("speed", GameMapLayer::FPS_LIST[level]));

    mReduce->setAlpha(level == 0 ? kAtEndAlpha : 1);
    mIncrease->setAlpha(GameMapLayer::isFastest() ? kAtEndAlpha : 1);
    mIncrease->setEnabled(GameMapLayer::isFastest() || level < GameMapLayer::canFpsLv);
}

void SpeedControl::onRateReduce() {
    // At level 0 the button is only faded, not switched off, so a tap still arrives here and must
    // not take the level below 0, which would index outside FPS_LIST.
    if (GameMapLayer::fpsLv > 0) --GameMapLayer::fpsLv;
    refreshRate();
}

void SpeedControl::onRateIncrease() {
    // With canFpsLv at 1, a tap at level 0 leads to 1, and the next one leaves it there.
    if (GameMapLayer::fpsLv < GameMapLayer::canFpsLv) {
        ++GameMapLayer::fpsLv;
        refreshRate();
    } else if (!GameMapLayer::isFastest() && GlobalFunction::checkIOSvip()) {
        explainLimit();
    }
}
